#include "engine/animation/scripted_bot.h"

#include <memory>

#include "engine/animation/bot_timer.h"
#include "engine/platform/app_frame.h"
#include "engine/platform/member_callback.h"

VCBot::VCBot(float delay) : mDelay(delay) {
  mBots.add(
      std::make_unique<VCTimer>(delay, VEL::memberCallback<&VCBot::onDelayElapsed>, VEL::callbackData(this)));
}

VCBot::~VCBot() { mBots.clear(); }

int VCBot::handleMessage(int message, float, float, float, std::intptr_t) {
  switch (message) {
    case MSG_UPDATE:
      return (this->*mStep)();
    case MSG_FINISH:
      finish();
      return 0;
    default:
      return 0;
  }
}

void VCBot::setCompletion(Completion function, std::intptr_t userData) {
  mCompletion = function;
  mCompletionData = userData;
}

void VCBot::complete() const {
  if (mCompletion) mCompletion(mCompletionData);
}

void VCBot::onDelayElapsed() {
  mStep = &VCBot::runningStep;
  onStart();
}

int VCBot::waitingStep() {
  mBots.update();
  return 0;
}

int VCBot::runningStep() {
  mBots.update();
  return tick(gFrameDelta);
}
