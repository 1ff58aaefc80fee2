#include "game/gameplay/level_timer.h"

#include "engine/animation/tick_bot.h"

VEL::VC_BASE* newLevelTimer(float seconds, int (*function)(std::intptr_t), std::intptr_t data) {
  auto* timer = new VCBot_Tick(seconds);
  timer->setCompletion(function, data);
  return timer;
}
