#include "game/gameplay/scripted_moves.h"

#include <algorithm>
#include <cstdlib>

#include "game/gameplay/process.h"

gcBot_ElementsFill::gcBot_ElementsFill(const gcCellPos& start, const gcCellPos& end, float time, float delay,
                                       gcProcess* board, GEElement::Type mark)
    : VCBot(delay), mMark(mark), mCurrent(start), mEnd(end), mBoard(board) {
  const int steps = std::max(std::abs(end.x - start.x), std::abs(end.y - start.y));
  mStep = snapStraight(start, mEnd);
  mStepTime = steps > 0 ? time / static_cast<float>(steps) : time;
}

void gcBot_ElementsFill::onStart() {
  if (mBoard) mBoard->startSelectionAt(mCurrent.x, mCurrent.y, mMark, true);
}

int gcBot_ElementsFill::tick(float dt) {
  // A finish forced by message 45 ends the walk at its next update.
  if (mFinished) return RESULT_FINISHED;
  mElapsed += dt;
  if (mElapsed < mStepTime) return 0;
  mElapsed = 0.0f;
  const gcCellPos before = mCurrent;
  mCurrent.x += mStep.x;
  mCurrent.y += mStep.y;
  if (before == mEnd) {
    finish();
    return RESULT_FINISHED;
  }
  if (mBoard) mBoard->updateSelection(mMark, mCurrent.x, mCurrent.y, true);
  return 0;
}

bool gcBot_ElementsFill::reachEnd() {
  if (mFinished) return false;
  mFinished = true;
  if (mBoard) mBoard->updateSelection(mMark, mEnd.x, mEnd.y, true);
  return true;
}

void gcBot_ElementsFill::finish() {
  if (!reachEnd()) return;
  if (mBoard) mBoard->applySelection(mMark, true);
  complete();
}

void gcBot_ElementsSelection::finish() {
  if (reachEnd()) complete();
}
