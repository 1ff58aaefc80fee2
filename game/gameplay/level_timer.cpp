#include "game/gameplay/level_timer.h"

#include "engine/animation/sleep_bots.h"

VEL::VC_BASE* newLevelTimer(float seconds, int (*function)(std::intptr_t), std::intptr_t data) {
  VS_CALLBACK completion;
  completion.userData = data;
  completion.function = function;
  return new VEL::VC_BOT_SLEEP(seconds, &completion);
}
