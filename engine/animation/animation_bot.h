// A scripted bot that plays a sprite animation once and ends when the animation stops playing.
#pragma once
#include <memory>

#include "engine/animation/scripted_bot.h"
#include "engine/render/animation.h"
#include "engine/resources/property_map.h"

class VCBot_Animation : public VCBot {
 public:
  VCBot_Animation(VEL::G_ANIMATION* target, float delay);
  // From a bot description: "delay".
  static std::unique_ptr<VCBot_Animation> create(const VCPropertyMap& description, VEL::G_ANIMATION* target);

 protected:
  // Playing forward without a delay, from frame 0 when the animation's reverese flag is set, else
  // from its last frame, that frame shown.
  void onStart() override;
  // One advance of the animation; done once it no longer plays (at once without one).
  int tick(float dt) override;

 private:
  VEL::G_ANIMATION* mTarget;  // not owned
};
