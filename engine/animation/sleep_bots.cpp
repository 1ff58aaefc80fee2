#include "engine/animation/sleep_bots.h"

namespace VEL {

VC_BOT_SLEEP::VC_BOT_SLEEP(float time, const VS_CALLBACK* callback)
    : VC_TWEEN_BASE("bot_sleep"), mRemaining(time) {
  setCallback(reinterpret_cast<std::intptr_t>(callback));
}

int VC_BOT_SLEEP::handleMessage(int message, float, float, float, std::intptr_t data) {
  switch (message) {
    case MSG_UPDATE:
      mRemaining -= gFrameDelta;
      if (mRemaining > 0.0f) return 0;
      mRemaining = 0.0f;
      fireCallback();
      return RESULT_FINISHED;
    case MSG_SET_CALLBACK:
      setCallback(data);
      return 0;
    case MSG_FINISH:
      mRemaining = 0.0f;
      fireCallback();
      return 0;
    default:
      return 0;
  }
}

}  // namespace VEL
