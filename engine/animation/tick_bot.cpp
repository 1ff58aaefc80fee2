#include "engine/animation/tick_bot.h"

VCBot_Tick::VCBot_Tick(float duration, float delay) : VCBot(delay), mDuration(duration) {}

int VCBot_Tick::tick(float dt) {
  mElapsed += dt;
  if (mElapsed < mDuration) return 0;
  complete();
  return RESULT_FINISHED;
}

void VCBot_Tick::finish() { mElapsed = mDuration; }
