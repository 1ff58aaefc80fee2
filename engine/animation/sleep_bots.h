// Bots that only let time pass: a pause that ends with its callback, and one that writes a stored
// value over its target when it ends.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/animation/tween_bot.h"
#include "engine/platform/app_frame.h"
#include "engine/platform/maths.h"

namespace VEL {

class VC_BOT_SLEEP : public VC_TWEEN_BASE {
 public:
  // The callback record is copied when given.
  explicit VC_BOT_SLEEP(float time, const VS_CALLBACK* callback = nullptr);

 protected:
  int tick() override;
  void finishNow() override;

 private:
  float mRemaining;
};

// After the delay copies the value over the target (when there is one) and fires the callback.
template <class T>
class VT_BOT_SLEEP : public VC_TWEEN_BASE {
 public:
  VT_BOT_SLEEP(float delay, T* target, const T& value)
      : VC_TWEEN_BASE("bot_sleep_template"), mTime(delay), mTarget(target), mValue(value) {}
  static std::unique_ptr<VT_BOT_SLEEP> create(float delay, T* target, const T& value) {
    return std::make_unique<VT_BOT_SLEEP>(delay, target, value);
  }

 protected:
  // Message 45 is not handled: the value is written only once the delay has passed.
  int tick() override {
    mTime -= gFrameDelta;
    if (mTime > 0.0f) return 0;
    if (mTarget) *mTarget = mValue;
    fireCallback();
    return RESULT_FINISHED;
  }

 private:
  float mTime;
  T* mTarget;
  T mValue;
};

}  // namespace VEL
