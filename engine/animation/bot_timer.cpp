#include "engine/animation/bot_timer.h"

#include "engine/platform/app_frame.h"

VCTimer::VCTimer(float duration, Function function, std::intptr_t userData)
    : userData(userData), function(function), duration(duration) {}

int VCTimer::handleMessage(int message, float, float, float, std::intptr_t) {
  switch (message) {
    case MSG_UPDATE:
      if (!active) return 0;
      elapsed += gFrameDelta;
      if (elapsed < duration) return 0;
      if (function) function(userData);
      active = false;
      elapsed = 0.0f;
      return RESULT_FINISHED;
    case MSG_FINISH:
      elapsed = duration;
      return 0;
    default:
      return 0;
  }
}
