// Textures taken from the resource manager by name and given back by their record, as every
// drawable that names its texture in a description does.
#pragma once
#include <string>

struct VS_TEXTURE;

// The named texture resource, loaded on demand, with one more reference; the renderer's default
// texture (and no reference) when the name is unknown or the bytes are no image.
VS_TEXTURE* acquireTextureResource(const std::string& name);
// One reference less on the resource whose loaded form is this texture data; true when none is
// left, false when there is no such resource.
bool releaseTextureRef(const void* textureData);
