#include "game/gameplay/level_timer.h"

#include "engine/animation/tick_bot.h"

std::unique_ptr<VEL::VC_BASE> newLevelTimer(float seconds, int (*function)(std::intptr_t), std::intptr_t data) {
  auto timer = std::make_unique<VCBot_Tick>(seconds);
  timer->setCompletion(function, data);
  return timer;
}
