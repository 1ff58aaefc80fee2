#include "game/gameplay/bonus_effect.h"

#include <pugixml.hpp>

#include "engine/platform/text_conversion.h"
#include "engine/resources/string_table.h"
#include "game/gameplay/bonus_amount_text.h"
#include "game/gameplay/particle_area.h"

float GG_EFFECT_BONUS::speed = 0.0f;
float GG_EFFECT_BONUS::deflection = 0.0f;
VS_VECTOR2 GG_EFFECT_BONUS::endPosition;
float GG_EFFECT_BONUS::motionTime = 0.0f;
VS_VECTOR2 GG_EFFECT_BONUS::endOffset;

GG_EFFECT_BONUS::GG_EFFECT_BONUS() = default;

GG_EFFECT_BONUS::GG_EFFECT_BONUS(const GG_EFFECT_BONUS& other)
    : textStyle(other.textStyle),
      animation(other.animation),
      particles(other.particles),
      textPhase(other.textPhase),
      text(other.text),
      textTransform(other.textTransform),
      valueKey(other.valueKey),
      amount(other.amount),
      mStrings(other.mStrings) {}

void GG_EFFECT_BONUS::load(const pugi::xml_node& element, const VEL::G_ANIMATION* money,
                           const VCFontSet* fonts, const VCStringTable* strings) {
  mStrings = strings;
  if (money) animation = *money;
  if (const pugi::xml_attribute a = element.attribute("speed")) parseFloat(speed, a.as_string());
  if (const pugi::xml_attribute a = element.attribute("deflection")) parseFloat(deflection, a.as_string());
  if (const pugi::xml_attribute a = element.attribute("endpos")) parseVector2(a.as_string(), endPosition);
  if (const pugi::xml_node font = element.child("font")) {
    // A font the set lacks leaves the style without one: the amount is then not shown.
    textStyle.load(font, fonts);
    if (const pugi::xml_node motion = font.child("motion")) {
      if (const pugi::xml_attribute a = motion.attribute("time")) parseFloat(motionTime, a.as_string());
      if (const pugi::xml_attribute a = motion.attribute("start")) {
        VS_VECTOR2 start{textTransform.position.x, textTransform.position.y};
        parseVector2(a.as_string(), start);
        textTransform.position = {start.x, start.y, 0.0f};
      }
      if (const pugi::xml_attribute a = motion.attribute("endoffset")) parseVector2(a.as_string(), endOffset);
    }
    if (const pugi::xml_attribute a = font.child("text").attribute("value")) valueKey = a.as_string();
  }
  if (const pugi::xml_node trail = element.child("particles_follow")) particles.load(trail);
  placeParticleArea(particles.system, {-500.0f, -500.0f});
}

void GG_EFFECT_BONUS::startParticles() {
  const VS_POINT3& at = animation.transform->position;
  placeParticleArea(particles.system, {at.x, at.y});
  VEL::VC_PARTICLE_SYSTEM& system = particles.system;
  system.emitting = true;
  system.emissionTime = 0.0f;
  system.sinceSpawn = system.interval;
  system.emit();
}

void GG_EFFECT_BONUS::showValue(int value) {
  const std::wstring format = mStrings ? mStrings->getWideByString(valueKey) : utf8ToWide(valueKey);
  text = formatBonusAmount(format, value);
  textPhase = true;
}

void GG_EFFECT_BONUS::update() {
  particles.system.update();
  animation.update();
}

void GG_EFFECT_BONUS::draw() {
  if (!textPhase) {
    const VS_POINT3& at = animation.transform->position;
    placeParticleArea(particles.system, {at.x, at.y});
    particles.system.draw();
    animation.draw();
    return;
  }
  if (!textStyle.font) return;
  VCFont& font = *textStyle.font;
  font.color = textStyle.color;
  font.alignment = textStyle.hotSpot;
  VS_TRANSFORM3* const parent = font.transform.parent;
  font.transform.parent = &textTransform;
  font.printText(0.0f, 0.0f, text);
  font.transform.parent = parent;
}

void GG_EFFECT_BONUS::acquire() {
  particles.acquire();
  animation.acquire();
}

void GG_EFFECT_BONUS::release() {
  particles.release();
  animation.release();
}
