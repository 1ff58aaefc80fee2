#include "engine/animation/transform_bot.h"

#include "engine/platform/app_frame.h"

namespace VEL {
namespace {

// f exactly 0 gives the start and exactly 1 the end.
float lerpExact(float from, float to, float f) {
  if (f == 1.0f) return to;
  return from + (to - from) * f;
}

void lerpPoint(VS_POINT3& out, const VS_POINT3& from, const VS_POINT3& to, float f) {
  out.x = lerpExact(from.x, to.x, f);
  out.y = lerpExact(from.y, to.y, f);
  out.z = lerpExact(from.z, to.z, f);
}

}  // namespace

VC_BOT_TRANSFORM::VC_BOT_TRANSFORM(float duration, VS_TRANSFORM3* target, const VS_TRANSFORM3* endSource,
                                   float delay)
    : VC_TWEEN_BASE("bot_transform", delay), mDuration(duration), mTarget(target) {
  if (endSource)
    mEnd = endSource->world();
  else if (target)
    mEnd = *target;
  if (!(mDelay > 0.0f)) captureStart();
}

void VC_BOT_TRANSFORM::captureStart() {
  // MSG_FINISH during the delay lets the target go before the start is taken.
  if (mTarget) mStart = *mTarget;
}

void VC_BOT_TRANSFORM::finishNow() {
  if (!mTarget) return;
  mTarget->pivot = mEnd.pivot;
  mTarget->position = mEnd.position;
  mTarget->rotation = mEnd.rotation;
  mTarget->scale = mEnd.scale;
  mTarget = nullptr;
  fireCallback();
  mElapsed = mDuration + 1.0f;
}

int VC_BOT_TRANSFORM::tick() {
  mElapsed += gFrameDelta;
  // A duration of 0 ends at the first update even when no time has passed.
  if (!mTarget || !(mDuration > 0.0f) || mElapsed > mDuration) {
    finishNow();
    return RESULT_FINISHED;
  }
  const float f = mElapsed / mDuration;
  lerpPoint(mTarget->position, mStart.position, mEnd.position, f);
  lerpPoint(mTarget->scale, mStart.scale, mEnd.scale, f);
  lerpPoint(mTarget->rotation, mStart.rotation, mEnd.rotation, f);
  lerpPoint(mTarget->pivot, mStart.pivot, mEnd.pivot, f);
  return 0;
}

}  // namespace VEL
