#include "engine/animation/blob_bot.h"

#include <algorithm>
#include <cmath>

namespace {

// The damping divides the wobble; a strongly negative decay would shrink it towards 0 and blow the
// scale up, so it is held here, which bounds the wobble at a thousand times its amplitude.
constexpr float kSmallestDamping = 0.001f;

}  // namespace

VCBot_Blob::VCBot_Blob(float duration, float amplitude, VS_TRANSFORM3* target, float frequency, float decay,
                       float startScale, float endScale, float delay)
    : VCBot(delay),
      mTarget(target),
      mDuration(duration),
      mFrequency(frequency),
      mAmplitude(amplitude),
      mDecay(decay),
      mStartScale(startScale),
      mEndScale(endScale) {
  name = "VCBot_Blob";
  setScale(startScale);
}

void VCBot_Blob::setScale(float scale) {
  if (!mTarget) return;
  mTarget->scale.x = scale;
  mTarget->scale.y = scale;
  mTarget->scale.z = 1.0f;
}

int VCBot_Blob::tick(float dt) {
  if (mElapsed > mDuration) {
    if (!looping) {
      complete();
      return RESULT_FINISHED;
    }
    mElapsed = 0.0f;
    mGrown = false;
    setScale(mStartScale);
    return 0;
  }
  // A duration of 0 has no time to spread over: it is at its end at once.
  const float u = mDuration > 0.0f ? mElapsed / mDuration : 1.0f;
  float scale;
  if (!mGrown) {
    scale = (mEndScale - mStartScale) * u * mFrequency + mStartScale;
    if (scale >= mEndScale) mGrown = true;
  } else {
    const float damping = std::max(std::exp(kTwoPi * mDecay * u), kSmallestDamping);
    scale = std::sin(kTwoPi * mFrequency * u) * mAmplitude / damping + mEndScale;
  }
  setScale(scale);
  mElapsed += dt;
  return 0;
}

void VCBot_Blob::finish() {
  if (looping) return;
  mElapsed = mDuration;
  setScale(mEndScale);
}
