// Steps of the bot tests: one update at a given frame time, a finish, and a counting completion
// function.
#pragma once
#include <cstdint>

#include "engine/animation/base_object.h"
#include "engine/platform/app_frame.h"

inline int updateBot(VEL::VC_BASE& bot, float dt) {
  gFrameDelta = dt;
  return bot.handleMessage(VEL::VC_BASE::MSG_UPDATE, 0, 0, 0, 0);
}

inline int finishBot(VEL::VC_BASE& bot) { return bot.handleMessage(VEL::VC_BASE::MSG_FINISH, 0, 0, 0, 0); }

inline int countCall(std::intptr_t counter) {
  ++*reinterpret_cast<int*>(counter);
  return 0;
}

inline std::intptr_t counterData(int* counter) { return reinterpret_cast<std::intptr_t>(counter); }
