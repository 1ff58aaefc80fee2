// What resource records need of the renderer and the sound system, as interfaces the layers above
// implement: the renderer's module installs its textures when it makes the renderer, the sound
// system its sounds when it is created, and each removes them before it goes.
#pragma once
#include <cstddef>
#include <string>

struct VS_TEXTURE;
class VCSound;

class VIResourceTextures {
 public:
  virtual ~VIResourceTextures() = default;
  // A texture from an image file held in memory; the default texture when none can be made.
  virtual VS_TEXTURE* loadTextureMemory(const void* bytes, std::size_t size) = 0;
  // The texture of an image packed into an atlas, by the image's resource name; null when it is in
  // no atlas (or its atlas cannot be had), and the image's own bytes are loaded instead.
  virtual VS_TEXTURE* atlasRegion(const std::string& imageName) {
    (void)imageName;
    return nullptr;
  }
  // The stand-in for every texture that cannot be loaded; never freed.
  virtual VS_TEXTURE* defaultTexture() = 0;
  virtual void releaseTexture(VS_TEXTURE* texture) = 0;
};

class VIResourceSounds {
 public:
  virtual ~VIResourceSounds() = default;
  // A sound that decodes the bytes in place (they stay the resource's and outlive the sound);
  // whole: decoded at once into one buffer, else streamed through bufferCount buffers. Null when
  // the bytes are no sound.
  virtual VCSound* createSound(const void* bytes, std::size_t size, int bufferCount, bool whole) = 0;
  virtual void deleteSound(VCSound* sound) = 0;
};

// Installed implementations; null by default, and then textures and sounds are not made.
extern VIResourceTextures* gResourceTextures;
extern VIResourceSounds* gResourceSounds;
