#include "game/windows/tutorial_step_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "engine/gui/gui_image.h"
#include "tests/game/windows/tutorial_fixture.h"

namespace {

using namespace tutorial_test;

constexpr GEElement::Type kFill = GEElement::FILLED;
constexpr GEElement::Type kCross = GEElement::CROSSED;

// The first step waits as its finish says; the second only stands for "moved on".
class TutorialStepTest : public TutorialTest {
 protected:
  void useFirstStep(const std::string& body, const std::string& settings = errorSettings()) {
    putSteps(0, {{"1.xml", stepFile("S1", std::string(kErrorImage) + body, settings)},
                 {"2.xml", stepFile("S2", "")}});
    loadSteps();
    startTutorialLevel();
    ASSERT_EQ(shownStep(), "S1");
  }
  VEL::VC_GUI_IMAGE* errorImage() { return step("S1")->errorImage; }
  std::uint32_t errorColor() { return errorImage()->animation->color(); }
};

TEST_F(TutorialStepTest, CellsFinishTheStepOneMoveAtATimeAndAWrongMoveIsTakenBackWithAFlash) {
  // The two filled cells of the top row.
  useFirstStep(finishCells("0 0|2 0"));
  ASSERT_NE(errorImage(), nullptr);
  EXPECT_FALSE(errorImage()->visible);

  move(0, 0, 0, 0, kFill);
  EXPECT_TRUE(opened(0, 0));
  EXPECT_EQ(shownStep(), "S1");
  EXPECT_EQ(step("S1")->remainingCells, (std::vector<gcWindow_TutorialStep::Cell>{{2, 0}}));

  // Filling the empty middle cell is wrong: undone, and the image flashes out and back.
  move(1, 0, 1, 0, kFill);
  EXPECT_FALSE(opened(1, 0));
  EXPECT_TRUE(opened(0, 0));
  EXPECT_EQ(shownStep(), "S1");
  EXPECT_TRUE(errorImage()->visible);
  frames(2);
  EXPECT_LT(errorColor() >> 24, 0xFFu);
  frames(10);
  EXPECT_EQ(errorColor(), 0xFFFF0000u);

  // A right move over cells it does not wait for counts nothing.
  move(1, 1, 1, 1, kFill);
  EXPECT_EQ(shownStep(), "S1");
  move(2, 0, 2, 0, kFill);
  EXPECT_EQ(shownStep(), "S2");
}

TEST_F(TutorialStepTest, TheUndoOfAnErrorWaitsUntilTheMovesEventsHaveBeenDelivered) {
  useFirstStep(finishCells("0 0"));
  move(1, 0, 1, 0, kCross);
  ASSERT_EQ(game->gameplay.board().history().count(), 1);
  // A move's end delivered from outside the board's update: the step asks for the undo, but the
  // listeners after it still hear the move as it stood.
  struct Later : VEL::gListener {
    int movesHeard = -1;
    gcProcess* board = nullptr;
    void onWrong(const std::vector<gcElement*>*) { movesHeard = board->history().count(); }
  } later;
  later.board = &game->gameplay.board();
  later.listen<&Later::onWrong>(context->dispatcher, gcGameEvent::COMMAND_DONE_WRONG, &later);
  const std::vector<gcElement*> cells = {game->gameplay.board().cellAt(1, 0)};
  context->dispatcher.fireElements(gcGameEvent::COMMAND_DONE_WRONG, &cells);
  EXPECT_EQ(later.movesHeard, 1);
  EXPECT_EQ(game->gameplay.board().history().count(), 1);
  frames(1);
  EXPECT_EQ(game->gameplay.board().history().count(), 0);
}

TEST_F(TutorialStepTest, EachActionIsFinishedByItsEventAndAMoveMeanwhileIsTakenBack) {
  struct Case {
    const char* action;
    std::function<void(gcGame&, VCEventDispatcher&)> happen;
  };
  // The level's end last: the right move it lets stand opens a cell for good.
  const Case cases[] = {
      {"use_reset",
       [](gcGame& game, VCEventDispatcher&) {
         game.gameplay.board().startSelectionAt(0, 0, kFill, false);
         game.gameplay.board().resetSelection(false);
       }},
      {"use_hint", [](gcGame&, VCEventDispatcher& d) { d.fire(gcGameEvent::HINT_USED); }},
      {"use_store", [](gcGame&, VCEventDispatcher& d) { d.fire(gcGameEvent::SHOP_OPENED); }},
      {"close_store", [](gcGame&, VCEventDispatcher& d) { d.fire(gcGameEvent::SHOP_CLOSED); }},
      {"buy::refill_hint",
       [](gcGame& game, VCEventDispatcher&) { game.executeCommand("gameplay::buy::refill_hint"); }},
      {"level_did_complete", [](gcGame&, VCEventDispatcher& d) { d.fire(gcGameEvent::LEVEL_COMPLETED); }},
  };
  std::vector<std::pair<std::string, std::string>> files;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    files.push_back({std::to_string(i) + ".xml",
                     stepFile("S" + std::to_string(i),
                              std::string(kErrorImage) + finishAction(cases[i].action), errorSettings())});
  files.push_back({"9.xml", stepFile("End", "")});
  putSteps(0, files);
  loadSteps();
  startTutorialLevel();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.action);
    const std::string name = "S" + std::to_string(i);
    ASSERT_EQ(shownStep(), name);
    // Another action's event, and another item bought, leave the step where it is.
    if (std::string(c.action) != "use_hint") context->dispatcher.fire(gcGameEvent::HINT_USED);
    game->executeCommand("gameplay::buy::error");
    frames(2);
    EXPECT_EQ(shownStep(), name);
    // A right move is taken back with the flash, except while the step waits for the level's end;
    // a wrong one always is.
    move(0, 0, 0, 0, kFill);
    const bool waitsForTheEnd = std::string(c.action) == "level_did_complete";
    EXPECT_EQ(opened(0, 0), waitsForTheEnd);
    EXPECT_EQ(step(name)->errorImage->visible, !waitsForTheEnd);
    move(1, 0, 1, 0, kFill);
    EXPECT_FALSE(opened(1, 0));
    EXPECT_TRUE(step(name)->errorImage->visible);
    c.happen(*game, context->dispatcher);
    frames(2);
  }
  EXPECT_EQ(shownStep(), "End");
}

