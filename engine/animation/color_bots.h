// Tweens of a packed ARGB colour: of a drawable's vertex colour, or of a plain colour word.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/animation/tween_bot.h"
#include "engine/platform/member_callback.h"

// What a colour tween reads and writes: an object that shows one packed colour, reached through two
// functions, so that any drawable (a mesh reads the colour of its first vertex and writes every
// vertex) plugs in without the tween knowing its type. Not owned.
struct VS_COLOR_TARGET {
  void* object = nullptr;
  std::uint32_t (*read)(const void* object) = nullptr;
  void (*write)(void* object, std::uint32_t argb) = nullptr;
};

// A target for anything with `std::uint32_t color() const` and `void setColor(std::uint32_t argb)`.
template <class T>
VS_COLOR_TARGET colorTarget(T* object) {
  VS_COLOR_TARGET target;
  target.object = VEL::methodObject<&T::setColor>(object);
  target.read = VEL::memberCallback<&T::color>;
  target.write = VEL::memberCallback<&T::setColor>;
  return target;
}
// A target for a plain colour word.
VS_COLOR_TARGET colorTarget(std::uint32_t* word);

namespace VEL {

// Fades the target's colour to the end colour over the duration, after the delay. The colour shown
// in a frame is the one of the time elapsed before that frame; the end colour is written at the
// update after the time has run out, which then answers RESULT_FINISHED.
class VC_BOT_COLOR : public VC_TWEEN_BASE {
 public:
  VC_BOT_COLOR(float duration, VS_COLOR_TARGET target, std::uint32_t endColor, float delay);
  static std::unique_ptr<VC_BOT_COLOR> create(float duration, VS_COLOR_TARGET target, std::uint32_t endColor,
                                              float delay);

 protected:
  int tick() override;
  void finishNow() override;
  void captureStart() override;

 private:
  void writeColor(std::uint32_t argb);

  float mDuration;
  VS_COLOR_TARGET mTarget;
  std::uint32_t mEndColor;
  std::uint32_t mStartColor = 0;
  int mDifference[4] = {};  // end byte - start byte, blue first
  float mElapsed = 0.0f;
  float mRemaining;
};

// The same tween on a plain colour word (a text style's colour).
class VC_BOT_COLOR_VS : public VC_BOT_COLOR {
 public:
  VC_BOT_COLOR_VS(float duration, std::uint32_t* target, std::uint32_t endColor, float delay);
};

}  // namespace VEL
