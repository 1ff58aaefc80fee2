// Scripted moves of a transform between two points: once, or back and forth for ever.
#pragma once
#include <memory>

#include "engine/animation/scripted_bot.h"
#include "engine/platform/maths.h"
#include "engine/resources/property_map.h"

// Moves the target's x and y from the begin point to the end point over the time, then completes.
// The target is put on the begin point at construction; z is never touched.
class VCBot_Move : public VCBot {
 public:
  VCBot_Move(VS_TRANSFORM3* target, const VS_POINT3& begin, const VS_POINT3& end, float time, float delay);
  // From a bot description: "delay", "time", "position_begin", "position_end".
  static std::unique_ptr<VCBot_Move> create(const VCPropertyMap& description, VS_TRANSFORM3* target);

 protected:
  int tick(float dt) override;
  // The next tick ends on the end point.
  void finish() override;

 private:
  VS_POINT3 mBegin;
  VS_POINT3 mEnd;
  float mTime;
  float mElapsed = 0.0f;
  VS_TRANSFORM3* mTarget;  // not owned
};

// Moves the target from the begin to the end point, rests the step delay, moves back, and so on for
// ever, calling its completion function after every leg. Only a finish (message 45) ends it.
class VCBot_MoveLoop : public VCBot {
 public:
  VCBot_MoveLoop(VS_TRANSFORM3* target, const VS_POINT3& begin, const VS_POINT3& end, float time,
                 float stepDelay, float delay);
  // From a bot description: "delay_step", "delay", "time", "position_end", "position_begin".
  static std::unique_ptr<VCBot_MoveLoop> create(const VCPropertyMap& description, VS_TRANSFORM3* target);

 protected:
  // The first leg, towards the end point.
  void onStart() override;
  // Done once the legs were cleared by a finish.
  int tick(float dt) override;
  void finish() override;

 private:
  void onLegFinished();
  void addLeg(const VS_POINT3& from, float delay);

  VS_POINT3 mBegin;
  VS_POINT3 mEnd;
  float mTime;
  float mStepDelay;
  bool mGoalIsEnd = true;
  VS_TRANSFORM3* mTarget;  // not owned
};
