#include "game/gameplay/command_open.h"

#include <algorithm>

#include "engine/platform/member_callback.h"
#include "game/gameplay/element.h"
#include "game/gameplay/game_events.h"

gcCommand_Open::gcCommand_Open(VCEventDispatcher& dispatcher, float stepDelay,
                               const std::vector<gcElement*>& cells, GEElement::Type mark)
    : mDispatcher(dispatcher), mCells(cells), mMark(mark), mStepDelay(stepDelay) {
  name = "open";
}

bool gcCommand_Open::execute() {
  float delay = 0.0f;
  std::vector<gcElement*> refused;
  for (gcElement* cell : mCells) {
    if (cell->open(mMark, this, VEL::memberCallback<&gcCommand_Open::cellOpened>, delay))
      delay += mStepDelay;
    else
      refused.push_back(cell);
  }
  for (gcElement* cell : refused) {
    const auto found = std::find(mCells.begin(), mCells.end(), cell);
    if (found != mCells.end()) mCells.erase(found);
  }
  return !mCells.empty();
}

void gcCommand_Open::undo() {
  for (gcElement* cell : mCells) cell->opened = false;
  mDispatcher.fireElements(gcGameEvent::COMMAND_UNDONE, &mCells);
}

bool gcCommand_Open::canUndo() { return mOpenedCount == static_cast<int>(mCells.size()); }

void gcCommand_Open::cellOpened(gcElement* cell, bool right) {
  if (!right) {
    mAllRight = false;
    mDispatcher.fireElement(gcGameEvent::CELL_OPENED_WRONG, cell);
  } else {
    mDispatcher.fireElement(gcGameEvent::CELL_OPENED_RIGHT, cell);
  }
  ++mOpenedCount;
  if (mOpenedCount != static_cast<int>(mCells.size())) return;
  // The listeners get a copy: one of them may undo or drop this command while it is delivered,
  // so nothing of the command is touched after the event.
  const std::vector<gcElement*> cells = mCells;
  VCEventDispatcher& dispatcher = mDispatcher;
  dispatcher.fireElements(mAllRight ? gcGameEvent::COMMAND_DONE_RIGHT : gcGameEvent::COMMAND_DONE_WRONG,
                          &cells);
}
