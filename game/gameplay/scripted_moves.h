// The board's scripted moves: a selection drawn cell by cell from one cell to another, as the
// tutorial shows the player a move, either applied at its end (a fill) or left standing.
#pragma once
#include "engine/animation/scripted_bot.h"
#include "game/gameplay/element_type.h"
#include "game/gameplay/straight_line.h"

class gcProcess;

// Steps along the straight line from the start towards the end (the end is moved onto the axis of
// the larger difference), one cell per step time; the board is told as a drag would tell it.
class gcBot_ElementsFill : public VCBot {
 public:
  // The step time is time / the number of cells between start and end, or the whole time when
  // they are the same cell. The board is not owned.
  gcBot_ElementsFill(const gcCellPos& start, const gcCellPos& end, float time, float delay, gcProcess* board,
                     GEElement::Type mark);

  const gcCellPos& current() const { return mCurrent; }
  const gcCellPos& end() const { return mEnd; }
  float stepTime() const { return mStepTime; }

 protected:
  void onStart() override;
  int tick(float dt) override;
  // The selection reaches the end and is applied as a player's move.
  void finish() override;
  // The selection reaches the end; true when it was not there yet (finish runs once).
  bool reachEnd();

  float mStepTime;
  float mElapsed = 0.0f;
  GEElement::Type mMark;
  gcCellPos mCurrent;
  gcCellPos mEnd;
  gcCellPos mStep;
  gcProcess* mBoard;
  bool mFinished = false;
};

// The same walk; at its end the selection stays on the board.
class gcBot_ElementsSelection : public gcBot_ElementsFill {
 public:
  using gcBot_ElementsFill::gcBot_ElementsFill;

 protected:
  void finish() override;
};
