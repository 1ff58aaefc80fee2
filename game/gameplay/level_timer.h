// The one-shot countdown the level uses for delayed opens and end-of-level actions: a bot that
// calls function(data) once its seconds have passed in a bot list or bot sequence.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/animation/base_object.h"

std::unique_ptr<VEL::VC_BASE> newLevelTimer(float seconds, int (*function)(std::intptr_t), std::intptr_t data);
