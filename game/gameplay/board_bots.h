// What the board needs to start its effect and scripted-move bots; the bots' own area supplies
// it. Every function returns a new bot for the board's effect list, or null.
#pragma once
#include <string>
#include <vector>

#include "engine/animation/base_object.h"
#include "game/gameplay/element_type.h"
#include "game/gameplay/straight_line.h"

class gcElement;
class gcProcess;

class gcBoardBots {
 public:
  virtual ~gcBoardBots() = default;
  // A diagonal line sweeping over the cells, each crossed cell playing the named animation.
  virtual VEL::VC_BASE* createLineEffect(const std::vector<gcElement*>& cells, const std::string& animation,
                                         float sweepTime, float delay) = 0;
  // The cells one after another in random order. live: cells is a list of the board, read again
  // at every pass; otherwise the bot keeps a copy.
  virtual VEL::VC_BASE* createRandomEffect(float duration, float delay, float interval,
                                           const std::vector<gcElement*>& cells, bool live,
                                           const std::string& animation) = 0;
  // All cells at once, once or repeating.
  virtual VEL::VC_BASE* createCellEffect(float time, float delay, float pause,
                                         const std::vector<gcElement*>& cells,
                                         const std::string& animation) = 0;
  // A scripted selection from one cell to another, applied at its end (fill) or left standing.
  virtual VEL::VC_BASE* createFill(const gcCellPos& from, const gcCellPos& to, float time, float delay,
                                   gcProcess* board, GEElement::Type mark) = 0;
  virtual VEL::VC_BASE* createSelection(const gcCellPos& from, const gcCellPos& to, float time, float delay,
                                        gcProcess* board, GEElement::Type mark) = 0;
};
