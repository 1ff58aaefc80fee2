// Drawing from a rectangle of an atlas: texture coordinates mapped into the rectangle, and a quad
// that repeats its texture cut into one quad per repetition, since the atlas cannot wrap for it.
#pragma once
#include <vector>

#include "engine/platform/render_device.h"

// A rectangle of a texture in texture coordinates: its upper left corner and its size.
struct VS_UV_RECT {
  float u = 0.0f;
  float v = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
};

// The quad (corners A, B, C, D drawn as triangles A B C and A C D) cut along every whole texture
// coordinate it crosses on a repeated axis, four vertices per tile appended to `tiles`, each
// tile's coordinates brought back into 0..1. Positions and colours are interpolated over the quad.
// Returns the number of tiles, or 0 when the quad does not need cutting or cannot be cut (its
// texture coordinates do not run along its sides, or it repeats too often): draw it as it is.
int cutIntoTiles(const VS_VERTEX* quad, bool repeatU, bool repeatV, std::vector<VS_VERTEX>& tiles);

// The vertex's texture coordinates held to 0..1 (a rectangle has no neighbours to read) and
// mapped into the rectangle.
inline void mapIntoRect(VS_VERTEX& vertex, const VS_UV_RECT& rect) {
  const float u = vertex.u < 0.0f ? 0.0f : vertex.u > 1.0f ? 1.0f : vertex.u;
  const float v = vertex.v < 0.0f ? 0.0f : vertex.v > 1.0f ? 1.0f : vertex.v;
  vertex.u = rect.u + u * rect.width;
  vertex.v = rect.v + v * rect.height;
}
