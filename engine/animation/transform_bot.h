// A tween of a whole transform: position, scale, rotation and pivot together.
#pragma once
#include <cstdint>

#include "engine/animation/tween_bot.h"
#include "engine/platform/maths.h"

namespace VEL {

// Moves every value of the target towards the world transform that the source had at construction,
// over the duration, after the delay. At the end the values are written exactly and the target is
// let go; the target's parent link is never touched.
class VC_BOT_TRANSFORM : public VC_TWEEN_BASE {
 public:
  VC_BOT_TRANSFORM(float duration, VS_TRANSFORM3* target, const VS_TRANSFORM3* endSource, float delay);

 protected:
  int tick() override;
  // Writes the end, lets the target go and fires the callback; nothing once the target is gone.
  void finishNow() override;
  void captureStart() override;

 private:
  float mDuration;
  VS_TRANSFORM3* mTarget;
  VS_TRANSFORM3 mStart;
  VS_TRANSFORM3 mEnd;
  float mElapsed = 0.0f;
};

}  // namespace VEL