TEST_F(TutorialStepTest, WithoutAFinishMovesStandAndOnlyItsButtonMovesOn) {
  useFirstStep("", param("button_next", "3"));
  move(1, 0, 1, 0, kFill);
  move(0, 0, 2, 0, kFill);
  EXPECT_TRUE(opened(1, 0));
  EXPECT_TRUE(opened(2, 0));
  EXPECT_EQ(shownStep(), "S1");
  step("S1")->onCommand(4);
  frames(1);
  EXPECT_EQ(shownStep(), "S1");
  step("S1")->onCommand(3);
  frames(1);
  EXPECT_EQ(shownStep(), "S2");
}

TEST_F(TutorialStepTest, ADelayedMessageCountsRunningTimeOnlyAndHidingRunsTheEndMessagesAtOnce) {
  useFirstStep(startMessages(message("gameplay::add_money::7", 2.0f)) +
               endMessages(message("gameplay::add_money::100", 5.0f)));
  // gFrameDelta is 0.05 s: one second of running level time, then three paused seconds.
  frames(20);
  game->executeCommand("gameplay::pause");
  frames(60);
  EXPECT_EQ(money(), 0);
  game->executeCommand("gameplay::resume");
  frames(15);
  EXPECT_EQ(money(), 0);
  frames(10);
  EXPECT_EQ(money(), 7);
  sequencer.showNextStep();
  EXPECT_EQ(money(), 107);
}

TEST_F(TutorialStepTest, AStartMessageStillWaitingWhenTheStepHidesNeverRuns) {
  useFirstStep(startMessages(message("gameplay::add_money::7", 2.0f)));
  frames(20);
  sequencer.showNextStep();
  frames(60);
  EXPECT_EQ(money(), 0);
  // Shown again: its own start message runs once, two seconds later.
  sequencer.showStep("pack01.a", 0);
  frames(45);
  EXPECT_EQ(money(), 7);
  frames(60);
  EXPECT_EQ(money(), 7);
}

TEST_F(TutorialStepTest, TheStartButtonLeavesTheTutorialForTheFirstOrdinaryLevelBehindTheFade) {
  VCPack& tutorial = pack();
  VCPack& ordinary = addPack(VCPack::KIND_NORMAL);
  context->packManager.currentPack = &tutorial;
  useFirstStep("", param("button_start_game", "5"));
  step("S1")->onCommand(5);
  EXPECT_TRUE(isOpen("Fade_Transition"));
  frames(6);
  EXPECT_EQ(context->packManager.currentPack, &ordinary);
  EXPECT_EQ(ordinary.selectedLevel, ordinary.firstLevel());
  EXPECT_TRUE(game->gameplay.isActive());
  EXPECT_EQ(shownStep(), "");
  EXPECT_EQ(sequencer.currentTutorial(), "");
  EXPECT_FALSE(isOpen("Fade_Transition"));
}

}  // namespace
