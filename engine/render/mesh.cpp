#include "engine/render/mesh.h"

const std::uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

void VEL::VC_MESH::setColor(std::uint32_t argb) {
  if (!vertices) return;
  for (int i = 0; i < vertexCount; ++i) vertices[i].color = argb;
}

void applyHotSpotPivot(VS_TRANSFORM3& transform, float xOffset, float yOffset, int hotSpot, float width,
                       float height) {
  const int column = hotSpot % 3;
  const int row = hotSpot / 3;
  transform.pivot.x = xOffset + static_cast<float>(column) * width / 2.0f;
  transform.pivot.y = yOffset + static_cast<float>(row) * height / 2.0f;
}

void setQuadCorners(VS_VERTEX* quad, float width, float height) {
  quad[1].x = quad[2].x = quad[0].x + width;
  quad[2].y = quad[3].y = quad[0].y + height;
  quad[1].y = quad[0].y;
  quad[3].x = quad[0].x;
}

void setQuadUVs(VS_VERTEX* quad, float left, float top, float right, float bottom) {
  quad[0].u = quad[3].u = left;
  quad[1].u = quad[2].u = right;
  quad[0].v = quad[1].v = top;
  quad[2].v = quad[3].v = bottom;
}

void setLocalTransform(const VS_TRANSFORM3& transform) {
  if (!gRenderer) return;
  gRenderer->setWorldMatrix(transformMatrix(transform));
}

void setWorldTransform(const VS_TRANSFORM3* transform) {
  if (!gRenderer) return;
  if (!transform) {
    VS_MATRIX identity;
    matrixIdentity(identity);
    gRenderer->setWorldMatrix(identity);
    return;
  }
  setLocalTransform(transform->world());
}

VS_TEXTURE* rendererDefaultTexture() { return gRenderer ? gRenderer->defaultTexture() : nullptr; }

bool isRealTexture(const VS_TEXTURE* texture) { return texture && texture != rendererDefaultTexture(); }
