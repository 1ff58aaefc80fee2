/*
 * Puts a renderer with a recording device in the engine's place and takes it away again, so that
 * tests can read the draws made through it. The fixture sets up the data folder, then the
 * renderer, then the resource manager, and tears them down in reverse, so the manager goes while
 * the renderer still exists.
 */
#include "tests/support/recording_renderer.h"

#include "engine/render/renderer_textures.h"
#include "engine/resources/data_folder.h"

namespace test_support {

RecordingRenderer::RecordingRenderer() : mRenderer(std::make_unique<VCRenderer>()) {
  auto device = std::make_unique<VCRecordingDevice>();
  // Taken before the move hands ownership to the renderer.
  mDevice = device.get();
  gRenderer = mRenderer.get();
  mReady = mRenderer->init(std::move(device)) == 1;
  installRendererTextures();
}

RecordingRenderer::~RecordingRenderer() {
  removeRendererTextures();
  gRenderer = nullptr;
}

std::vector<VS_RECORDED_DRAW> RecordingRenderer::takeDraws() {
  // Without the flush, draws still in the batch would be missing; the swap leaves the device's
  // list empty.
  mRenderer->flush();
  std::vector<VS_RECORDED_DRAW> draws;
  draws.swap(mDevice->draws);
  return draws;
}

void DrawableTest::SetUp() {
  DataFolderTest::SetUp();
  resources();
  mRecording = std::make_unique<RecordingRenderer>();
  ASSERT_TRUE(mRecording->ready());
  renderer_ = mRecording->renderer();
  device_ = mRecording->device();
  createResourceManager();
}

void DrawableTest::TearDown() {
  destroyResourceManager();
  mRecording.reset();
  renderer_ = nullptr;
  device_ = nullptr;
  DataFolderTest::TearDown();
}

void DrawableTest::putTexture(const std::string& folder, const std::string& name, int width, int height) {
  ASSERT_TRUE(this->folder().putPng(folder.empty() ? name : folder + "/" + name, width, height));
  openRepository(folder.c_str());
}

int DrawableTest::references(const std::string& name) {
  VS_RESOURCE* found = record(name);
  return found ? found->references : -1000;
}

}  // namespace test_support
