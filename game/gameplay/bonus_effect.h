// One bonus-money flight: the cell's money animation plays in place, flies along a curve to the
// money counter trailing particles, and where it lands the amount rises and fades.
#pragma once
#include <string>

#include "engine/platform/maths.h"
#include "engine/render/animation.h"
#include "engine/render/font_set.h"
#include "engine/render/particle_system.h"

namespace pugi {
class xml_node;
}
class VCStringTable;

class GG_EFFECT_BONUS {
 public:
  GG_EFFECT_BONUS();
  // A flight from the template: style, animation, particles, phase, text and text transform.
  GG_EFFECT_BONUS(const GG_EFFECT_BONUS& other);
  GG_EFFECT_BONUS& operator=(const GG_EFFECT_BONUS&) = delete;

  // The "bonus_effect" element and the "money" animation (null keeps the animation); every part
  // is optional and a missing one keeps its value. The fonts and the strings (not owned) give the
  // text's font and its translated format.
  void load(const pugi::xml_node& element, const VEL::G_ANIMATION* money, const VCFontSet* fonts,
            const VCStringTable* strings);
  // The trail starts where the animation stands, one particle at once.
  void startParticles();
  // The amount in the translated format; the text phase begins.
  void showValue(int amount);
  // The particles and the animation advance.
  void update();
  // The trail and the animation in flight, the rising text after landing.
  void draw();
  void acquire();
  void release();

  VS_TEXT_STYLE textStyle;
  VEL::G_ANIMATION animation;
  VEL::G_PARTICLES particles;
  bool textPhase = false;
  std::wstring text;
  VS_TRANSFORM3 textTransform;
  std::string valueKey;  // the localisation key of the amount's format
  int amount = 0;        // what this flight brings to the counter

  // Shared by every flight, set when the template loads.
  static float speed;
  static float deflection;
  static VS_VECTOR2 endPosition;
  static float motionTime;
  static VS_VECTOR2 endOffset;

 private:
  const VCStringTable* mStrings = nullptr;
};
