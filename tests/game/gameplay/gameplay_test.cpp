// The level controller: loading and closing levels, pointer input, pause and the commands.
#include "game/gameplay/gameplay.h"

#include <gtest/gtest.h>

#include "level_fixture.h"

namespace {

using gameplay_test::LevelEvents;
using gameplay_test::LevelFixture;

// Controls whose input tool the test switches; they record the commands and hint counts.
class FakeControls : public gcLevelControls {
 public:
  bool checkMode = true;
  std::vector<std::string> commands;
  int hints = -1;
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
    for (const std::string& token : tokens) text += (text.empty() ? "" : "::") + token;
    commands.push_back(text);
  }
};

TEST(Gameplay, ALevelStartsOnlyWithAPlayerAndFromAWholeFile) {
  LevelFixture f;
  f.host.player = false;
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
  broken.load_string(
      "<level><settings elSize=\"40 40\" grid=\"2 2\" block=\"5 5\" shiftBlock=\"0 0\" position=\"0 0\" "
      "bonuses=\"0\"><block/><selection_yes/><selection_no/></settings>"
      "<gElements><e type=\"100\"/><e/><e/></gElements></level>");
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
  f.drag({1, 0}, {1, 0});
  ASSERT_EQ(f.level->result().errors, 1);
  f.level->executeCommandText("restart");
  EXPECT_TRUE(f.level->isActive());
  EXPECT_EQ(f.level->levelPath(), "small_level.xml");
  EXPECT_EQ(f.level->result().errors, 0);
  EXPECT_FALSE(f.cell(1, 0)->opened);
  EXPECT_EQ(f.board().history().count(), 0) << "no undo reaches the moves before the restart";
  EXPECT_EQ(f.host.playCount, 2);
  EXPECT_TRUE(f.host.called("restartTutorial"));

  // Without a level a restart has nothing to load.
  EXPECT_TRUE(f.level->close());
  f.level->restart();
  EXPECT_FALSE(f.level->isActive());
  EXPECT_FALSE(f.level->close());
}

TEST(Gameplay, ButtonsChooseTheMarkByTheInputTool) {
  LevelFixture f;
  auto controls = std::make_unique<FakeControls>();
  FakeControls* tool = controls.get();
  f.level->setControls(std::move(controls));
  EXPECT_EQ(tool->delegate, f.level.get());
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
  EXPECT_EQ(tool->commands, (std::vector<std::string>{"hint::visible::true", "store::visible::true",
                                                      "reset_selection::visible::true"}));
  EXPECT_EQ(tool->hints, 0);
}

TEST(Gameplay, BothButtonsCancelTheDragAndOnlyTheirReleaseAppliesIt) {
  LevelFixture f;
  ASSERT_TRUE(f.load({"....."}));
  f.pointAt({0, 0});
  f.input.keys[1] = 1;
  f.level->onPointerDown(1);
  f.input.keys[1] = 2;
  f.pointAt({3, 0});
  f.level->onPointerMove();
  ASSERT_EQ(f.board().cells(gcProcess::LIST_SELECTED).size(), 4u);
  // A middle-button or key release leaves the drag alone.
  f.level->onPointerUp(4);
  EXPECT_TRUE(f.board().isSelectionActive());
  f.input.keys[2] = 1;
  EXPECT_EQ(f.level->onPointerDown(2), -109);
  EXPECT_FALSE(f.board().isSelectionActive());
  EXPECT_TRUE(f.board().cells(gcProcess::LIST_SELECTED).empty()) << "the second press starts nothing";
  f.level->onPointerUp(1);
  f.run(2);
  for (gcElement* cell : f.board().cells(gcProcess::LIST_ALL)) EXPECT_FALSE(cell->opened);
}

TEST(Gameplay, InputIsIgnoredWhilePausedOrHeldButMovesStillHover) {
  LevelFixture f;
  f.host.items["hint_start"] = 1;
  ASSERT_TRUE(f.load({"#..", "..#"}));
  LevelEvents events(f.dispatcher);
  f.level->executeCommandText("pause");
  f.level->executeCommandText("pause");
  EXPECT_TRUE(events.entries.empty()) << "queued until the end of the frame";
  f.dispatcher.dispatchQueued();
  EXPECT_EQ(events.entries, std::vector<std::string>{"paused"});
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
  f.level->onPointerDown(1);
  EXPECT_FALSE(f.board().isSelectionActive());
  f.level->onPointerMove();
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
  f.host.items["error"] = 9;
  f.level->executeCommandText("buy::error");
  EXPECT_EQ(f.level->levelLimits().allowedErrors, 9);
  EXPECT_EQ(f.level->baseLimits().allowedErrors, 9);
  f.level->executeCommandText("max_hint::7");
  EXPECT_EQ(f.level->levelLimits().maxHints, 7);
  // Money for a tutorial step is paid on the first play only.
  f.level->executeCommandText("add_money::5");
  EXPECT_EQ(f.host.statistics["money"], 5.0f);
  f.host.playCount = 2;
  f.level->executeCommandText("add_money::5");
  EXPECT_EQ(f.host.statistics["money"], 5.0f);
  f.level->executeCommandText("tutorial::next_step");
  EXPECT_TRUE(f.host.called("nextTutorialStep"));
  f.level->executeCommandText("process::block::0 0::true");
  EXPECT_TRUE(f.cell(0, 0)->blocked);
  f.level->executeCommandText("nonsense::1");
  f.level->executeCommandText("close");
  EXPECT_FALSE(f.level->isActive());

  // An edition that sells hints gives none for a refill.
  LevelFixture sold(true);
  ASSERT_TRUE(sold.load({"#."}));
  sold.level->executeCommandText("buy::refill_hint");
  EXPECT_EQ(sold.level->result().hintsHeld, 0);
}

}  // namespace
