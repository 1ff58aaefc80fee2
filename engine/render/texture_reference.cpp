#include "engine/render/texture_reference.h"

#include "engine/platform/trace.h"
#include "engine/render/mesh.h"
#include "engine/resources/resource_manager.h"

VS_TEXTURE* acquireTextureResource(const std::string& name) {
  VS_RESOURCE* resource = gResourceManager ? gResourceManager->find(name) : nullptr;
  VS_TEXTURE* texture = resource ? resource->getTexture() : nullptr;
  // The stand-in is nobody's to give back.
  if (!isRealTexture(texture)) {
    if (!name.empty())
      traceWarning("texture \"%s\" is missing or unreadable: the default texture stands in", name.c_str());
    return rendererDefaultTexture();
  }
  ++resource->references;
  return texture;
}

bool releaseTextureRef(const void* textureData) { return releaseResource(textureData); }
