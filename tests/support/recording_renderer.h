// A renderer on the recording device as the engine's renderer, whose textures the resource records
// make, and the fixture of the drawable tests: that renderer over a fresh resource folder.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/recording_device.h"
#include "engine/render/renderer.h"
#include "engine/resources/resource_manager.h"
#include "engine/resources/resource_services.h"
#include "tests/support/resource_folder.h"

namespace test_support {

// Installed as gRenderer, with its textures behind the resource records, while it lives.
class RecordingRenderer {
 public:
  RecordingRenderer();
  ~RecordingRenderer();
  RecordingRenderer(const RecordingRenderer&) = delete;
  RecordingRenderer& operator=(const RecordingRenderer&) = delete;

  // False when the renderer did not take the device.
  bool ready() const { return mReady; }
  VCRenderer* renderer() { return mRenderer.get(); }
  VCRecordingDevice* device() { return mDevice; }
  // Flushes the batch and returns the draws the device has seen since the last call.
  std::vector<VS_RECORDED_DRAW> takeDraws();

 private:
  std::unique_ptr<VCRenderer> mRenderer;
  VCRecordingDevice* mDevice = nullptr;  // owned by the renderer
  bool mReady = false;
};

// A fresh resource folder with a resource manager and the recording renderer.
class DrawableTest : public DataFolderTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A PNG in Resources/ (below a folder repository when the name has one), then the folders
  // are opened again so the manager knows it.
  void putTexture(const std::string& folder, const std::string& name, int width, int height);
  void putFile(const std::string& path, const std::string& content) { put(path, content); }
  VS_RESOURCE* record(const std::string& name) { return gResourceManager->find(name); }
  // The resource's reference count; -1000 when there is no such resource.
  int references(const std::string& name);
  std::vector<VS_RECORDED_DRAW> takeDraws() { return mRecording->takeDraws(); }

  VCRenderer* renderer_ = nullptr;
  VCRecordingDevice* device_ = nullptr;

 private:
  std::unique_ptr<RecordingRenderer> mRecording;
};

}  // namespace test_support
