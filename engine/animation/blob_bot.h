// A jelly-like scale: the target grows from a start to an end scale, then wobbles around the end
// scale with a damped sine until the duration has passed.
#pragma once
#include "engine/animation/scripted_bot.h"
#include "engine/platform/maths.h"

class VCBot_Blob : public VCBot {
 public:
  // Puts the target's x and y scale on the start scale at once (z on 1).
  VCBot_Blob(float duration, float amplitude, VS_TRANSFORM3* target, float frequency, float decay,
             float startScale, float endScale, float delay);

  bool looping = false;  // starts over instead of finishing

 protected:
  int tick(float dt) override;
  // Unless looping: the end of the duration and the end scale.
  void finish() override;

 private:
  void setScale(float scale);

  VS_TRANSFORM3* mTarget;  // not owned
  float mDuration;
  float mElapsed = 0.0f;
  float mFrequency;
  float mAmplitude;
  float mDecay;
  float mStartScale;
  float mEndScale;
  bool mGrown = false;
};
