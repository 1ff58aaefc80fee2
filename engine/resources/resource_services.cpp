#include "engine/resources/resource_services.h"

#include "engine/render/renderer.h"

VIResourceTextures* gResourceTextures = nullptr;
VIResourceSounds* gResourceSounds = nullptr;

namespace {

class VCRendererTextures : public VIResourceTextures {
 public:
  VS_TEXTURE* loadTextureMemory(const void* bytes, std::size_t size) override {
    return gRenderer->loadTextureMemory(bytes, size);
  }
  VS_TEXTURE* defaultTexture() override { return gRenderer->defaultTexture(); }
  void releaseTexture(VS_TEXTURE* texture) override { gRenderer->releaseTexture(texture); }
};

VCRendererTextures gRendererTextures;

}  // namespace

VIResourceTextures* resourceTextures() {
  if (gResourceTextures) return gResourceTextures;
  return gRenderer ? &gRendererTextures : nullptr;
}
