// The level's bonus-money flights: a template read from the effects, one staged effect per opened
// bonus cell, and the money each flight brings to the decoration's counter when it lands.
#pragma once
#include <memory>
#include <vector>

#include "engine/animation/staged_effect.h"
#include "game/gameplay/bonus_effect.h"
#include "game/gameplay/level_parts.h"

class gcGridSettings;

class gcBonusFlights : public gcLevelBonusEffects {
 public:
  // The grid settings hold the "money" animation; the decoration counts the landed money; the
  // fonts and strings give the text. None is owned; each may be null.
  gcBonusFlights(const gcGridSettings* settings, gcLevelDecoration* decoration, const VCFontSet* fonts,
                 const VCStringTable* strings);
  ~gcBonusFlights() override;

  bool load(const pugi::xml_node& element) override;
  // Stage 1 the animation plays in place; stage 2 it flies to the end position with its trail;
  // stage 3 the amount rises and fades, and the flight is deleted.
  void start(gcElement* cell, int amount) override;
  void update() override;
  void draw() override;
  void activate() override;
  void deactivate() override;
  void clear() override;

  GG_EFFECT_BONUS& bonusTemplate() { return mTemplate; }
  const std::vector<std::unique_ptr<GG_EFFECT_BONUS>>& flights() const { return mFlights; }

 private:
  using Effect = VEL::G_EFFECT_T<GG_EFFECT_BONUS*>;
  void onShown(GG_EFFECT_BONUS* flight);
  void onLanded(GG_EFFECT_BONUS* flight);
  void onFaded(GG_EFFECT_BONUS* flight);

  const gcGridSettings* mSettings;
  gcLevelDecoration* mDecoration;
  const VCFontSet* mFonts;
  const VCStringTable* mStrings;
  GG_EFFECT_BONUS mTemplate;
  std::vector<std::unique_ptr<GG_EFFECT_BONUS>> mFlights;
  std::vector<std::unique_ptr<VEL::G_EFFECT_BASE>> mEffects;
};
