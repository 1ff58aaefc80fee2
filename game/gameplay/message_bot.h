// A command string run after a delay, as the tutorial's steps use it, and the receiver of such
// commands (the game's command router).
#pragma once
#include <string>

#include "engine/animation/scripted_bot.h"

class gcCommandTarget {
 public:
  virtual ~gcCommandTarget() = default;
  virtual void executeCommand(const std::string& command) = 0;
};

// Runs its command exactly once: when its delay has passed, when it is cut short by message 45,
// or, failing both, when it is deleted (a bot list that is cleared deletes without message 45).
class gcBot_Message : public VCBot {
 public:
  // The target is not owned and must outlive the bot; null runs nothing.
  gcBot_Message(float delay, std::string command, gcCommandTarget* target);
  ~gcBot_Message() override;

  const std::string& command() const { return mCommand; }
  bool executed() const { return mExecuted; }
  // Forgets the command: from now on nothing runs it, not even the bot's deletion.
  void drop() { mExecuted = true; }

 protected:
  void onStart() override;
  int tick(float dt) override;
  // The command now, then the completion.
  void finish() override;

 private:
  void execute();

  std::string mCommand;
  gcCommandTarget* mTarget;
  bool mExecuted = false;
};
