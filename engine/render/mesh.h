// The geometry record every textured quad is drawn from, the index list all quads share, and the
// steps that place a quad: the hot-spot pivot rule, its corners and UVs, and the world matrix.
#pragma once
#include <cstdint>

#include "engine/platform/engine_utilities.h"
#include "engine/platform/maths.h"
#include "engine/platform/render_device.h"
#include "engine/render/renderer.h"

namespace VEL {

struct VC_MESH {
  VS_VERTEX* vertices = nullptr;
  int vertexCount = 0;
  const std::uint16_t* indices = nullptr;
  int indexCount = 0;
  VS_TEXTURE* texture = nullptr;  // the renderer's default texture when none
  std::uint32_t state = VE_RENDER_STATE::SPRITES;

  // Writes the A8R8G8B8 colour into every vertex.
  void setColor(std::uint32_t argb);
  // The colour of the first vertex, the one a colour tween reads; 0 without vertices.
  std::uint32_t color() const { return vertices && vertexCount > 0 ? vertices[0].color : 0u; }
};

}  // namespace VEL

// 0, 1, 2, 0, 2, 3: the two triangles of corners A (0, 0), B (w, 0), C (w, h), D (0, h).
extern const std::uint16_t kQuadIndices[6];

// Hot spot h places the pivot at offset + (h mod 3, h / 3) * (w / 2, h / 2), so that point of the
// quad lands on its position.
void applyHotSpotPivot(VS_TRANSFORM3& transform, float xOffset, float yOffset, int hotSpot, float width,
                       float height);
inline bool isHotSpot(int hotSpot) { return hotSpot >= HS_UL && hotSpot <= HS_DR; }

// Corners B, C and D of a quad whose corner A is at (0, 0).
void setQuadCorners(VS_VERTEX* quad, float width, float height);
// A and D take the left u, B and C the right u; A and B the top v, C and D the bottom v.
void setQuadUVs(VS_VERTEX* quad, float left, float top, float right, float bottom);

// The transform's world transform (through its parent chain) becomes the renderer's world matrix;
// null gives the identity. Nothing without a renderer.
void setWorldTransform(const VS_TRANSFORM3* transform);
// As above from the transform alone, its parent chain left out.
void setLocalTransform(const VS_TRANSFORM3& transform);

// The renderer's stand-in texture, or null without a renderer.
VS_TEXTURE* rendererDefaultTexture();
// A texture that is neither missing nor the stand-in.
bool isRealTexture(const VS_TEXTURE* texture);
