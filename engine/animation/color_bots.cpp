#include "engine/animation/color_bots.h"

#include "engine/platform/app_frame.h"

VS_COLOR_TARGET colorTarget(std::uint32_t* word) {
  VS_COLOR_TARGET target;
  target.object = word;
  target.read = [](const void* o) { return *static_cast<const std::uint32_t*>(o); };
  target.write = [](void* o, std::uint32_t argb) { *static_cast<std::uint32_t*>(o) = argb; };
  return target;
}

namespace VEL {

VC_BOT_COLOR::VC_BOT_COLOR(float duration, VS_COLOR_TARGET target, std::uint32_t endColor, float delay)
    : VC_TWEEN_BASE("bot_color", delay),
      mDuration(duration),
      mTarget(target),
      mEndColor(endColor),
      mRemaining(duration) {
  if (!(mDelay > 0.0f)) captureStart();
}

std::unique_ptr<VC_BOT_COLOR> VC_BOT_COLOR::create(float duration, VS_COLOR_TARGET target,
                                                   std::uint32_t endColor, float delay) {
  return std::make_unique<VC_BOT_COLOR>(duration, target, endColor, delay);
}

void VC_BOT_COLOR::captureStart() {
  mStartColor = mTarget.read ? mTarget.read(mTarget.object) : 0;
  for (int channel = 0; channel < 4; ++channel) {
    const int shift = channel * 8;
    mDifference[channel] =
        static_cast<int>((mEndColor >> shift) & 0xFFu) - static_cast<int>((mStartColor >> shift) & 0xFFu);
  }
}

void VC_BOT_COLOR::writeColor(std::uint32_t argb) {
  if (mTarget.write) mTarget.write(mTarget.object, argb);
}

int VC_BOT_COLOR::tick() {
  if (!(mRemaining > 0.0f)) {
    finishNow();
    return RESULT_FINISHED;
  }
  // Only reached with time left, so the duration is above 0.
  std::uint32_t argb = 0;
  for (int channel = 0; channel < 4; ++channel) {
    const int shift = channel * 8;
    const float start = static_cast<float>((mStartColor >> shift) & 0xFFu);
    const int value =
        static_cast<int>(static_cast<float>(mDifference[channel]) * mElapsed / mDuration + start);
    argb |= (static_cast<std::uint32_t>(value) & 0xFFu) << shift;
  }
  writeColor(argb);
  mElapsed += gFrameDelta;
  mRemaining -= gFrameDelta;
  return 0;
}

void VC_BOT_COLOR::finishNow() {
  mRemaining = 0.0f;
  writeColor(mEndColor);
  fireCallback();
}

VC_BOT_COLOR_VS::VC_BOT_COLOR_VS(float duration, std::uint32_t* target, std::uint32_t endColor, float delay)
    : VC_BOT_COLOR(duration, colorTarget(target), endColor, delay) {}

}  // namespace VEL
