#include "engine/animation/command_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Journal {
  std::vector<std::string> events;
};

class FakeCommand : public VICommandBase {
 public:
  FakeCommand(Journal& journal, std::string label, bool executes, bool undoable)
      : journal_(journal), executes_(executes), undoable_(undoable) {
    name = std::move(label);
  }
  ~FakeCommand() override { journal_.events.push_back("delete " + name); }
  bool execute() override { return executes_; }
  void undo() override { journal_.events.push_back("undo " + name); }
  bool canUndo() override { return undoable_; }

 private:
  Journal& journal_;
  bool executes_;
  bool undoable_;
};

std::vector<std::string> names(const VCCommandHistory& history) {
  std::vector<std::string> out;
  for (const auto& command : history.commands()) out.push_back(command->name);
  return out;
}

TEST(CommandHistory, RefusedPushDeletesTheCommand) {
  Journal journal;
  VCCommandHistory history;
  EXPECT_FALSE(history.push(nullptr));
  EXPECT_FALSE(history.push(std::make_unique<FakeCommand>(journal, "refused", false, true)));
  EXPECT_EQ(history.count(), 0);
  EXPECT_EQ(journal.events, std::vector<std::string>{"delete refused"});
}

TEST(CommandHistory, UndoTakesTheNewestUndoableAndKeepsTheOthersInOrder) {
  Journal journal;
  VCCommandHistory history;
  // The delegate hears of the command undone, not of the newest one.
  struct Heard : VICommandHistoryDelegate {
    void onPushed(VICommandBase* command) override { journal->events.push_back("pushed " + command->name); }
    void onUndone(VICommandBase* command) override { journal->events.push_back("undone " + command->name); }
    Journal* journal = nullptr;
  } heard;
  heard.journal = &journal;
  history.delegate = &heard;
  ASSERT_TRUE(history.push(std::make_unique<FakeCommand>(journal, "old", true, false)));
  ASSERT_TRUE(history.push(std::make_unique<FakeCommand>(journal, "middle", true, true)));
  ASSERT_TRUE(history.push(std::make_unique<FakeCommand>(journal, "new", true, false)));
  journal.events.clear();
  EXPECT_TRUE(history.undo());
  EXPECT_EQ(journal.events, (std::vector<std::string>{"undo middle", "undone middle", "delete middle"}));
  EXPECT_EQ(names(history), (std::vector<std::string>{"old", "new"}));
  EXPECT_FALSE(history.undo());  // nothing undoable left: a no-op
  EXPECT_EQ(history.count(), 2);
  history.clear();
  EXPECT_EQ(history.count(), 0);
}

}  // namespace
