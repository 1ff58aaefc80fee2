#include "engine/render/renderer_textures.h"

#include "engine/platform/trace.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_atlases.h"
#include "engine/render/texture_reference.h"

namespace {

class VCRendererTextures : public VIResourceTextures {
 public:
  VS_TEXTURE* loadTextureMemory(const void* bytes, std::size_t size) override {
    return gRenderer->loadTextureMemory(bytes, size);
  }
  // Each region holds one reference on its atlas's resource, given back with the region.
  VS_TEXTURE* atlasRegion(const std::string& imageName) override {
    VS_ATLAS_ENTRY entry;
    if (!textureAtlases().find(imageName, entry)) return nullptr;
    VS_TEXTURE* atlas = acquireTextureResource(entry.atlas);
    if (!isRealTexture(atlas)) return nullptr;
    VS_TEXTURE* region = gRenderer->createRegion(atlas, entry.x, entry.y, entry.width, entry.height);
    if (!region) {
      traceWarning("\"%s\" does not fit in its atlas \"%s\": its own file is used", imageName.c_str(),
                   entry.atlas.c_str());
      releaseTextureRef(atlas);
    }
    return region;
  }
  VS_TEXTURE* defaultTexture() override { return gRenderer->defaultTexture(); }
  void releaseTexture(VS_TEXTURE* texture) override {
    VS_TEXTURE* atlas = texture ? texture->atlas : nullptr;
    gRenderer->releaseTexture(texture);
    if (atlas) releaseTextureRef(atlas);
  }
};

VCRendererTextures gRendererTextures;

}  // namespace

void installRendererTextures() {
  if (!gResourceTextures) gResourceTextures = &gRendererTextures;
}

void removeRendererTextures() {
  if (gResourceTextures == &gRendererTextures) gResourceTextures = nullptr;
}
