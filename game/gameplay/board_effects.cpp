#include "game/gameplay/board_effects.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "game/gameplay/element.h"

template class VCBot_LerpTick<VS_VECTOR2>;

namespace {

void playOn(const std::vector<gcElement*>& cells, const VEL::G_ANIMATION& animation) {
  for (gcElement* cell : cells) cell->playEffect(animation);
}

void stopOn(const std::vector<gcElement*>& cells) {
  for (gcElement* cell : cells) cell->effectAnimation.playing = false;
}

// Uniform, on the C runtime's generator: the game's shared generator is left to the hint cell.
void shuffle(std::vector<gcElement*>& cells) {
  for (std::size_t i = cells.size(); i > 1; --i)
    std::swap(cells[i - 1], cells[static_cast<std::size_t>(std::rand()) % i]);
}

float cross(const VS_VECTOR2& o, const VS_VECTOR2& a, const VS_VECTOR2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

float animationLength(const VEL::G_ANIMATION& animation) {
  return animation.fps > 0.0f ? static_cast<float>(animation.count) / animation.fps : 0.0f;
}

bool segmentsCross(const VS_VECTOR2& a, const VS_VECTOR2& b, const VS_VECTOR2& c, const VS_VECTOR2& d) {
  return cross(a, b, c) * cross(a, b, d) < 0.0f && cross(c, d, a) * cross(c, d, b) < 0.0f;
}

// ---- all cells at once

gcBot_ElementsEffect_Cell::gcBot_ElementsEffect_Cell(float time, float delay, float pause,
                                                     const std::vector<gcElement*>& cells,
                                                     const VEL::G_ANIMATION& animation)
    : VCBot(delay),
      mAnimation(animation),
      mLength(animationLength(animation)),
      mRepeating(time <= 0.0f),
      mCells(cells) {
  if (mRepeating) mPeriod = mLength + pause;
}

void gcBot_ElementsEffect_Cell::onStart() {
  playOn(mCells, mAnimation);
  mElapsed = 0.0f;
}

int gcBot_ElementsEffect_Cell::tick(float dt) {
  mElapsed += dt;
  if (mRepeating) {
    if (mElapsed >= mPeriod) onStart();
    return 0;
  }
  if (mElapsed < mLength) return 0;
  finish();
  return RESULT_FINISHED;
}

void gcBot_ElementsEffect_Cell::finish() {
  stopOn(mCells);
  complete();
}

// ---- a sweeping line

gcBot_ElementsEffect_Line::gcBot_ElementsEffect_Line(const std::vector<gcElement*>& cells,
                                                     const VEL::G_ANIMATION* animation, float sweepTime,
                                                     float delay)
    : VCBot(delay), mAnimation(animation), mSweepTime(sweepTime > 0.0f ? sweepTime : 5.0f), mCells(cells) {
  // Without cells there is nothing to sweep: no movers, so the first tick ends the effect.
  if (mCells.empty()) return;
  const VS_POINT3& first = mCells.front()->transform.position;
  const VS_POINT3& last = mCells.back()->transform.position;
  const float s = std::max(last.y - first.y, last.x - first.x);
  mEndA = {first.x - s, first.y + s};
  mEndB = {first.x + s, first.y - s};
  bots().add(std::make_unique<VCBot_LerpT<VS_VECTOR2>>(mEndA, VS_VECTOR2{mEndA.x + s, mEndA.y + s},
                                                       mSweepTime, &mEndA));
  bots().add(std::make_unique<VCBot_LerpT<VS_VECTOR2>>(mEndB, VS_VECTOR2{mEndB.x + s, mEndB.y + s},
                                                       mSweepTime, &mEndB));
}

int gcBot_ElementsEffect_Line::tick(float) {
  if (bots().empty()) {
    complete();
    return RESULT_FINISHED;
  }
  auto crossed = [this](gcElement* cell) {
    const VS_VECTOR2 topLeft{cell->boundsLeft, cell->boundsTop};
    const VS_VECTOR2 bottomRight{cell->boundsLeft + static_cast<float>(cell->width),
                                 cell->boundsTop + static_cast<float>(cell->height)};
    if (!segmentsCross(mEndA, mEndB, topLeft, bottomRight)) return false;
    if (mAnimation) cell->playEffect(*mAnimation);
    return true;
  };
  mCells.erase(std::remove_if(mCells.begin(), mCells.end(), crossed), mCells.end());
  return 0;
}

// ---- random order

gcBot_ElementsEffect_Random::gcBot_ElementsEffect_Random(float duration, float delay, float interval,
                                                         const std::vector<gcElement*>& cells, bool live,
                                                         const VEL::G_ANIMATION* animation)
    : VCBot(delay),
      mAnimation(animation),
      mEndless(duration <= 0.0f),
      mDuration(duration),
      mInterval(interval) {
  if (live)
    mLive = &cells;
  else
    mOwnCells = cells;
  refill();
}

void gcBot_ElementsEffect_Random::refill() {
  mWorking = source();
  shuffle(mWorking);
}

int gcBot_ElementsEffect_Random::tick(float dt) {
  // A board list may have emptied since the pass began (an undo, a selection let go): end quietly.
  if (mWorking.empty()) {
    finish();
    return RESULT_FINISHED;
  }
  mClock += dt;
  if (mClock >= mInterval) {
    mTotalTime += mClock;
    mClock = 0.0f;
    gcElement* cell = mWorking.back();
    mWorking.pop_back();
    if (mAnimation) cell->playEffect(*mAnimation);
    if (std::find(mPlayed.begin(), mPlayed.end(), cell) == mPlayed.end()) mPlayed.push_back(cell);
  }
  if (!mWorking.empty()) return 0;
  if (mEndless || !(mTotalTime > mDuration)) {
    refill();
    if (!mWorking.empty()) return 0;
  }
  finish();
  return RESULT_FINISHED;
}

void gcBot_ElementsEffect_Random::finish() {
  stopOn(source());
  // Cells that have left a board list since they played would otherwise play on.
  stopOn(mPlayed);
  complete();
}
