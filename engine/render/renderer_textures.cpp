#include "engine/render/renderer_textures.h"

#include "engine/render/renderer.h"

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

void installRendererTextures() {
  if (!gResourceTextures) gResourceTextures = &gRendererTextures;
}

void removeRendererTextures() {
  if (gResourceTextures == &gRendererTextures) gResourceTextures = nullptr;
}
