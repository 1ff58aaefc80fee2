// Test helpers for the drawables: a renderer on the recording device as gRenderer, a resource
// manager over a fresh Resources/ folder whose textures the renderer makes, PNG writers, and
// readers of the geometry that reached the device.
#pragma once
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/recording_device.h"
#include "engine/render/renderer.h"
#include "engine/resources/resource_manager.h"
#include "engine/resources/resource_services.h"
#include "tests/engine/resources/resource_test_support.h"

namespace drawable_test {

// The renderer's textures behind the resource records, as the running engine has them.
class RendererTextures : public VIResourceTextures {
 public:
  VS_TEXTURE* loadTextureMemory(const void* bytes, std::size_t size) override {
    return gRenderer->loadTextureMemory(bytes, size);
  }
  VS_TEXTURE* defaultTexture() override { return gRenderer->defaultTexture(); }
  void releaseTexture(VS_TEXTURE* texture) override { gRenderer->releaseTexture(texture); }
};

// A w x h PNG of one colour (R, G, B, A bytes).
inline void writePng(const std::filesystem::path& path, int width, int height,
                     std::uint32_t rgba = 0xFFFFFFFF) {
  std::filesystem::create_directories(path.parent_path());
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
    pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
    pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
    pixels[i + 3] = static_cast<std::uint8_t>(rgba);
  }
  ASSERT_NE(stbi_write_png(path.string().c_str(), width, height, 4, pixels.data(), width * 4), 0);
}

class DrawableTest : public resource_test::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    resources();
    auto device = std::make_unique<VCRecordingDevice>();
    device_ = device.get();
    renderer_ = std::make_unique<VCRenderer>();
    gRenderer = renderer_.get();
    ASSERT_EQ(renderer_->init(std::move(device)), 1);
    createResourceManager();
    gResourceTextures = &textures_;
  }
  void TearDown() override {
    destroyResourceManager();
    gResourceTextures = nullptr;
    gRenderer = nullptr;
    renderer_.reset();
    DataFolderTest::TearDown();
  }

  // A PNG in Resources/ (below a folder repository when the name has one), then the folders
  // are opened again so the manager knows it.
  void putTexture(const std::string& folder, const std::string& name, int width, int height) {
    writePng(resources() / folder / name, width, height);
    openRepository(folder.c_str());
  }
  void putFile(const std::string& path, const std::string& content) {
    resource_test::writeFile(resources() / path, content);
  }
  VS_RESOURCE* record(const std::string& name) { return gResourceManager->find(name); }
  int references(const std::string& name) {
    VS_RESOURCE* found = record(name);
    return found ? found->references : -1000;
  }

  // Flushes the batch and returns the draws the device has seen since the last call.
  std::vector<VS_RECORDED_DRAW> takeDraws() {
    renderer_->flush();
    std::vector<VS_RECORDED_DRAW> draws;
    draws.swap(device_->draws);
    return draws;
  }

  RendererTextures textures_;
  std::unique_ptr<VCRenderer> renderer_;
  VCRecordingDevice* device_ = nullptr;
};

}  // namespace drawable_test
