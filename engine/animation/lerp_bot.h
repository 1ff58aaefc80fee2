// A scripted interpolation from one value to another over a time, each value handed to a callback:
// of a float (a fade's alpha) or of a four-float colour.
#pragma once
#include <cstdint>

#include "engine/animation/scripted_bot.h"
#include "engine/platform/maths.h"

// from + (to - from) * t, with t <= 0 giving from and t >= 1 giving to.
inline float lerpValue(float from, float to, float t) {
  if (!(t > 0.0f)) return from;
  if (t >= 1.0f) return to;
  return from + (to - from) * t;
}
// The same component by component, t clamped to [0, 1] alike.
VS_COLORf lerpColor(const VS_COLORf& from, const VS_COLORf& to, float t);
inline VS_COLORf lerpValue(const VS_COLORf& from, const VS_COLORf& to, float t) {
  return lerpColor(from, to, t);
}

// Every tick hands the value of the elapsed time to the value callback; once the time has passed,
// the end value and then the completion follow. A time of 0 delivers the end value at the first
// tick.
template <class T>
class VCBot_LerpTick : public VCBot {
 public:
  using ValueFunction = void (*)(std::intptr_t userData, const T* value);

  VCBot_LerpTick(const T& from, const T& to, float time, float delay, ValueFunction function,
                 std::intptr_t userData)
      : VCBot(delay),
        mFrom(from),
        mTo(to),
        mValue(from),
        mTime(time),
        mFunction(function),
        mUserData(userData) {}

  const T& value() const { return mValue; }

 protected:
  int tick(float dt) override {
    mElapsed += dt;
    if (mElapsed >= mTime) {
      finish();
      return RESULT_FINISHED;
    }
    mValue = lerpValue(mFrom, mTo, mElapsed / mTime);
    deliver();
    return 0;
  }

  // The end value, then the completion.
  void finish() override {
    mValue = mTo;
    deliver();
    complete();
  }

 private:
  void deliver() const {
    if (mFunction) mFunction(mUserData, &mValue);
  }

  T mFrom;
  T mTo;
  T mValue;
  float mTime;
  float mElapsed = 0.0f;
  ValueFunction mFunction;
  std::intptr_t mUserData;
};

extern template class VCBot_LerpTick<float>;
extern template class VCBot_LerpTick<VS_COLORf>;
