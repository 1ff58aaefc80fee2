#include "engine/animation/tween_bot.h"

#include "engine/platform/app_frame.h"

namespace VEL {

VC_TWEEN_BASE::VC_TWEEN_BASE(const char* kind, float delay) : mDelay(delay) {
  name = kind;
  sortKey = SORT_KEY;
  drawGroup = 0;
}

void VC_TWEEN_BASE::setCallback(std::intptr_t data) {
  const auto* record = reinterpret_cast<const VS_CALLBACK*>(data);
  if (!record) return;
  mCallback.userData = record->userData;
  mCallback.name = record->name;
  mCallback.function = record->function;
}

void VC_TWEEN_BASE::fireCallback() const {
  if (mCallback.function) mCallback.function(mCallback.userData);
}

int VC_TWEEN_BASE::handleMessage(int message, float, float, float, std::intptr_t data) {
  switch (message) {
    case MSG_UPDATE:
      return stepDelay() ? 0 : tick();
    case MSG_SET_CALLBACK:
      setCallback(data);
      return 0;
    case MSG_FINISH:
      finishNow();
      return 0;
    default:
      return 0;
  }
}

bool VC_TWEEN_BASE::stepDelay() {
  if (!(mDelay > 0.0f)) return false;
  mDelay -= gFrameDelta;
  if (!(mDelay > 0.0f)) captureStart();
  return true;
}

}  // namespace VEL
