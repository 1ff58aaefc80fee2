#include "engine/gui/gui_fade_bots.h"

#include "engine/animation/bot_description.h"
#include "engine/animation/lerp_bot.h"
#include "engine/platform/member_callback.h"

VCBot_GuiFade::VCBot_GuiFade(VEL::VC_GUI_OBJECT* target, float time, float delay)
    : VCBot(delay), mTime(time), mTarget(target) {}

template <class Fade>
std::unique_ptr<Fade> VCBot_GuiFade::createFrom(const VCPropertyMap& description,
                                                VEL::VC_GUI_OBJECT* target) {
  return std::make_unique<Fade>(target, descriptionFloat(description, "time"),
                                descriptionFloat(description, "delay"));
}

void VCBot_GuiFade::addFade(float from, float to) {
  bots().add(std::make_unique<VCBot_LerpTick<float>>(
      from, to, mTime, 0.0f, VEL::memberCallback<&VEL::VC_GUI_OBJECT::setAlpha>, VEL::callbackData(mTarget)));
}

VCBot_GuiShow::VCBot_GuiShow(VEL::VC_GUI_OBJECT* target, float time, float delay)
    : VCBot_GuiFade(target, time, delay) {
  if (!mTarget) return;
  mTarget->setVisible(false);
  mTarget->setAlpha(0.0f);
}

std::unique_ptr<VCBot_GuiShow> VCBot_GuiShow::create(const VCPropertyMap& description,
                                                     VEL::VC_GUI_OBJECT* target) {
  return createFrom<VCBot_GuiShow>(description, target);
}

void VCBot_GuiShow::onStart() {
  if (!mTarget) return;
  mTarget->setVisible(true);
  mTarget->setAlpha(0.0f);
  addFade(0.0f, 1.0f);
}

int VCBot_GuiShow::tick(float) { return bots().empty() ? RESULT_FINISHED : 0; }

void VCBot_GuiShow::finish() {
  if (!mTarget) return;
  mTarget->setVisible(true);
  mTarget->setAlpha(1.0f);
}

VCBot_GuiHide::VCBot_GuiHide(VEL::VC_GUI_OBJECT* target, float time, float delay)
    : VCBot_GuiFade(target, time, delay) {}

std::unique_ptr<VCBot_GuiHide> VCBot_GuiHide::create(const VCPropertyMap& description,
                                                     VEL::VC_GUI_OBJECT* target) {
  return createFrom<VCBot_GuiHide>(description, target);
}

void VCBot_GuiHide::onStart() {
  if (!mTarget) return;
  if (mTime != 0.0f) {
    mTarget->setAlpha(1.0f);
    addFade(1.0f, 0.0f);
    return;
  }
  finish();
}

int VCBot_GuiHide::tick(float) {
  if (!bots().empty()) return 0;
  if (mTarget) mTarget->setVisible(false);
  return RESULT_FINISHED;
}

void VCBot_GuiHide::finish() {
  if (!mTarget) return;
  mTarget->setAlpha(0.0f);
  mTarget->setVisible(false);
}
