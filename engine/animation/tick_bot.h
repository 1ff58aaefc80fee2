// A scripted bot that only lets time pass and then calls its completion function.
#pragma once
#include "engine/animation/scripted_bot.h"

class VCBot_Tick : public VCBot {
 public:
  VCBot_Tick(float duration, float delay = 0.0f);

 protected:
  // Counts the time and completes once the duration is reached.
  int tick(float dt) override;
  // The next tick completes.
  void finish() override;

 private:
  float mDuration;
  float mElapsed = 0.0f;
};
