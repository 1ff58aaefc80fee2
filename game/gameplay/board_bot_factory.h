// The board's maker of effect and scripted-move bots: the board names an animation, the factory
// finds it among the level's named animations and builds the bot.
#pragma once
#include "game/gameplay/board_bots.h"

namespace VEL {
class G_ANIMATION;
}

class gcGridSettings;

class gcBoardBotFactory : public gcBoardBots {
 public:
  // The grid settings hold the named animations; not owned, they must outlive the factory.
  explicit gcBoardBotFactory(const gcGridSettings* settings) : mSettings(settings) {}

  // Each returns null when the animation is not among the named ones.
  VEL::VC_BASE* createLineEffect(const std::vector<gcElement*>& cells, const std::string& animation,
                                 float sweepTime, float delay) override;
  VEL::VC_BASE* createRandomEffect(float duration, float delay, float interval,
                                   const std::vector<gcElement*>& cells, bool live,
                                   const std::string& animation) override;
  VEL::VC_BASE* createCellEffect(float time, float delay, float pause, const std::vector<gcElement*>& cells,
                                 const std::string& animation) override;
  VEL::VC_BASE* createFill(const gcCellPos& from, const gcCellPos& to, float time, float delay,
                           gcProcess* board, GEElement::Type mark) override;
  VEL::VC_BASE* createSelection(const gcCellPos& from, const gcCellPos& to, float time, float delay,
                                gcProcess* board, GEElement::Type mark) override;

 private:
  const VEL::G_ANIMATION* find(const std::string& name) const;

  const gcGridSettings* mSettings;
};
