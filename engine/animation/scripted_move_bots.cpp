#include "engine/animation/scripted_move_bots.h"

#include "engine/animation/bot_description.h"
#include "engine/platform/member_callback.h"

VCBot_Move::VCBot_Move(VS_TRANSFORM3* target, const VS_POINT3& begin, const VS_POINT3& end, float time,
                       float delay)
    : VCBot(delay), mBegin(begin), mEnd(end), mTime(time), mTarget(target) {
  if (mTarget) {
    mTarget->position.x = begin.x;
    mTarget->position.y = begin.y;
  }
}

std::unique_ptr<VCBot_Move> VCBot_Move::create(const VCPropertyMap& description, VS_TRANSFORM3* target) {
  return std::make_unique<VCBot_Move>(
      target, descriptionPoint(description, "position_begin"), descriptionPoint(description, "position_end"),
      descriptionFloat(description, "time"), descriptionFloat(description, "delay"));
}

int VCBot_Move::tick(float dt) {
  mElapsed += dt;
  const bool done = mElapsed >= mTime;
  if (mTarget) {
    // A time of 0 would make the fraction 0 / 0 on a frame without time; the end is due then anyway.
    const float f = done ? 1.0f : mElapsed / mTime;
    if (!(f > 0.0f)) {
      mTarget->position.x = mBegin.x;
      mTarget->position.y = mBegin.y;
    } else if (f >= 1.0f) {
      mTarget->position.x = mEnd.x;
      mTarget->position.y = mEnd.y;
    } else {
      mTarget->position.x = mBegin.x + (mEnd.x - mBegin.x) * f;
      mTarget->position.y = mBegin.y + (mEnd.y - mBegin.y) * f;
    }
  }
  if (!done) return 0;
  complete();
  return RESULT_FINISHED;
}

void VCBot_Move::finish() { mElapsed = mTime; }

VCBot_MoveLoop::VCBot_MoveLoop(VS_TRANSFORM3* target, const VS_POINT3& begin, const VS_POINT3& end,
                               float time, float stepDelay, float delay)
    : VCBot(delay), mBegin(begin), mEnd(end), mTime(time), mStepDelay(stepDelay), mTarget(target) {}

std::unique_ptr<VCBot_MoveLoop> VCBot_MoveLoop::create(const VCPropertyMap& description,
                                                       VS_TRANSFORM3* target) {
  const float stepDelay = descriptionFloat(description, "delay_step");
  const float delay = descriptionFloat(description, "delay");
  const float time = descriptionFloat(description, "time");
  const VS_POINT3 end = descriptionPoint(description, "position_end");
  const VS_POINT3 begin = descriptionPoint(description, "position_begin");
  return std::make_unique<VCBot_MoveLoop>(target, begin, end, time, stepDelay, delay);
}

void VCBot_MoveLoop::addLeg(const VS_POINT3& from, float delay) {
  auto leg = std::make_unique<VCBot_Move>(mTarget, from, mGoalIsEnd ? mEnd : mBegin, mTime, delay);
  leg->setCompletion(VEL::memberCallback<&VCBot_MoveLoop::onLegFinished>, VEL::callbackData(this));
  bots().add(std::move(leg));
}

void VCBot_MoveLoop::onStart() {
  mGoalIsEnd = true;
  addLeg(mBegin, 0.0f);
}

void VCBot_MoveLoop::onLegFinished() {
  mGoalIsEnd = !mGoalIsEnd;
  VS_POINT3 from = mGoalIsEnd ? mBegin : mEnd;
  if (mTarget) {
    from.x = mTarget->position.x;
    from.y = mTarget->position.y;
  }
  addLeg(from, mStepDelay);
  complete();
}

int VCBot_MoveLoop::tick(float) { return bots().empty() ? RESULT_FINISHED : 0; }

void VCBot_MoveLoop::finish() { bots().clear(); }
