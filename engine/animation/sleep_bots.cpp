#include "engine/animation/sleep_bots.h"

namespace VEL {

VC_BOT_SLEEP::VC_BOT_SLEEP(float time, const VS_CALLBACK* callback)
    : VC_TWEEN_BASE("bot_sleep"), mRemaining(time) {
  setCallback(reinterpret_cast<std::intptr_t>(callback));
}

int VC_BOT_SLEEP::tick() {
  mRemaining -= gFrameDelta;
  if (mRemaining > 0.0f) return 0;
  finishNow();
  return RESULT_FINISHED;
}

void VC_BOT_SLEEP::finishNow() {
  mRemaining = 0.0f;
  fireCallback();
}

}  // namespace VEL
