// A clue strip beside the board (above it, or turned to its left side): a background repeated
// along the grid and a separator stick at every line, a wider one at every block boundary.
#pragma once
#include "engine/platform/maths.h"
#include "engine/render/sprite.h"

namespace pugi {
class xml_node;
}

// The sprite's texture tiled over its size rather than stretched: the UVs run past 1 and the
// sampler wraps. Called again once the texture (and so its size) is known.
void repeatTexture(VEL::G_SPRITE& sprite);

class gcDecorationEar {
 public:
  gcDecorationEar();
  gcDecorationEar(const gcDecorationEar&) = delete;
  gcDecorationEar& operator=(const gcDecorationEar&) = delete;

  // The element's "size" (required) and its optional "background", "stick" and "stickBlock"
  // sprites; the strip runs over length pixels.
  bool load(const pugi::xml_node& element, float length);
  // The lines the sticks separate: every step pixels, count lines, a block every blockSize lines
  // (0: none) whose stick takes twice halfShift.
  void setLines(int step, int count, int blockSize, float halfShift);
  void activate();
  void deactivate();
  // The background, then the sticks from the strip's start.
  void draw();

  VS_TRANSFORM3 transform;  // parent of the three sprites
  VEL::G_SPRITE background;
  VEL::G_SPRITE stick;
  VEL::G_SPRITE stickBlock;
  int lineStep = 0;
  int lineCount = 0;
  int blockSize = 0;
  float halfBlockShift = 0.0f;

 private:
  // A sprite read from the element's child, hot spot and parent set; absent: cleared.
  static bool loadSprite(VEL::G_SPRITE& sprite, const pugi::xml_node& element, int hotSpot,
                         VS_TRANSFORM3* parent);
  static void drawAt(VEL::G_SPRITE& sprite, float x);

  bool mHasBackground = false;
  bool mHasStick = false;
  bool mHasStickBlock = false;
};
