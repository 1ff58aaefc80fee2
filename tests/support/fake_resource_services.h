// Stand-ins for the renderer's textures and the sound system's sounds, counting what the
// resource records ask of them (their handles are opaque), and a fixture that installs them over a
// fresh resource folder.
#pragma once
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/resource_manager.h"
#include "engine/resources/resource_services.h"
#include "tests/support/resource_folder.h"

namespace test_support {

struct FakeObject {
  std::string content;
  bool whole = false;
  int bufferCount = 0;
};

template <typename Handle>
class FakeStore {
 public:
  Handle* add(FakeObject object) {
    objects_.push_back(std::make_unique<FakeObject>(std::move(object)));
    Handle* handle = reinterpret_cast<Handle*>(objects_.back().get());
    live[handle] = objects_.back().get();
    return handle;
  }
  const FakeObject* get(const void* handle) const {
    const auto found = live.find(static_cast<Handle*>(const_cast<void*>(handle)));
    return found == live.end() ? nullptr : found->second;
  }
  std::map<Handle*, FakeObject*> live;

 private:
  std::vector<std::unique_ptr<FakeObject>> objects_;
};

// Bytes starting with "IMG" are an image; anything else gives the default texture.
class FakeTextures : public VIResourceTextures {
 public:
  VS_TEXTURE* loadTextureMemory(const void* bytes, std::size_t size) override {
    ++loads;
    const std::string content(static_cast<const char*>(bytes), size);
    if (content.compare(0, 3, "IMG") != 0) return defaultTexture();
    return store.add({content});
  }
  VS_TEXTURE* defaultTexture() override { return reinterpret_cast<VS_TEXTURE*>(&defaultObject_); }
  void releaseTexture(VS_TEXTURE* texture) override {
    ++releases;
    if (texture == defaultTexture()) ++defaultReleases;
    store.live.erase(texture);
  }

  int loads = 0;
  int releases = 0;
  int defaultReleases = 0;
  FakeStore<VS_TEXTURE> store;

 private:
  FakeObject defaultObject_;
};

// Bytes starting with "OggS" are a sound.
class FakeSounds : public VIResourceSounds {
 public:
  VCSound* createSound(const void* bytes, std::size_t size, int bufferCount, bool whole) override {
    if (size < 4 || std::memcmp(bytes, "OggS", 4) != 0) return nullptr;
    return store.add({std::string(static_cast<const char*>(bytes), size), whole, bufferCount});
  }
  void deleteSound(VCSound* sound) override {
    ++deletes;
    store.live.erase(sound);
  }

  int deletes = 0;
  FakeStore<VCSound> store;
};

// A fresh data folder with a resource manager whose textures and sounds are the fakes.
class ManagerTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    resources();
    createResourceManager();
    gResourceTextures = &textures_;
    gResourceSounds = &sounds_;
  }
  void TearDown() override {
    destroyResourceManager();
    gResourceTextures = nullptr;
    gResourceSounds = nullptr;
    DataFolderTest::TearDown();
  }
  VCResourceManager& manager() { return *gResourceManager; }

  FakeTextures textures_;
  FakeSounds sounds_;
};

}  // namespace test_support
