// The base of the engine's and the game's longer-running behaviours: a start delay, a start, then
// one tick per frame until the bot reports that it is finished, with its own list of sub-bots.
#pragma once
#include <cstdint>

#include "engine/animation/base_object.h"
#include "engine/animation/bot_list.h"

// The start delay is a VCTimer in the bot's own list. Until it fires, an update only runs that list;
// afterwards an update runs the list and then tick, so the first tick comes one update after the
// start. Keeps the base sort key, so bots and sub-bots run in the order they were added.
class VCBot : public VEL::VC_BASE {
 public:
  using Completion = int (*)(std::intptr_t userData);

  explicit VCBot(float delay);
  // Deletes the sub-bots still in the list.
  ~VCBot() override;
  VCBot(const VCBot&) = delete;
  VCBot& operator=(const VCBot&) = delete;

  // Update: the current step's answer (RESULT_FINISHED when done). Finish: the kind's finish, 0.
  int handleMessage(int message, float a, float b, float c, std::intptr_t data) override;

  // Called as function(user data) when the bot finishes, where its kind says so.
  void setCompletion(Completion function, std::intptr_t userData);

  bool started() const { return mStep == &VCBot::runningStep; }
  float delay() const { return mDelay; }
  // The sub-bots, owned; they run from the bot's creation on, also during its start delay.
  VCBotList& bots() { return mBots; }

 protected:
  // Once, when the start delay has passed; sub-bots added here run in that same update.
  virtual void onStart() {}
  // Once per update after the start: 0 while running, RESULT_FINISHED when done.
  virtual int tick(float dt) = 0;
  // Message 45: moves the bot towards its end.
  virtual void finish() {}

  // Calls the completion function when there is one.
  void complete() const;

 private:
  void onDelayElapsed();
  int waitingStep();
  int runningStep();

  Completion mCompletion = nullptr;
  std::intptr_t mCompletionData = 0;
  VCBotList mBots;
  int (VCBot::*mStep)() = &VCBot::waitingStep;
  float mDelay;
};
