#include "game/gameplay/message_bot.h"

#include <gtest/gtest.h>

#include <functional>

#include "board_fixture.h"
#include "engine/animation/bot_list.h"

namespace {

struct Commands : gcCommandTarget {
  std::vector<std::string> run;
  void executeCommand(const std::string& command) override { run.push_back(command); }
};

TEST(MessageBot, RunsItsCommandExactlyOnceHoweverItEnds) {
  using Step = std::function<void(VCBotList&)>;
  const Step update = [](VCBotList& list) { list.update(); };
  const Step finish = [](VCBotList& list) { list.broadcast(VEL::VC_BASE::MSG_FINISH, 0, 0, 0, 0, 0); };
  const Step clear = [](VCBotList& list) { list.clear(); };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::size_t runAfterFirstStep;
  } cases[] = {
      {"its time", {update, update, update, update}, 0},
      {"cut short", {finish, update, update, update, update, clear}, 1},
      {"cut short after its time", {update, update, finish, update}, 0},
      {"list cleared", {clear}, 1},
      {"cut short and cleared", {finish, clear}, 1},
  };
  gameplay_test::setFrame(0.5f);
  for (const Case& c : cases) {
    Commands commands;
    VCBotList list;
    list.add(new gcBot_Message(1.0f, "gameplay::process::undo", &commands));
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      c.steps[i](list);
      if (i == 0) {
        EXPECT_EQ(commands.run.size(), c.runAfterFirstStep) << c.name;
      }
    }
    list.clear();
    EXPECT_EQ(commands.run, std::vector<std::string>{"gameplay::process::undo"}) << c.name;
  }
}

TEST(MessageBot, RunsAtItsTimeAndLeavesItsList) {
  Commands commands;
  VCBotList list;
  auto* bot = new gcBot_Message(1.0f, "a", &commands);
  list.add(bot);
  gameplay_test::setFrame(0.5f);
  list.update();
  EXPECT_TRUE(commands.run.empty());
  list.update();  // the delay has passed
  EXPECT_EQ(commands.run.size(), 1u);
  EXPECT_EQ(list.size(), 1u);
  list.update();
  EXPECT_TRUE(list.empty()) << "deleted right after";
  EXPECT_EQ(commands.run.size(), 1u);

  list.add(new gcBot_Message(0.0f, "no target", nullptr));
  list.update();
  list.update();
  EXPECT_TRUE(list.empty());
}

}  // namespace
