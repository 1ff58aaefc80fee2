/*
 * Checks how the sequencer picks step files by postfix, groups them by level and moves through
 * them. The fixture writes the files for two levels and loads them once; each test then starts the
 * first level and drives the sequencer through game commands or direct calls. Results are read
 * after a few frames, because windows open and close as the game updates. The steps' hint limits
 * and their stacking flag make message order and queueing visible from outside.
 */
#include "game/windows/tutorial_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/windows/tutorial_fixture.h"

namespace {

using namespace tutorial_test;

// The part that must equal the postfix runs from the underscore to the next dot or the end. So
// "step5_pc.old.xml" passes for "_pc", while "_pcx" and "_pc_big" do not. In "a_pc step6.xml" the
// underscore stands before the space and does not count, so that name is kept for all three
// postfixes.
TEST(TutorialPostfix, KeepsNamesWithoutUnderscoreAndThoseOfThePostfix) {
  const VS_STRING_QUEUE names = {"tut/a step1.xml",    "tut/a step2_pc.xml",    "tut/a step2_touch.xml",
                                 "tut/a step3_pc",     "tut/a step4_pcx.xml",   "tut/a step5_pc.old.xml",
                                 "tut/a_pc step6.xml", "tut/a step7_pc_big.xml"};
  struct Case {
    const char* postfix;
    VS_STRING_QUEUE kept;
  } cases[] = {
      {"_pc",
       {"tut/a step1.xml", "tut/a step2_pc.xml", "tut/a step3_pc", "tut/a step5_pc.old.xml",
        "tut/a_pc step6.xml"}},
      {"_touch", {"tut/a step1.xml", "tut/a step2_touch.xml", "tut/a_pc step6.xml"}},
      // The part from the "_" is never empty, so an empty postfix keeps only the plain names.
      {"", {"tut/a step1.xml", "tut/a_pc step6.xml"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("postfix \"") + c.postfix + "\"");
    EXPECT_EQ(gcTutorialManager::filterByPostfix(names, c.postfix), c.kept);
  }
}

// The first level gets three usable steps, the second one, and the third none. Files for another
// postfix and a window of another type are mixed in to be refused.
class TutorialManagerTest : public TutorialTest {
 protected:
  void SetUp() override {
    TutorialTest::SetUp();
    // The start message sets the hint limit to 5 and the end message sets it to 2, so the limit
    // tells which of them ran last.
    putSteps(0, {{"1.xml", stepFile("A1", startMessages(message("gameplay::max_hint::5")) +
                                              endMessages(message("gameplay::max_hint::2")))},
                 {"2_pc.xml", stepFile("A2", "")},
                 {"2_touch.xml", stepFile("A2_touch", "")},
                 {"3.xml", "<w _type=\"G_WINDOW_SIMPLE\" _name=\"NotAStep\"/>"},
                 {"4.xml", stepFile("A3", "", param("is_in_stack", "1"))}});
    putSteps(1, {{"1.xml", stepFile("B1", "")}});
    // Loading comes after both folders are filled, since it reads the steps of the levels as they
    // stand.
    loadSteps("_pc");
  }
};

TEST_F(TutorialManagerTest, LoadsTheStepsOfEveryTutorialLevelThroughThePostfixAndRefusesOtherWindows) {
  EXPECT_EQ(sequencer.steps("pack01.a"), (std::vector<std::string>{"A1", "A2", "A3"}));
  EXPECT_EQ(sequencer.steps("pack01.b"), std::vector<std::string>{"B1"});
  EXPECT_TRUE(sequencer.steps("pack01.c").empty());
  EXPECT_EQ(context->windowManager.getWindow("NotAStep"), nullptr);
  EXPECT_EQ(context->windowManager.getWindow("A2_touch"), nullptr);
  EXPECT_EQ(step("A1")->sequencer, &sequencer);
}

TEST_F(TutorialManagerTest, StepsFollowOneAnotherAndPastTheEndNoneShows) {
  startTutorialLevel();
  EXPECT_EQ(shownStep(), "A1");
  // The level's command moves on, as a step's message would send it.
  game->executeCommand("gameplay::tutorial::next_step");
  frames(2);
  EXPECT_EQ(shownStep(), "A2");
  EXPECT_FALSE(isOpen("A1"));
  game->executeCommand("gameplay::tutorial::next_step");
  frames(2);
  EXPECT_EQ(shownStep(), "A3");
  game->executeCommand("gameplay::tutorial::next_step");
  frames(2);
  EXPECT_EQ(shownStep(), "");
  // Running past the last step leaves no window, but the tutorial itself stays current; only
  // closing the level clears its name.
  EXPECT_EQ(sequencer.currentWindow(), nullptr);
  EXPECT_EQ(sequencer.currentTutorial(), "pack01.a");
  // A level without a tutorial only puts away a step left from before.
  sequencer.showStep("pack01.b", 0);
  frames(1);
  sequencer.showStep("pack01.c", 0);
  frames(2);
  EXPECT_EQ(shownStep(), "");
}

TEST_F(TutorialManagerTest, AStepWhoseWindowIsGoneIsPassedOver) {
  auto& windows = context->windowManager.allWindows;
  // Only the window is removed. The step list still names A2 at index 1, so the sequencer has to
  // go from index 0 to 2.
  windows.erase(std::find_if(windows.begin(), windows.end(), [](const auto& w) { return w->name == "A2"; }));
  startTutorialLevel();
  game->executeCommand("gameplay::tutorial::next_step");
  frames(2);
  EXPECT_EQ(shownStep(), "A3");
  EXPECT_EQ(sequencer.currentIndex(), 2);
}

TEST_F(TutorialManagerTest, ARestartShowsTheFirstStepAgainAndRestartsItsMessagesWhenItShows) {
  startTutorialLevel();
  EXPECT_EQ(game->gameplay.levelLimits().maxHints, 5);
  // The 9 is a marker. After the restart, 9 would mean no message ran and 2 that the end message
  // came last; 5 shows the start message ran after it.
  game->gameplay.levelLimits().maxHints = 9;
  // Step 0 already shows: its end messages run, then its start messages, and it stays open.
  game->executeCommand("gameplay::restart");
  frames(2);
  EXPECT_EQ(shownStep(), "A1");
  EXPECT_EQ(game->gameplay.levelLimits().maxHints, 5);
  // From a later step the first one comes back.
  game->executeCommand("gameplay::tutorial::next_step");
  frames(2);
  ASSERT_EQ(shownStep(), "A2");
  game->executeCommand("gameplay::restart");
  frames(2);
  EXPECT_EQ(shownStep(), "A1");
  EXPECT_FALSE(isOpen("A2"));
  // Closing the level puts the tutorial away.
  game->executeCommand("gameplay::close");
  frames(2);
  EXPECT_EQ(shownStep(), "");
  // Unlike running out of steps, closing the level also forgets which tutorial was current.
  EXPECT_EQ(sequencer.currentTutorial(), "");
}

TEST_F(TutorialManagerTest, AStackedStepWaitsInTheQueueBehindAnotherQueuedWindow) {
  startTutorialLevel();
  // Options has to be on screen before the stacked step is requested, so that the step finds the
  // queue occupied.
  context->windowManager.queueWindow("Options");
  frames(1);
  // Index 2 is A3, the one step marked as stacked.
  sequencer.showStep("pack01.a", 2);
  frames(2);
  EXPECT_TRUE(isOpen("Options"));
  EXPECT_FALSE(isOpen("A3"));
  context->windowManager.getWindow("Options")->hide(false);
  frames(4);
  EXPECT_EQ(shownStep(), "A3");
  // Waiting again when a restart leaves it behind: it never turns up later.
  game->executeCommand("gameplay::restart");
  frames(2);
  context->windowManager.queueWindow("Options");
  sequencer.showStep("pack01.a", 2);
  frames(2);
  ASSERT_FALSE(isOpen("A3"));
  game->executeCommand("gameplay::restart");
  frames(2);
  // Closing Options frees the queue. If the restart had left A3 waiting there, it would open
  // within the next frames.
  context->windowManager.getWindow("Options")->hide(false);
  frames(4);
  EXPECT_EQ(shownStep(), "A1");
  EXPECT_FALSE(isOpen("A3"));
}

}  // namespace
