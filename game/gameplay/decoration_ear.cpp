#include "game/gameplay/decoration_ear.h"

#include <pugixml.hpp>

#include "engine/platform/engine_utilities.h"

void repeatTexture(VEL::G_SPRITE& sprite) {
  sprite.state |= VE_RENDER_STATE::WRAP_U | VE_RENDER_STATE::WRAP_V;
  sprite.fitTexCoords();
}

gcDecorationEar::gcDecorationEar() {
  background.transform->parent = &transform;
  stick.transform->parent = &transform;
  stickBlock.transform->parent = &transform;
}

bool gcDecorationEar::loadSprite(VEL::G_SPRITE& sprite, const pugi::xml_node& element, int hotSpot,
                                 VS_TRANSFORM3* parent) {
  if (!element) {
    sprite.setFileName("");
    return false;
  }
  sprite.load(element);
  sprite.transform->parent = parent;
  sprite.setHotSpot(0.0f, 0.0f, hotSpot);
  return true;
}

bool gcDecorationEar::load(const pugi::xml_node& element, float length) {
  const pugi::xml_attribute size = element.attribute("size");
  if (!size) return false;
  mHasBackground = loadSprite(background, element.child("background"), HS_DL, &transform);
  mHasStick = loadSprite(stick, element.child("stick"), HS_MD, &transform);
  mHasStickBlock = loadSprite(stickBlock, element.child("stickBlock"), HS_MD, &transform);
  background.setSize(length, size.as_float());
  repeatTexture(background);
  return true;
}

void gcDecorationEar::setLines(int step, int count, int block, float halfShift) {
  lineStep = step;
  lineCount = count;
  blockSize = block;
  halfBlockShift = halfShift;
}

void gcDecorationEar::activate() {
  background.acquire();
  stick.acquire();
  stickBlock.acquire();
  repeatTexture(background);
}

void gcDecorationEar::deactivate() {
  background.release();
  stick.release();
  stickBlock.release();
}

void gcDecorationEar::drawAt(VEL::G_SPRITE& sprite, float x) {
  sprite.transform->position = {x, 0.0f, 0.0f};
  sprite.draw();
}

void gcDecorationEar::draw() {
  if (mHasBackground) background.draw();
  float x = 0.0f;
  for (int i = 0; i <= lineCount; ++i) {
    if (i == 0 || (blockSize != 0 && i % blockSize == 0)) {
      x -= halfBlockShift;
      if (mHasStickBlock) drawAt(stickBlock, x);
      x -= halfBlockShift;
    } else if (mHasStick) {
      drawAt(stick, x);
    }
    x += static_cast<float>(lineStep);
  }
}
