// A countdown that calls a function once when its duration has passed; scripted bots wait their
// start delay with one.
#pragma once
#include <cstdint>

#include "engine/animation/base_object.h"

class VCTimer : public VEL::VC_BASE {
 public:
  using Function = int (*)(std::intptr_t userData);

  VCTimer(float duration, Function function, std::intptr_t userData);

  // Update: counts the frame time and, once the duration is reached, calls the function and
  // answers RESULT_FINISHED; an inactive timer answers 0 for ever. Finish: the timer fires at its
  // next update, whatever its duration.
  int handleMessage(int message, float a, float b, float c, std::intptr_t data) override;

  std::intptr_t userData;
  Function function;
  float duration;
  float elapsed = 0.0f;
  bool active = true;
};
