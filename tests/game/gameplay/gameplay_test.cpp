// The level controller: loading and closing levels, pointer input, pause and the commands.
#include "game/gameplay/gameplay.h"

#include <gtest/gtest.h>

#include <functional>

#include "level_fixture.h"

namespace {

using gameplay_test::LevelEvents;
using gameplay_test::LevelFixture;

// Controls whose input tool the test switches; they record the commands and hint counts.
class FakeControls : public gcLevelControls {
 public:
  // True makes button 1 fill and button 2 cross; false swaps the two. It starts as true, so a test
  // that never touches it plays with the fill tool.
  bool checkMode = true;
  std::vector<std::string> commands;
  // Starts at -1 so that a count of 0 sent by the level can be told from no call at all.
  int hints = -1;
  // Not owned; kept so a test can compare it with the level that registered itself.
  gcControl_Delegate* delegate = nullptr;

  void activateAll() override {}
  void deactivateAll() override {}
  int update() override { return 0; }
  int onPointerDown(int) override { return 0; }
  int onPointerUp(int) override { return 0; }
  void onPointerMove() override {}
  void draw() override {}
  bool isCheckModeOn() override { return checkMode; }
  void setHintCount(int count) override { hints = count; }
  void addDelegate(gcControl_Delegate* added) override { delegate = added; }
  void command(const VS_STRING_QUEUE& tokens) override {
    std::string text;
    // Joins the tokens back into command text: hint, visible, true becomes hint::visible::true.
    // The separator is left out while the text is still empty, so the first token gets none in
    // front.
    for (const std::string& token : tokens) text += (text.empty() ? "" : "::") + token;
    commands.push_back(text);
  }
};

TEST(Gameplay, ALevelStartsOnlyWithAPlayerAndFromAWholeFile) {
  LevelFixture f;
  f.host.player = false;
  // Listens before the refused load, so the empty list shows that the refusal raised no loaded
  // event.
  LevelEvents events(f.dispatcher);
  EXPECT_FALSE(f.load({"#."}));
  EXPECT_TRUE(events.entries.empty());
  EXPECT_FALSE(f.level->isActive());

  f.host.player = true;
  ASSERT_TRUE(f.load({"#.", ".#"}));
  EXPECT_EQ(events.entries, std::vector<std::string>{"loaded"});
  EXPECT_EQ(f.host.playCount, 1);
  EXPECT_EQ(f.level->levelLimits().allowedErrors, 3) << "the player's \"error\" item";
  EXPECT_EQ(f.level->background().fileName, "background.png");

  // A file whose cells do not fill its grid fails and leaves nothing of either level behind.
  pugi::xml_document broken;
  // The settings are complete and the 2 by 2 grid needs four cells, but the list holds three, so
  // the cell count is what makes the load fail.
  broken.load_string(
      "<level><settings elSize=\"40 40\" grid=\"2 2\" block=\"5 5\" shiftBlock=\"0 0\" position=\"0 0\" "
      "bonuses=\"0\"><block/><selection_yes/><selection_no/></settings>"
      "<gElements><e type=\"100\"/><e/><e/></gElements></level>");
  // The level loaded above is still running here. The failed load must therefore have closed it
  // too, which the empty path, cell list and history confirm.
  EXPECT_FALSE(f.level->loadLevelDocument("broken.xml", broken.first_child()));
  EXPECT_FALSE(f.level->isActive());
  EXPECT_TRUE(f.level->levelPath().empty());
  EXPECT_TRUE(f.board().cells(gcProcess::LIST_ALL).empty());
  EXPECT_EQ(f.board().history().count(), 0);
  EXPECT_TRUE(f.host.called("closeTutorial"));
}

TEST(Gameplay, RestartLoadsTheSameLevelAfresh) {
  LevelFixture f;
  ASSERT_TRUE(f.level->loadLevel("small_level.xml"));
  // Column 1 of the top row is an empty cell, so filling it gives one error, one opened cell and
  // one move in the history for the restart to wipe.
  f.drag({1, 0}, {1, 0});
  ASSERT_EQ(f.level->result().errors, 1);
  f.level->executeCommandText("restart");
  EXPECT_TRUE(f.level->isActive());
  EXPECT_EQ(f.level->levelPath(), "small_level.xml");
  EXPECT_EQ(f.level->result().errors, 0);
  EXPECT_FALSE(f.cell(1, 0)->opened);
  EXPECT_EQ(f.board().history().count(), 0) << "no undo reaches the moves before the restart";
  // The first load counted one play and the restart counts another.
  EXPECT_EQ(f.host.playCount, 2);
  EXPECT_TRUE(f.host.called("restartTutorial"));

  // Without a level a restart has nothing to load.
  EXPECT_TRUE(f.level->close());
  // Called directly this time instead of by command. The close before it returned true because
  // there was a level to close; the one after returns false, so the restart brought nothing back.
  f.level->restart();
  EXPECT_FALSE(f.level->isActive());
  EXPECT_FALSE(f.level->close());
}

// Acts on the level from inside one of the level's own events, as a tutorial step's start
// messages do from its listeners; once only.
class ActOnEvent : public VEL::gListener {
 public:
  enum Trigger { CELL_OPENED, SELECTION_STARTING, HINT_STARTED, LEVEL_FINISHING, LEVEL_COMPLETED };
  // Subscribes to the events of one trigger. The cell trigger takes both the right and the wrong
  // opening, so it fires on the first cell whatever the picture holds there.
  ActOnEvent(VCEventDispatcher& dispatcher, Trigger trigger, std::function<void()> action)
      : mAction(std::move(action)) {
    switch (trigger) {
      case CELL_OPENED:
        listen<&ActOnEvent::onCell>(dispatcher, gcGameEvent::CELL_OPENED_RIGHT, this);
        listen<&ActOnEvent::onCell>(dispatcher, gcGameEvent::CELL_OPENED_WRONG, this);
        break;
      case SELECTION_STARTING:
        listen<&ActOnEvent::onCellMark>(dispatcher, gcGameEvent::SELECTION_STARTING, this);
        break;
      case HINT_STARTED:
        listen<&ActOnEvent::act>(dispatcher, gcGameEvent::HINT_STARTED, this);
        break;
      case LEVEL_FINISHING:
        listen<&ActOnEvent::act>(dispatcher, gcGameEvent::LEVEL_FINISHING, this);
        break;
      case LEVEL_COMPLETED:
        listen<&ActOnEvent::act>(dispatcher, gcGameEvent::LEVEL_COMPLETED, this);
        break;
    }
  }
  // Tests check this, because an event that never came would otherwise look like an action that
  // did no harm.
  bool acted = false;

