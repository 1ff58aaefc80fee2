// What resource records need of the renderer and the sound system. Textures come from gRenderer
// unless another implementation is installed; the sound system installs its own when it is
// created and removes it before it goes.
#pragma once
#include <cstddef>

struct VS_TEXTURE;
class VCSound;

class VIResourceTextures {
 public:
  virtual ~VIResourceTextures() = default;
  // A texture from an image file held in memory; the default texture when none can be made.
  virtual VS_TEXTURE* loadTextureMemory(const void* bytes, std::size_t size) = 0;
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

// Installed implementations; null by default.
extern VIResourceTextures* gResourceTextures;
extern VIResourceSounds* gResourceSounds;

// gResourceTextures when one is installed, else gRenderer's textures, else null.
VIResourceTextures* resourceTextures();
