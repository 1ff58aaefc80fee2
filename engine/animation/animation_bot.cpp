#include "engine/animation/animation_bot.h"

#include "engine/animation/bot_description.h"

VCBot_Animation::VCBot_Animation(VEL::G_ANIMATION* target, float delay) : VCBot(delay), mTarget(target) {}

std::unique_ptr<VCBot_Animation> VCBot_Animation::create(const VCPropertyMap& description,
                                                         VEL::G_ANIMATION* target) {
  return std::make_unique<VCBot_Animation>(target, descriptionFloat(description, "delay"));
}

void VCBot_Animation::onStart() {
  if (!mTarget) return;
  mTarget->playing = true;
  mTarget->direction = 1;
  mTarget->startDelay = 0.0f;
  mTarget->setFrame(mTarget->reverese ? 0 : mTarget->count - 1);
}

int VCBot_Animation::tick(float) {
  if (!mTarget) return RESULT_FINISHED;
  mTarget->update();
  return mTarget->playing ? 0 : RESULT_FINISHED;
}
