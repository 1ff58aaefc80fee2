#include "game/gameplay/bonus_flights.h"

#include <algorithm>

#include "engine/animation/color_bots.h"
#include "engine/animation/move_bots.h"
#include "engine/animation/sleep_bots.h"
#include "engine/platform/member_callback.h"
#include "game/gameplay/animation_start.h"
#include "game/gameplay/board_effects.h"
#include "game/gameplay/element.h"
#include "game/gameplay/grid_settings.h"

gcBonusFlights::gcBonusFlights(const gcGridSettings* settings, gcLevelDecoration* decoration,
                               const VCFontSet* fonts, const VCStringTable* strings)
    : mSettings(settings), mDecoration(decoration), mFonts(fonts), mStrings(strings) {}

gcBonusFlights::~gcBonusFlights() { clear(); }

bool gcBonusFlights::load(const pugi::xml_node& element) {
  mTemplate.load(element, mSettings ? mSettings->findAnimation("money") : nullptr, mFonts, mStrings);
  return true;
}

void gcBonusFlights::start(gcElement* cell, int amount) {
  if (!cell) return;
  auto flight = std::make_unique<GG_EFFECT_BONUS>(mTemplate);
  GG_EFFECT_BONUS* const raw = flight.get();
  raw->amount = amount;
  raw->acquire();
  const VS_POINT3 at = cell->transform.position;
  raw->animation.transform->position = {at.x, at.y, 0.0f};
  playFromStart(raw->animation);
  mFlights.push_back(std::move(flight));

  auto effect = std::make_unique<Effect>();
  effect->addStage(raw, {this, VEL::memberCallback<&gcBonusFlights::onShown>});
  effect->lastStage()->add(std::make_unique<VEL::VC_BOT_SLEEP>(animationLength(raw->animation)));
  effect->addStage(raw, {this, VEL::memberCallback<&gcBonusFlights::onLanded>});
  effect->lastStage()->add(std::make_unique<VEL::VC_BOT_MOVE_QUADBEZIER>(
      raw->animation.transform, VS_POINT3{at.x, at.y + GG_EFFECT_BONUS::deflection, 0.0f},
      VS_POINT3{GG_EFFECT_BONUS::endPosition.x, GG_EFFECT_BONUS::endPosition.y, 0.0f}, 0.0f,
      GG_EFFECT_BONUS::speed, 0.0f));
  effect->addStage(raw, {this, VEL::memberCallback<&gcBonusFlights::onFaded>});
  effect->lastStage()->add(
      std::make_unique<VEL::VC_BOT_MOVE_ON>(GG_EFFECT_BONUS::motionTime, 0.0f, &raw->textTransform,
                                            GG_EFFECT_BONUS::endOffset.x, GG_EFFECT_BONUS::endOffset.y));
  effect->lastStage()->add(std::make_unique<VEL::VC_BOT_COLOR_VS>(GG_EFFECT_BONUS::motionTime,
                                                                  &raw->textStyle.color, 0x00FFFFFFu, 0.0f));
  mEffects.push_back(std::move(effect));
}

void gcBonusFlights::onShown(GG_EFFECT_BONUS* flight) { flight->startParticles(); }

void gcBonusFlights::onLanded(GG_EFFECT_BONUS* flight) {
  flight->showValue(flight->amount);
  if (mDecoration) mDecoration->addMoney(flight->amount);
}

void gcBonusFlights::onFaded(GG_EFFECT_BONUS* flight) {
  mFlights.erase(std::remove_if(mFlights.begin(), mFlights.end(),
                                [flight](const auto& live) { return live.get() == flight; }),
                 mFlights.end());
}

void gcBonusFlights::update() {
  VEL::updateEffects(mEffects);
  for (auto& flight : mFlights) flight->update();
}

void gcBonusFlights::draw() {
  for (auto& flight : mFlights) flight->draw();
}

void gcBonusFlights::activate() {
  for (auto& flight : mFlights) flight->acquire();
}

void gcBonusFlights::deactivate() {
  for (auto& flight : mFlights) flight->release();
}

void gcBonusFlights::clear() {
  // The effects' bots point into the flights: they go first.
  VEL::deleteEffects(mEffects);
  mFlights.clear();
}
