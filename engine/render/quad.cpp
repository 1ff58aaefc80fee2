#include "engine/render/quad.h"

#include "engine/platform/text_conversion.h"

VCQuad::VCQuad() {
  allocVertices();
  setTransform(nullptr);
}

VCQuad::VCQuad(VS_TEXTURE* image, VS_TRANSFORM3* useTransform) {
  allocVertices();
  if (setImage(image, useTransform) != 1) setTransform(useTransform);
}

void VCQuad::allocVertices() {
  vertexStorage_ = {};
  vertices = vertexStorage_.data();
  vertexCount = 4;
  indices = kQuadIndices;
  indexCount = 6;
  state = VE_RENDER_STATE::SPRITES;
}

int VCQuad::setImage(VS_TEXTURE* image, VS_TRANSFORM3* useTransform) {
  if (!image) return -1;
  VS_QUAD_IMAGE whole;
  whole.texture = image;
  whole.width = static_cast<float>(image->width);
  whole.height = static_cast<float>(image->height);
  return setup(&whole, useTransform);
}

int VCQuad::setup(const VS_QUAD_IMAGE* image, VS_TRANSFORM3* useTransform) {
  if (!image || !image->texture) return -1;
  texture = image->texture;
  rotated = image->rotated;
  setTransform(useTransform);
  uMin = image->uMin;
  vMin = image->vMin;
  uMax = image->uMax;
  vMax = image->vMax;
  setQuadCorners(vertices, image->width, image->height);
  setRegionUVs(0.0f, 0.0f, 1.0f, 1.0f);
  setColor(0xFFFFFFFF);
  return 1;
}

void VCQuad::setTransform(VS_TRANSFORM3* useTransform) {
  if (useTransform) {
    ownedTransform_.reset();
    transform = useTransform;
    return;
  }
  ownedTransform_ = std::make_unique<VS_TRANSFORM3>();
  transform = ownedTransform_.get();
}

int VCQuad::setTexture(VS_TEXTURE* image) {
  if (!vertices) return -1;
  texture = image;
  if (image)
    state |= VE_RENDER_STATE::TEXTURED;
  else
    state &= ~VE_RENDER_STATE::TEXTURED;
  return 1;
}

void VCQuad::setRegionUVs(float a, float b, float c, float d) {
  const float du = uMax - uMin;
  const float dv = vMax - vMin;
  if (!rotated) {
    setQuadUVs(vertices, uMin + a * du, vMin + b * dv, uMin + c * du, vMin + d * dv);
    return;
  }
  // The image's x axis runs up the texture (v falling from vMax), its y axis along u.
  vertices[0].u = vertices[1].u = uMin + b * du;
  vertices[2].u = vertices[3].u = uMin + d * du;
  vertices[0].v = vertices[3].v = vMax - a * dv;
  vertices[1].v = vertices[2].v = vMax - c * dv;
}

void VCQuad::selectFrame(int n, int i) {
  if (n < 1) n = 1;
  const int k = ((i % n) + n) % n;
  const float count = static_cast<float>(n);
  setRegionUVs(static_cast<float>(k) / count, 0.0f, static_cast<float>(k + 1) / count, 1.0f);
}

void VCQuad::fitTexCoords() {
  if (!texture || texture->width <= 0 || texture->height <= 0) return;
  const auto across = static_cast<float>(truncateToInt(pixelWidth()));
  const auto down = static_cast<float>(truncateToInt(pixelHeight()));
  const auto textureWidth = static_cast<float>(texture->width);
  const auto textureHeight = static_cast<float>(texture->height);
  // A rotated image's width lies along the texture's height.
  if (rotated)
    setRegionUVs(0.0f, 0.0f, across / textureHeight, down / textureWidth);
  else
    setRegionUVs(0.0f, 0.0f, across / textureWidth, down / textureHeight);
}

void VCQuad::setHotSpot(float xOffset, float yOffset, int hotSpot) {
  if (!isHotSpot(hotSpot)) hotSpot = HS_MID;
  applyHotSpotPivot(*transform, xOffset, yOffset, hotSpot, pixelWidth(), pixelHeight());
}

void VCQuad::draw() {
  if (!gRenderer) return;
  setWorldTransform(transform);
  gRenderer->addToBatch(vertices, texture, state, 4, indices, 6);
}

void VCQuad::drawAt(float x, float y, float rotation, float scaleX, float scaleY) {
  if (scaleY == 0.0f) scaleY = scaleX;
  const VS_POINT3 position = transform->position;
  const VS_POINT3 turn = transform->rotation;
  const VS_POINT3 scale = transform->scale;
  transform->position = {x, y, 0.0f};
  transform->rotation = {0.0f, 0.0f, rotation};
  transform->scale = {scaleX, scaleY, 1.0f};
  if (gRenderer) {
    setLocalTransform(*transform);
    gRenderer->addToBatch(vertices, texture, state, 4, indices, 6);
  }
  transform->position = {position.x, position.y, 0.0f};
  transform->rotation = turn;
  transform->scale = {scale.x, scale.y, 1.0f};
}

void VCQuad::drawRegion(float x, float y, float a, float b, float c, float d, float w, float h) {
  transform->position.x = x;
  transform->position.y = y;
  setRegionUVs(a, b, c, d);
  setQuadCorners(vertices, w, h);
  transform->pivot.x = 0.0f;
  transform->pivot.y = 0.0f;
  draw();
}
