// A scripted bot that plays a sprite animation once and ends when the animation stops playing.
#pragma once
#include <memory>

#include "engine/animation/scripted_bot.h"
#include "engine/resources/property_map.h"

// What the bot drives: an animation reached through two functions, so that the bot does not depend
// on the sprite types. Not owned.
struct VS_ANIMATION_TARGET {
  void* object = nullptr;
  // Playing forward from its start frame, without a delay, that frame shown.
  void (*start)(void* object) = nullptr;
  // One update's advance; false once the animation has stopped playing.
  bool (*advance)(void* object) = nullptr;
};

// A target for a sprite animation: anything with the flags `playing` and `reverese`, `direction`,
// `startDelay`, `count`, `setFrame(int)` and `update()`. It starts on frame 0 when its reverese flag
// is set, else on its last frame.
template <class T>
VS_ANIMATION_TARGET animationTarget(T* animation) {
  VS_ANIMATION_TARGET target;
  if (!animation) return target;
  target.object = animation;
  target.start = [](void* object) {
    T* a = static_cast<T*>(object);
    a->playing = true;
    a->direction = 1;
    a->startDelay = 0.0f;
    a->setFrame(a->reverese ? 0 : a->count - 1);
  };
  target.advance = [](void* object) {
    T* a = static_cast<T*>(object);
    a->update();
    return static_cast<bool>(a->playing);
  };
  return target;
}

class VCBot_Animation : public VCBot {
 public:
  VCBot_Animation(VS_ANIMATION_TARGET target, float delay);
  // From a bot description: "delay".
  static std::unique_ptr<VCBot_Animation> create(const VCPropertyMap& description,
                                                 VS_ANIMATION_TARGET target);

 protected:
  void onStart() override;
  // Done once the animation no longer plays (at once without one).
  int tick(float dt) override;

 private:
  VS_ANIMATION_TARGET mTarget;
};
