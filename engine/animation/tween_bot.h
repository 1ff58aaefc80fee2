// What every tween bot shares: its kind as its name, its place at the front of a bot list, a copied
// completion callback and a start delay that counts down before anything changes.
#pragma once
#include <cstdint>

#include "engine/animation/base_object.h"
#include "engine/platform/callback.h"

namespace VEL {

class VC_TWEEN_BASE : public VC_BASE {
 public:
  // Sort key of the built-in bots (bit pattern 0x7f7fc99e), so that they run first.
  static constexpr float SORT_KEY = 3.4e38f;

  // The copied completion record: user data, name and function.
  const VS_CALLBACK& callback() const { return mCallback; }

  // Update: the delay phase, then tick(). Set callback (38): setCallback. Finish (45): finishNow,
  // result 0. Everything else: 0.
  int handleMessage(int message, float a, float b, float c, std::intptr_t data) override;

 protected:
  // A built-in bot named after its kind, sorted to the front and never drawn.
  explicit VC_TWEEN_BASE(const char* kind, float delay = 0.0f);
  // A bot that keeps the base defaults.
  VC_TWEEN_BASE() = default;

  // Message 38: copies the record that data points to; null leaves the callback as it was.
  void setCallback(std::intptr_t data);
  // function(user data) when there is a function.
  void fireCallback() const;

  // Counts the delay down by the frame time. True while the update belongs to the delay phase; the
  // update at which the delay runs out captures the start state (captureStart) and is still one.
  bool stepDelay();
  // Reads the start state from the target; called at construction when there is no delay.
  virtual void captureStart() {}
  // One update after the delay phase: 0 while running, RESULT_FINISHED when done.
  virtual int tick() = 0;
  // Message 45; the kinds that do not handle it leave it empty.
  virtual void finishNow() {}

  float mDelay = 0.0f;
  VS_CALLBACK mCallback;
};

}  // namespace VEL
