#include "engine/animation/scripted_bot.h"

#include <memory>

#include "engine/animation/bot_timer.h"
#include "engine/platform/app_frame.h"

VCBot::VCBot(float delay) : mDelay(delay) {
  mBots.add(std::make_unique<VCTimer>(delay, &VCBot::onDelayElapsed, reinterpret_cast<std::intptr_t>(this)));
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

int VCBot::onDelayElapsed(std::intptr_t bot) {
  auto* self = reinterpret_cast<VCBot*>(bot);
  self->mStep = &VCBot::runningStep;
  self->onStart();
  return 0;
}

int VCBot::waitingStep() {
  mBots.update();
  return 0;
}

int VCBot::runningStep() {
  mBots.update();
  return tick(gFrameDelta);
}
