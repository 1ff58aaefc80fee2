#include "game/gameplay/board_bot_factory.h"

#include "game/gameplay/board_effects.h"
#include "game/gameplay/grid_settings.h"
#include "game/gameplay/scripted_moves.h"

const VEL::G_ANIMATION* gcBoardBotFactory::find(const std::string& name) const {
  return mSettings ? mSettings->findAnimation(name) : nullptr;
}

VEL::VC_BASE* gcBoardBotFactory::createLineEffect(const std::vector<gcElement*>& cells,
                                                  const std::string& animation, float sweepTime,
                                                  float delay) {
  const VEL::G_ANIMATION* found = find(animation);
  return found ? new gcBot_ElementsEffect_Line(cells, found, sweepTime, delay) : nullptr;
}

VEL::VC_BASE* gcBoardBotFactory::createRandomEffect(float duration, float delay, float interval,
                                                    const std::vector<gcElement*>& cells, bool live,
                                                    const std::string& animation) {
  const VEL::G_ANIMATION* found = find(animation);
  return found ? new gcBot_ElementsEffect_Random(duration, delay, interval, cells, live, found) : nullptr;
}

VEL::VC_BASE* gcBoardBotFactory::createCellEffect(float time, float delay, float pause,
                                                  const std::vector<gcElement*>& cells,
                                                  const std::string& animation) {
  const VEL::G_ANIMATION* found = find(animation);
  return found ? new gcBot_ElementsEffect_Cell(time, delay, pause, cells, *found) : nullptr;
}

VEL::VC_BASE* gcBoardBotFactory::createFill(const gcCellPos& from, const gcCellPos& to, float time,
                                            float delay, gcProcess* board, GEElement::Type mark) {
  return new gcBot_ElementsFill(from, to, time, delay, board, mark);
}

VEL::VC_BASE* gcBoardBotFactory::createSelection(const gcCellPos& from, const gcCellPos& to, float time,
                                                 float delay, gcProcess* board, GEElement::Type mark) {
  return new gcBot_ElementsSelection(from, to, time, delay, board, mark);
}
