#include "engine/animation/animation_bot.h"

#include "engine/animation/bot_description.h"

VCBot_Animation::VCBot_Animation(VS_ANIMATION_TARGET target, float delay) : VCBot(delay), mTarget(target) {}

std::unique_ptr<VCBot_Animation> VCBot_Animation::create(const VCPropertyMap& description,
                                                         VS_ANIMATION_TARGET target) {
  return std::make_unique<VCBot_Animation>(target, descriptionFloat(description, "delay"));
}

void VCBot_Animation::onStart() {
  if (mTarget.start) mTarget.start(mTarget.object);
}

int VCBot_Animation::tick(float) {
  if (!mTarget.advance || !mTarget.advance(mTarget.object)) return RESULT_FINISHED;
  return 0;
}
