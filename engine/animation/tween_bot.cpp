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

bool VC_TWEEN_BASE::stepDelay() {
  if (!(mDelay > 0.0f)) return false;
  mDelay -= gFrameDelta;
  if (!(mDelay > 0.0f)) captureStart();
  return true;
}

}  // namespace VEL
