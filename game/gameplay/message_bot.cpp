#include "game/gameplay/message_bot.h"

#include <utility>

gcBot_Message::gcBot_Message(float delay, std::string command, gcCommandTarget* target)
    : VCBot(delay), mCommand(std::move(command)), mTarget(target) {}

gcBot_Message::~gcBot_Message() { execute(); }

void gcBot_Message::onStart() { execute(); }

int gcBot_Message::tick(float) { return RESULT_FINISHED; }

void gcBot_Message::finish() {
  if (mExecuted) return;
  execute();
  complete();
}

void gcBot_Message::execute() {
  if (mExecuted) return;
  mExecuted = true;
  if (mTarget) mTarget->executeCommand(mCommand);
}
