#include "engine/render/sprite.h"

#include <pugixml.hpp>

#include "engine/platform/engine_utilities.h"
#include "engine/platform/input.h"
#include "engine/platform/text_conversion.h"
#include "engine/render/texture_reference.h"

namespace VEL {

G_SPRITE::G_SPRITE() : ownedTransform_(std::make_unique<VS_TRANSFORM3>()) {
  transform = ownedTransform_.get();
  setTexture(rendererDefaultTexture());
}

G_SPRITE::G_SPRITE(const std::string& name) : G_SPRITE() { fileName = name; }

G_SPRITE::G_SPRITE(const pugi::xml_node& node) : G_SPRITE() { G_SPRITE::load(node); }

G_SPRITE::G_SPRITE(const G_SPRITE& other) : VC_MESH() { copyFrom(other); }

G_SPRITE& G_SPRITE::operator=(const G_SPRITE& other) {
  if (this == &other) return *this;
  G_SPRITE::release();
  // The source may share the transform this sprite owns; it must outlive the copy then.
  if (other.transform != ownedTransform_.get() || other.ownsTransform()) freeOwned();
  copyFrom(other);
  return *this;
}

G_SPRITE::~G_SPRITE() { G_SPRITE::release(); }

void G_SPRITE::freeOwned() {
  ownedTransform_.reset();
  transform = nullptr;
}

void G_SPRITE::copyFrom(const G_SPRITE& other) {
  state = other.state;
  fileName = other.fileName;
  width = other.width;
  height = other.height;
  hotSpot = other.hotSpot;
  if (other.ownsTransform()) {
    ownedTransform_ = std::make_unique<VS_TRANSFORM3>(*other.transform);
    transform = ownedTransform_.get();
  } else {
    transform = other.transform;
  }
  vertices = nullptr;
  texture = nullptr;
  setTexture(rendererDefaultTexture());
  // The copy holds a reference of its own, so that each gives back only what it took.
  if (isRealTexture(other.texture)) G_SPRITE::acquire();
}

bool G_SPRITE::load(const pugi::xml_node& node) {
  if (!node) return false;
  const pugi::xml_node file = node.child("FILE");
  fileName = file ? file.text().as_string() : node.attribute("TEXTURE").as_string();
  if (const pugi::xml_node spot = node.child("HOT_SPOT")) {
    const int value = hotSpotFromName(spot.text().as_string());
    if (isHotSpot(value)) setHotSpot(0.0f, 0.0f, value);
  }
  if (const pugi::xml_node pos = node.child("POS")) {
    VS_VECTOR2 position{transform->position.x, transform->position.y};
    parseVector2(pos.text().as_string(), position);
    transform->position = {position.x, position.y, 0.0f};
  }
  if (const pugi::xml_node whole = node.child("TRANSFORM")) transform->parseText(whole.text().as_string());
  if (const pugi::xml_node size = node.child("SIZE")) {
    VS_VECTOR2 pixels{width, height};
    parseVector2(size.text().as_string(), pixels);
    setSize(pixels.x, pixels.y);
  }
  if (const pugi::xml_node color = node.child("COLOR")) {
    std::uint32_t argb = 0xFFFFFFFF;
    parseColorBytes(color.text().as_string(), argb);
    setColor(argb);
  }
  if (const pugi::xml_node texel = node.child("TEXEL")) {
    float rect[4] = {vertices[0].u, vertices[0].v, vertices[2].u, vertices[2].v};
    parseRect(texel.text().as_string(), rect);
    setQuadUVs(vertices, rect[0], rect[1], rect[2], rect[3]);
  }
  return true;
}

void G_SPRITE::acquire() {
  if (isRealTexture(texture) || fileName.empty()) return;
  setTexture(acquireTextureResource(fileName));
}

void G_SPRITE::release() {
  if (!isRealTexture(texture)) return;
  releaseTextureRef(texture);
  setTexture(rendererDefaultTexture());
}

void G_SPRITE::setFileName(const std::string& name) {
  if (!isRealTexture(texture)) {
    fileName = name;
    return;
  }
  release();
  fileName = name;
  acquire();
}

void G_SPRITE::setTexture(VS_TEXTURE* newTexture) {
  if (!vertices) {
    vertexStorage_ = {};
    vertices = vertexStorage_.data();
    vertexCount = 4;
    indices = kQuadIndices;
    indexCount = 6;
    setQuadCorners(vertices, width, height);
    setQuadUVs(vertices, 0.0f, 0.0f, 1.0f, 1.0f);
    setColor(0xFFFFFFFF);
  }
  texture = newTexture;
  if (isRealTexture(newTexture) && (width == -1.0f || height == -1.0f)) {
    width = static_cast<float>(newTexture->width);
    height = static_cast<float>(newTexture->height);
    setQuadCorners(vertices, width, height);
  }
  reapplyHotSpot();
}

void G_SPRITE::fitTexCoords() {
  if (!texture || texture->width <= 0 || texture->height <= 0) return;
  setQuadUVs(vertices, 0.0f, 0.0f,
             static_cast<float>(truncateToInt(width)) / static_cast<float>(texture->width),
             static_cast<float>(truncateToInt(height)) / static_cast<float>(texture->height));
}

void G_SPRITE::setHotSpot(float xOffset, float yOffset, int spot) {
  hotSpot = spot;
  if (isHotSpot(spot) && transform) applyHotSpotPivot(*transform, xOffset, yOffset, spot, width, height);
}

void G_SPRITE::reapplyHotSpot() {
  if (isHotSpot(hotSpot)) setHotSpot(0.0f, 0.0f, hotSpot);
}

void G_SPRITE::setSize(float newWidth, float newHeight) {
  width = newWidth;
  height = newHeight;
  setQuadCorners(vertices, width, height);
  reapplyHotSpot();
}

void G_SPRITE::draw() {
  if (!gRenderer || !vertices) return;
  if (transform) setWorldTransform(transform);
  gRenderer->addToBatch(vertices, texture, state, 4, indices, 6);
}

bool G_SPRITE::containsPointer() const {
  if (!gPointerPosition || !transform) return false;
  const VS_TRANSFORM3 world = transform->world();
  const float left = world.position.x - transform->pivot.x;
  const float top = world.position.y - transform->pivot.y;
  const auto x = static_cast<float>(gPointerPosition->x);
  const auto y = static_cast<float>(gPointerPosition->y);
  return x >= left && x <= left + width && y >= top && y <= top + height;
}

}  // namespace VEL
