// The board's effects over groups of cells: a named animation played on all cells at once, along a
// diagonal line sweeping across the grid, or on one cell after another in random order.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/animation/lerp_bot.h"
#include "engine/platform/maths.h"
#include "engine/render/animation.h"

class gcElement;

// Frame count over frame rate, in seconds; 0 for an animation without a positive frame rate.
float animationLength(const VEL::G_ANIMATION& animation);

// A value moved from one point to another over a time, written into its target at every tick.
template <class T>
class VCBot_LerpT : public VCBot_LerpTick<T> {
 public:
  // The target is not owned and must outlive the bot.
  VCBot_LerpT(const T& from, const T& to, float time, T* target)
      : VCBot_LerpTick<T>(from, to, time, 0.0f, &VCBot_LerpT::write,
                          reinterpret_cast<std::intptr_t>(target)) {}

 private:
  static void write(std::intptr_t target, const T* value) { *reinterpret_cast<T*>(target) = *value; }
};

inline VS_VECTOR2 lerpValue(const VS_VECTOR2& from, const VS_VECTOR2& to, float t) {
  return {lerpValue(from.x, to.x, t), lerpValue(from.y, to.y, t)};
}

extern template class VCBot_LerpTick<VS_VECTOR2>;

// Every cell plays the animation at once: once (time above 0), or again and again with a pause
// between the plays (time 0 or below).
class gcBot_ElementsEffect_Cell : public VCBot {
 public:
  gcBot_ElementsEffect_Cell(float time, float delay, float pause, const std::vector<gcElement*>& cells,
                            const VEL::G_ANIMATION& animation);

  float length() const { return mLength; }
  bool repeating() const { return mRepeating; }

 protected:
  void onStart() override;
  int tick(float dt) override;
  // Stops every cell's effect animation.
  void finish() override;

 private:
  VEL::G_ANIMATION mAnimation;
  float mLength;
  float mPeriod = 0.0f;
  float mElapsed = 0.0f;
  bool mRepeating;
  std::vector<gcElement*> mCells;
};

// A diagonal line, rising to the right through the first cell, slides down and to the right over
// the sweep time; each cell whose diagonal it crosses plays the animation once.
class gcBot_ElementsEffect_Line : public VCBot {
 public:
  // A sweep time of 0 or below is five seconds. The animation is not owned.
  gcBot_ElementsEffect_Line(const std::vector<gcElement*>& cells, const VEL::G_ANIMATION* animation,
                            float sweepTime, float delay);

  const VS_VECTOR2& endA() const { return mEndA; }
  const VS_VECTOR2& endB() const { return mEndB; }
  float sweepTime() const { return mSweepTime; }

 protected:
  int tick(float dt) override;

 private:
  const VEL::G_ANIMATION* mAnimation;
  VS_VECTOR2 mEndA;
  VS_VECTOR2 mEndB;
  float mSweepTime;
  std::vector<gcElement*> mCells;  // those not crossed yet
};

// True when the segments a-b and c-d cross properly: each one's ends lie strictly on both sides of
// the other.
bool segmentsCross(const VS_VECTOR2& a, const VS_VECTOR2& b, const VS_VECTOR2& c, const VS_VECTOR2& d);

// The cells one after another in random order, one every interval; a pass covers every cell once.
// Passes follow each other until the duration has passed (never, when it is 0 or below); a pass is
// never cut short.
class gcBot_ElementsEffect_Random : public VCBot {
 public:
  // live: cells is a list of the board, read again at every pass (it must outlive the bot);
  // otherwise the bot keeps a copy. The animation is not owned.
  gcBot_ElementsEffect_Random(float duration, float delay, float interval,
                              const std::vector<gcElement*>& cells, bool live,
                              const VEL::G_ANIMATION* animation);

  bool endless() const { return mEndless; }
  float totalTime() const { return mTotalTime; }
  std::size_t cellsLeft() const { return mWorking.size(); }

 protected:
  int tick(float dt) override;
  // Stops the effect animation of every cell of the source list and of every cell it played on.
  void finish() override;

 private:
  const std::vector<gcElement*>& source() const { return mLive ? *mLive : mOwnCells; }
  void refill();

  const VEL::G_ANIMATION* mAnimation;
  const std::vector<gcElement*>* mLive = nullptr;
  std::vector<gcElement*> mOwnCells;
  bool mEndless;
  float mDuration;
  float mInterval;
  float mClock = 0.0f;
  float mTotalTime = 0.0f;
  std::vector<gcElement*> mWorking;
  std::vector<gcElement*> mPlayed;  // each cell once
};
