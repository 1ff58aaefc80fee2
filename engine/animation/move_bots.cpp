#include "engine/animation/move_bots.h"

#include <cmath>

#include "engine/platform/app_frame.h"

namespace VEL {
namespace {

float distance(const VS_POINT3& a, const VS_POINT3& b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

VS_POINT3 lerp(const VS_POINT3& from, const VS_POINT3& to, float f) {
  return {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f, from.z + (to.z - from.z) * f};
}

}  // namespace

// ---- VC_BOT_MOVE

VC_BOT_MOVE::VC_BOT_MOVE(float time, float speed, VS_TRANSFORM3* target, float endX, float endY, float endZ,
                         float delay)
    : VC_TWEEN_BASE("bot_move", delay), mTime(time), mTarget(target), mEnd{endX, endY, endZ} {
  if (mTime == 0.0f) {
    if (speed == 0.0f)
      mTime = 1.0f;
    else
      mTime = (mTarget ? distance(mTarget->position, mEnd) : 0.0f) / speed;
  }
  mInverseTime = 1.0f / mTime;
  if (!(mDelay > 0.0f)) captureStart();
}

void VC_BOT_MOVE::captureStart() {
  // MSG_FINISH during the delay lets the target go before the start is taken.
  if (mTarget) mStart = mTarget->position;
}

void VC_BOT_MOVE::finishNow() {
  mElapsed = mTime + 1.0f;
  if (mTarget) {
    mTarget->position = mEnd;
    mTarget = nullptr;
  }
  fireCallback();
}

int VC_BOT_MOVE::tick() {
  // A zero-length move (time 0 from a speed) has nothing to interpolate: it ends at once.
  const bool timed = mTime > 0.0f && std::isfinite(mInverseTime);
  if (mTarget && timed && mElapsed <= mTime) {
    const float f = mElapsed * mInverseTime;
    mTarget->position = f <= 0.0f ? mStart : f >= 1.0f ? mEnd : lerp(mStart, mEnd, f);
    mElapsed += gFrameDelta;
    return 0;
  }
  finishNow();
  return RESULT_FINISHED;
}

// ---- VC_BOT_MOVE_ON

VC_BOT_MOVE_ON::VC_BOT_MOVE_ON(float time, float speed, VS_TRANSFORM3* target, float vectorX, float vectorY)
    : mTarget(target), mVectorX(vectorX), mVectorY(vectorY), mSpeed(speed) {
  const float length = std::sqrt(vectorX * vectorX + vectorY * vectorY);
  if (time == 0.0f && speed == 0.0f) {
    time = 1.0f;
    mSpeed = length;
  } else if (time == 0.0f) {
    time = length / speed;
  } else if (speed == 0.0f) {
    mSpeed = length / time;
  }
  mTotal = time;
  mRemaining = time;
}

int VC_BOT_MOVE_ON::tick() {
  mRemaining -= gFrameDelta;
  // A zero-length vector with a speed gives no time at all: nothing to move, so it ends.
  if (mRemaining < 0.0f || !(mTotal > 0.0f)) {
    fireCallback();
    return RESULT_FINISHED;
  }
  if (mTarget) {
    mTarget->position.x += mVectorX / mTotal * gFrameDelta;
    mTarget->position.y += mVectorY / mTotal * gFrameDelta;
  }
  return 0;
}

// ---- curves

VC_BOT_MOVE_CURVE::VC_BOT_MOVE_CURVE(const char* kind, VS_TRANSFORM3* target, const VS_POINT3& end,
                                     float time, float speed, float delay)
    : VC_TWEEN_BASE(kind, delay), mTarget(target), mEnd(end), mTime(time), mSpeed(speed) {}

void VC_BOT_MOVE_CURVE::captureStart() {
  if (!mTarget || mFinished) return;
  mStart = mTarget->position;
  const float d = distance(mStart, mEnd);
  if (mTime != 0.0f && mSpeed != 0.0f) {
    // both kept
  } else if (mTime != 0.0f) {
    mSpeed = d / mTime;
  } else if (mSpeed == 0.0f) {
    mTime = 1.0f;
    mSpeed = d;
  } else {
    mTime = d / mSpeed;
  }
  mRemaining = mTime;
  mT = 0.0f;
}

void VC_BOT_MOVE_CURVE::step(float dt) {
  float next = mT + dt / mTime;
  // A time too small to divide by jumps to the end of the curve.
  if (!std::isfinite(next)) next = 1.0f;
  const VS_POINT3 from = pointAt(mT);
  const VS_POINT3 to = pointAt(next);
  mLastStep = {to.x - from.x, to.y - from.y, to.z - from.z};
  if (mTarget) {
    mTarget->position.x += mLastStep.x;
    mTarget->position.y += mLastStep.y;
    mTarget->position.z += mLastStep.z;
  }
  mT = next;
}

VC_BOT_MOVE_QUADBEZIER::VC_BOT_MOVE_QUADBEZIER(VS_TRANSFORM3* target, const VS_POINT3& control,
                                               const VS_POINT3& end, float time, float speed, float delay)
    : VC_BOT_MOVE_CURVE("bot_move_quadbezier", target, end, time, speed, delay), mControl(control) {
  if (!(mDelay > 0.0f)) captureStart();
}

VS_POINT3 VC_BOT_MOVE_QUADBEZIER::pointAt(float t) const {
  const float u = 1.0f - t;
  const float a = u * u;
  const float b = 2.0f * t * u;
  const float c = t * t;
  return {a * mStart.x + b * mControl.x + c * mEnd.x, a * mStart.y + b * mControl.y + c * mEnd.y,
          a * mStart.z + b * mControl.z + c * mEnd.z};
}

int VC_BOT_MOVE_QUADBEZIER::tick() {
  if (mRemaining > 0.0f) mRemaining -= gFrameDelta;
  if (!(mRemaining > 0.0f)) {
    finishNow();
    return RESULT_FINISHED;
  }
  step(gFrameDelta);
  return 0;
}

void VC_BOT_MOVE_QUADBEZIER::finishNow() {
  mFinished = true;
  mRemaining = 0.0f;
  if (mTarget) mTarget->position = mEnd;
  fireCallback();
}

VC_BOT_MOVE_CUBEBEZIER::VC_BOT_MOVE_CUBEBEZIER(VS_TRANSFORM3* target, const VS_POINT3& control1,
                                               const VS_POINT3& control2, const VS_POINT3& end, float time,
                                               float speed, float delay)
    : VC_BOT_MOVE_CURVE("bot_move_cubebezier", target, end, time, speed, delay),
      mControl1(control1),
      mControl2(control2) {
  if (!(mDelay > 0.0f)) captureStart();
}

VS_POINT3 VC_BOT_MOVE_CUBEBEZIER::pointAt(float t) const {
  VS_POINT3 point;
  return bezierCubic(point, mStart, mControl1, mControl2, mEnd, t);
}

int VC_BOT_MOVE_CUBEBEZIER::tick() {
  if (!(mRemaining > 0.0f)) {
    // The end point is not written: the position is the sum of the steps.
    finishNow();
    return RESULT_FINISHED;
  }
  step(gFrameDelta);
  mRemaining -= gFrameDelta;
  return 0;
}

void VC_BOT_MOVE_CUBEBEZIER::finishNow() {
  mFinished = true;
  mRemaining = 0.0f;
  fireCallback();
}

}  // namespace VEL
