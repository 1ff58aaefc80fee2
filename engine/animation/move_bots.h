// Tweens of a transform's position: along a straight line to a point, by a vector, and along a
// quadratic or cubic Bezier curve.
#pragma once
#include <cstdint>

#include "engine/animation/tween_bot.h"
#include "engine/platform/maths.h"

namespace VEL {

// Moves the target's position to the end point over the time, after the delay. Time 0 means the
// distance over the speed, or one second without a speed. At the end the position is the end point
// and the target is let go.
class VC_BOT_MOVE : public VC_TWEEN_BASE {
 public:
  VC_BOT_MOVE(float time, float speed, VS_TRANSFORM3* target, float endX, float endY, float endZ,
              float delay);

 protected:
  void captureStart() override;
  int tick() override;
  // Puts the target on the end point, lets it go and fires the callback.
  void finishNow() override;

 private:
  float mTime;
  VS_TRANSFORM3* mTarget;
  VS_POINT3 mEnd;
  VS_POINT3 mStart;
  float mElapsed = 0.0f;
  float mInverseTime = 0.0f;
};

// Moves the target's position by a vector over the time, one frame's share at a time, without
// snapping to an end. Keeps the base object's name, sort key and draw group.
class VC_BOT_MOVE_ON : public VC_TWEEN_BASE {
 public:
  VC_BOT_MOVE_ON(float time, float speed, VS_TRANSFORM3* target, float vectorX, float vectorY);

 protected:
  int tick() override;

 private:
  VS_TRANSFORM3* mTarget;
  float mVectorX;
  float mVectorY;
  float mSpeed;
  float mRemaining;
  float mTotal;
};

// What the two curve moves share: the start point taken when the delay ends, the time and speed
// rule, and the curve parameter that advances by dt / time per update. Each step adds the curve's
// change to the target's position, so other movement of the target is kept.
class VC_BOT_MOVE_CURVE : public VC_TWEEN_BASE {
 protected:
  VC_BOT_MOVE_CURVE(const char* kind, VS_TRANSFORM3* target, const VS_POINT3& end, float time, float speed,
                    float delay);

  void captureStart() override;
  virtual VS_POINT3 pointAt(float t) const = 0;
  // Adds B(t + dt / time) - B(t) to the position and advances t.
  void step(float dt);

  VS_TRANSFORM3* mTarget;
  VS_POINT3 mEnd;
  float mTime;
  float mSpeed;
  VS_POINT3 mStart;
  float mT = 0.0f;
  float mRemaining = 0.0f;
  VS_POINT3 mLastStep;
  // Set by MSG_FINISH: a start captured afterwards must not run the curve again.
  bool mFinished = false;
};

// Ends exactly on its end point.
class VC_BOT_MOVE_QUADBEZIER : public VC_BOT_MOVE_CURVE {
 public:
  VC_BOT_MOVE_QUADBEZIER(VS_TRANSFORM3* target, const VS_POINT3& control, const VS_POINT3& end, float time,
                         float speed, float delay);

 protected:
  int tick() override;
  void finishNow() override;
  VS_POINT3 pointAt(float t) const override;

 private:
  VS_POINT3 mControl;
};

// Ends on the sum of its steps, which need not be exactly the end point.
class VC_BOT_MOVE_CUBEBEZIER : public VC_BOT_MOVE_CURVE {
 public:
  VC_BOT_MOVE_CUBEBEZIER(VS_TRANSFORM3* target, const VS_POINT3& control1, const VS_POINT3& control2,
                         const VS_POINT3& end, float time, float speed, float delay);

 protected:
  int tick() override;
  void finishNow() override;
  VS_POINT3 pointAt(float t) const override;

 private:
  VS_POINT3 mControl1;
  VS_POINT3 mControl2;
};

}  // namespace VEL
