// The reveal command: one move's cells open one after another with the move's mark, each opened
// cell and the end of the move are reported as game events, and the whole move can be undone.
#pragma once
#include <vector>

#include "engine/animation/command_history.h"
#include "game/gameplay/element_type.h"

class gcElement;
class VCEventDispatcher;

class gcCommand_Open : public VICommandBase {
 public:
  // Copies the cell list; the cells are not owned and must outlive the command.
  gcCommand_Open(VCEventDispatcher& dispatcher, float stepDelay, const std::vector<gcElement*>& cells,
                 GEElement::Type mark);

  // Asks every cell to open, the k-th accepting one after k step delays; refused cells leave the
  // move. False when no cell is left.
  bool execute() override;
  // Closes every cell of the move again and reports it.
  void undo() override;
  // Only once every cell of the move has opened.
  bool canUndo() override;

  // The open callback given to the cells.

  const std::vector<gcElement*>& cells() const { return mCells; }
  GEElement::Type mark() const { return mMark; }
  float stepDelay() const { return mStepDelay; }
  bool allRight() const { return mAllRight; }
  int openedCount() const { return mOpenedCount; }

 private:
  void cellOpened(gcElement* cell, bool right);

  VCEventDispatcher& mDispatcher;
  std::vector<gcElement*> mCells;
  GEElement::Type mMark;
  float mStepDelay;
  bool mAllRight = true;
  int mOpenedCount = 0;
};