 private:
  // The events carry different arguments, so these two drop theirs and share act(), which the
  // events without arguments call directly.
  void onCell(gcElement*) { act(); }
  void onCellMark(gcElement*, GEElement::Type) { act(); }
  void act() {
    if (acted) return;
    // Set before the action runs: an event raised from inside the action then stops at the check
    // above instead of running the action again.
    acted = true;
    mAction();
  }
  // Holds lambdas that refer to the test's fixture by reference, so a listener must not be used
  // after its fixture is gone. The tests declare it after the fixture, which destroys it first.
  std::function<void()> mAction;
};

// Four ways to end a level are asked for from inside the board's own update. Each must take
// effect, yet only after that update is done with the cells it is walking through.
TEST(Gameplay, WhatEndsTheLevelFromACellListenerWaitsUntilTheBoardUpdateReturned) {
  const struct {
    const char* name;
    std::function<void(gcGameplay&)> action;
    // True for the two actions that load a level again, false for the two that leave none.
    bool activeAfter;
  } cases[] = {
      {"restart", [](gcGameplay& level) { level.executeCommandText("restart"); }, true},
      {"close", [](gcGameplay& level) { level.executeCommandText("close"); }, false},
      {"stop", [](gcGameplay& level) { level.stop(); }, false},
      {"new load", [](gcGameplay& level) { EXPECT_TRUE(level.loadLevel("small_level.xml")); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelFixture f;
    ASSERT_TRUE(f.level->loadLevel("small_level.xml"));
    // The level ends while its resources are active; the call at the bottom of the loop is the
    // counterpart.
    f.level->activateResources();
    ActOnEvent listener(f.dispatcher, ActOnEvent::CELL_OPENED, [&] { c.action(*f.level); });
    // Three cells without a step delay: they all open in one board update, the first one's event
    // asks for the end while the other two are still to come.
    f.drag({0, 0}, {2, 0});
    EXPECT_TRUE(listener.acted);
    EXPECT_EQ(f.level->isActive(), c.activeAfter);
    EXPECT_EQ(f.board().history().count(), 0);
    EXPECT_EQ(f.level->result().errors, 0);
    // After a close or a stop this list is empty and the loop checks nothing, so the size check
    // below is what covers those cases.
    for (gcElement* cell : f.board().cells(gcProcess::LIST_ALL)) EXPECT_FALSE(cell->opened);
    // The small level is 3 by 3, so a fresh one has nine cells.
    EXPECT_EQ(f.board().cells(gcProcess::LIST_ALL).size(), c.activeAfter ? 9u : 0u);
    EXPECT_EQ(f.host.playCount, c.activeAfter ? 2 : 1);
    // The level that follows plays on.
    if (c.activeAfter) {
      // The listener has already acted and stays quiet now, so this move runs through without
      // another request.
      f.drag({0, 0}, {0, 0});
      EXPECT_TRUE(f.cell(0, 0)->opened);
    }
    f.level->deactivateResources();
  }
}

TEST(Gameplay, ARestartAskedForByAnEventOfTheLevelWaitsUntilTheEventWasHandled) {
  const struct {
    const char* name;
    ActOnEvent::Trigger trigger;
    std::function<void(LevelFixture&)> provoke;
  } cases[] = {
      {"press", ActOnEvent::SELECTION_STARTING,
       [](LevelFixture& f) {
         f.drag({1, 1}, {1, 1});
       }},
      {"hint", ActOnEvent::HINT_STARTED, [](LevelFixture& f) { f.level->startHint(); }},
      {"win", ActOnEvent::LEVEL_FINISHING,
       [](LevelFixture& f) {
         // These five cells are the filled ones of the small level. Opening the last completes the
         // picture, and the finishing event is raised during that move.
         for (gcCellPos at : {gcCellPos{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}) f.drag(at, at);
       }},
      {"finish", ActOnEvent::LEVEL_COMPLETED,
       [](LevelFixture& f) {
         for (gcCellPos at : {gcCellPos{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}) f.drag(at, at);
         // The completed event comes some time after the last cell, so frames have to pass: 40 of
         // 0.1 s make four seconds.
         f.run(40);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelFixture f;
    // Without a hint in hand the hint case would have nothing to start.
    f.host.items["hint_start"] = 1;
    ASSERT_TRUE(f.level->loadLevel("small_level.xml"));
    ActOnEvent listener(f.dispatcher, c.trigger, [&] { f.level->executeCommandText("restart"); });
    c.provoke(f);
    ASSERT_TRUE(listener.acted);
    // Four more seconds give a leftover flight, pending cell or end timer of the old level the
    // time to show itself in the new one.
    f.run(40);
    // A fresh level: nothing of the old one's move, flight or end reaches it.
    EXPECT_TRUE(f.level->isActive());
    EXPECT_EQ(f.host.playCount, 2);
    EXPECT_FALSE(f.level->isEnding());
    EXPECT_FALSE(f.level->isInputHeld());
    EXPECT_EQ(f.level->hintFlightCount(), 0u);
    EXPECT_FALSE(f.board().isSelectionActive());
    for (gcElement* cell : f.board().cells(gcProcess::LIST_ALL)) EXPECT_FALSE(cell->opened);
    EXPECT_TRUE(f.level->levelBots().empty());
  }
}

TEST(Gameplay, ButtonsChooseTheMarkByTheInputTool) {
  LevelFixture f;
  auto controls = std::make_unique<FakeControls>();
  // The level takes ownership in the next call; this plain pointer stays usable as long as the
  // level keeps the controls.
  FakeControls* tool = controls.get();
  f.level->setControls(std::move(controls));
  EXPECT_EQ(tool->delegate, f.level.get());
  // Check mode fills with button 1 and crosses with button 2, and the reverse when it is off.
  // Button 4 fills in both modes.
  const struct {
    bool check;
    int button;
    GEElement::Type mark;
  } cases[] = {{true, 1, GEElement::FILLED},  {true, 2, GEElement::CROSSED}, {false, 1, GEElement::CROSSED},
               {false, 2, GEElement::FILLED}, {true, 4, GEElement::FILLED},  {false, 4, GEElement::FILLED}};
  for (const auto& c : cases) {
    tool->checkMode = c.check;
    EXPECT_EQ(f.level->markTypeForButton(c.button), c.mark) << c.check << " " << c.button;
  }
  // Signed counters of two held buttons: the one held longer decides, a tie gives the right one.
  const struct {
    // With 9 and 5 the left decides, with 5 and 9 the right. A tie of 5 and 5 goes to the right,
    // but 0 and 0, nothing held, stays left. A counter of -1 loses to the other button's 9 on
    // either side.
    int left, right;
    bool rightDecides;
  } held[] = {{0, 0, false}, {5, 0, false}, {0, 5, true},  {9, 5, false},
              {5, 9, true},  {5, 5, true},  {-1, 9, true}, {9, -1, false}};
  for (const auto& h : held)
    EXPECT_EQ(gcGameplay::heldButtonsChooseRight(static_cast<std::int8_t>(h.left),
                                                 static_cast<std::int8_t>(h.right)),
              h.rightDecides)
        << h.left << " " << h.right;
  ASSERT_TRUE(f.load({"#"}));
  // The controls were attached before the load, and the exact list shows that attaching them and
  // asking for marks sent no command.
  EXPECT_EQ(tool->commands, (std::vector<std::string>{"hint::visible::true", "store::visible::true",
                                                      "reset_selection::visible::true"}));
  // The recorder began at -1, so the load did report a count, here zero hints.
  EXPECT_EQ(tool->hints, 0);
}

TEST(Gameplay, BothButtonsCancelTheDragAndOnlyTheirReleaseAppliesIt) {
  LevelFixture f;
  ASSERT_TRUE(f.load({"....."}));
  f.pointAt({0, 0});
  // The drag is done by hand because button 1 has to stay down: the fixture stores 1 for a new
  // press and 2 for a held button.
  f.input.keys[1] = 1;
  f.level->onPointerDown(1);
  f.input.keys[1] = 2;
  f.pointAt({3, 0});
  f.level->onPointerMove();
  // Columns 0 to 3, both ends included.
  ASSERT_EQ(f.board().cells(gcProcess::LIST_SELECTED).size(), 4u);
  // A middle-button or key release leaves the drag alone.
  f.level->onPointerUp(4);
  EXPECT_TRUE(f.board().isSelectionActive());
  // Button 1 still reads 2 here, so this press finds both buttons down. It ends the selection and
  // drops its four cells.
  f.input.keys[2] = 1;
  EXPECT_EQ(f.level->onPointerDown(2), -109);
  EXPECT_FALSE(f.board().isSelectionActive());
  EXPECT_TRUE(f.board().cells(gcProcess::LIST_SELECTED).empty()) << "the second press starts nothing";
  f.level->onPointerUp(1);
  // A normal drag opens its cells within two frames, so cells still closed after them show that
  // the release of button 1 applied nothing.
  f.run(2);
  for (gcElement* cell : f.board().cells(gcProcess::LIST_ALL)) EXPECT_FALSE(cell->opened);
}

TEST(Gameplay, InputIsIgnoredWhilePausedOrHeldButMovesStillHover) {
  LevelFixture f;
  f.host.items["hint_start"] = 1;
  ASSERT_TRUE(f.load({"#..", "..#"}));
  LevelEvents events(f.dispatcher);
  // The command is given twice and must lead to a single paused event; resume is tested the same
  // way below.
  f.level->executeCommandText("pause");
  f.level->executeCommandText("pause");
  EXPECT_TRUE(events.entries.empty()) << "queued until the end of the frame";
  f.dispatcher.dispatchQueued();
  EXPECT_EQ(events.entries, std::vector<std::string>{"paused"});
  // The cell is a filled one and would open if the level took input, so the pause is what keeps it
  // closed.
  f.drag({0, 0}, {0, 0});
  EXPECT_FALSE(f.cell(0, 0)->opened);
  f.level->executeCommandText("resume");
  f.level->executeCommandText("resume");
  f.dispatcher.dispatchQueued();
  EXPECT_EQ(events.entries, (std::vector<std::string>{"paused", "resumed"}));

  // A hint in flight holds presses and releases; the pointer still hovers.
  f.level->startHint();
  f.pointAt({1, 0});
  f.input.keys[1] = 1;
  // No frame has run since the hint started, so it is still in flight when this press arrives.
  f.level->onPointerDown(1);
  EXPECT_FALSE(f.board().isSelectionActive());
  f.level->onPointerMove();
  // The cell under the pointer is listed as selected although no selection is active: the hover
  // alone puts it there.
  EXPECT_EQ(f.board().cells(gcProcess::LIST_SELECTED), std::vector<gcElement*>{f.cell(1, 0)});
  EXPECT_TRUE(f.level->isPointerOverGrid());

  // Without a level a pause changes nothing.
  LevelFixture idle;
  idle.level->executeCommandText("pause");
  EXPECT_FALSE(idle.level->isPaused());
}

TEST(Gameplay, CommandsReachTheirParts) {
  LevelFixture f;
  ASSERT_TRUE(f.load({"#."}));
  f.level->executeCommandText("buy::refill_hint");
  EXPECT_EQ(f.level->result().hintsHeld, 4);
  // The command carries no number. The new limit is read from the host's item, so the item is set
  // first, and both the level's limits and the base limits take the 9.
  f.host.items["error"] = 9;
  f.level->executeCommandText("buy::error");
  EXPECT_EQ(f.level->levelLimits().allowedErrors, 9);
  EXPECT_EQ(f.level->baseLimits().allowedErrors, 9);
  f.level->executeCommandText("max_hint::7");
  EXPECT_EQ(f.level->levelLimits().maxHints, 7);
  // Money for a tutorial step is paid on the first play only.
  f.level->executeCommandText("add_money::5");
  EXPECT_EQ(f.host.statistics["money"], 5.0f);
  // Makes the same level count as a replay: the second payment is refused and the money stays at 5
  // instead of 10.
  f.host.playCount = 2;
  f.level->executeCommandText("add_money::5");
  EXPECT_EQ(f.host.statistics["money"], 5.0f);
  f.level->executeCommandText("tutorial::next_step");
  EXPECT_TRUE(f.host.called("nextTutorialStep"));
  // The rest of a process command goes to the board: the action, the cell as column and row, and
  // the new state.
  f.level->executeCommandText("process::block::0 0::true");
  EXPECT_TRUE(f.cell(0, 0)->blocked);
  // An unknown command must be passed over without harm; the close after it still works.
  f.level->executeCommandText("nonsense::1");
  f.level->executeCommandText("close");
  EXPECT_FALSE(f.level->isActive());

  // An edition that sells hints gives none for a refill.
  LevelFixture sold(true);
  // The fixture's argument marks the host as selling hints before the controller is created.
  ASSERT_TRUE(sold.load({"#."}));
  sold.level->executeCommandText("buy::refill_hint");
  EXPECT_EQ(sold.level->result().hintsHeld, 0);
}

}  // namespace
