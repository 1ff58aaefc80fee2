/*
 * Checks the start window of a level from opening to closing: the tip draw by itself, then the two
 * labels, the pause held while the window is open and the tutorial started when it closes. The
 * fixture points the global frame timer at its own timer with a fixed tick, and the window seeds
 * the shared generator from that tick, so the tip can be foretold. Tests open the window by name,
 * let it settle, send the close command and settle again.
 */
#include "game/windows/game_start_window.h"

#include <gtest/gtest.h>

#include "engine/gui/gui_label.h"
#include "engine/render/shared_random.h"
#include "tests/game/windows/level_windows_fixture.h"

namespace {

using namespace level_windows_test;

// The index is the advanced state modulo count - 1: with seed 8 and eight tips, 1027220423 % 7 is
// 5, where % 8 would give 7. So from two tips on, the last one is not drawn. With no tip or one
// the state must stay untouched, because the generator is shared and an extra draw would shift its
// later numbers.
TEST(TipIndex, OneTipTakesNoDrawAndTheDivisorIsOneLessThanTheCount) {
  struct Case {
    std::size_t count;
    std::uint32_t seed;
    int index;
    std::uint32_t stateAfter;
  };
  // 7 and 8 advance to 1025555898 and 1027220423.
  const Case cases[] = {
      {0, 7, -1, 7},         {1, 7, 0, 7},          {2, 7, 0, 1025555898}, {2, 8, 0, 1027220423},
      {3, 7, 0, 1025555898}, {3, 8, 1, 1027220423}, {8, 8, 5, 1027220423},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " tips, seed " + std::to_string(c.seed));
    gRandomState = c.seed;
    EXPECT_EQ(chooseTipIndex(c.count), c.index);
    EXPECT_EQ(gRandomState, c.stateAfter);
  }
}

class GameStartWindowTest : public LevelWindowsTest {
 protected:
  void SetUp() override {
    LevelWindowsTest::SetUp();
    timer_.lastTick = 8;
    gFrameTimer = &timer_;
    addPack();
    addPlayer(3);
  }
  void TearDown() override {
    // The starter is static and would outlast the test, so a later test closing this window would
    // still call it.
    gcWindow_GameStart::tutorialStarter = nullptr;
    LevelWindowsTest::TearDown();
  }
  gcWindow_GameStart* start() { return window<gcWindow_GameStart>("GP_Start"); }
  std::wstring label(int id) {
    auto* widget = dynamic_cast<VEL::VC_GUI_WLABEL*>(start()->guiTree->root->findById(id));
    return widget ? widget->text : L"<none>";
  }
  void showAndClose() {
    game->openWindow("GP_Start", false);
    settle();
    start()->onCommand(gcWindow_GameStart::ID_CLOSE);
    settle();
  }

  VS_FRAME_TIMER timer_;
};

TEST_F(GameStartWindowTest, ShowsTheLevelAndTheTipOfTheFrameTick) {
  addShipped("GP_Start");
  game->openWindow("GP_Start", false);
  settle();
  EXPECT_EQ(label(gcWindow_GameStart::ID_TITLE), L"Level 2");
  // Tick 8 draws index 5 of the eight entries.
  EXPECT_EQ(label(gcWindow_GameStart::ID_TIP), context->strings.getWide("level_tip_5"));
  start()->onCommand(gcWindow_GameStart::ID_CLOSE);
  settle();
  // The same tick again: the generator is reseeded, so the same tip.
  gRandomState = 12345;
  context->packManager.currentPack->selectedLevel = context->packManager.currentPack->levels()[2];
  // No settling before the labels are read: both texts must be set by the time openWindow returns.
  game->openWindow("GP_Start", false);
  EXPECT_EQ(label(gcWindow_GameStart::ID_TITLE), L"Level 3");
  EXPECT_EQ(label(gcWindow_GameStart::ID_TIP), context->strings.getWide("level_tip_5"));
}

TEST_F(GameStartWindowTest, TipsByCount) {
  struct Case {
    int count;
    const char* expected;  // the key shown; "" for no tip
  };
  // The tick is 8 here too, so three tips give 1027220423 % 2 = 1 and two give a remainder by 1,
  // which is 0.
  const Case cases[] = {{0, ""}, {1, "level_tip_0"}, {2, "level_tip_0"}, {3, "level_tip_1"}};
  const std::string shipped = shippedWindowText("GP_Start");
  const std::size_t from = shipped.find("<settings>"), to = shipped.find("</settings>");
  ASSERT_NE(from, std::string::npos);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " tips");
    std::string tips;
    for (int i = 0; i < c.count; ++i)
      tips += "<param key=\"" + std::to_string(i) + "\" value=\"level_tip_" + std::to_string(i) + "\" />";
    std::string text = shipped;
    text.replace(from, to - from, "<settings>" + tips);
    // The window is found by name, so the one from the round before gives up its name to the file
    // added next.
    for (auto& loaded : context->windowManager.allWindows)
      if (loaded->name == "GP_Start") loaded->name = "GP_Start_before";
    addWindow(text);
    game->openWindow("GP_Start", false);
    EXPECT_EQ(label(gcWindow_GameStart::ID_TIP), c.expected[0] ? context->strings.getWide(c.expected) : L"");
    start()->hide(true);
    settle();
  }
}

TEST_F(GameStartWindowTest, PausesWhileShownThenResumesAndStartsTheLevelsTutorial) {
  // Static, so that the lambda can use it without a capture; it is cleared because it keeps its
  // contents between runs.
  static std::vector<std::string> started;
  started.clear();
  gcWindow_GameStart::tutorialStarter = [](const std::string& name) { started.push_back(name); };
  // A file without title or tip still pauses and resumes.
  std::string text = shippedWindowText("GP_Start");
  for (const char* id : {"ID=\"2\"", "ID=\"3\""}) text.replace(text.find(id), 6, "ID=\"9\"");
  addWindow(text);
  startLevel();
  game->openWindow("GP_Start", false);
  // Checked before settling as well: the pause must begin with the opening call, not some frames
  // later.
  EXPECT_TRUE(game->gameplay.isPaused());
  settle();
  EXPECT_TRUE(game->gameplay.isPaused());
  EXPECT_TRUE(started.empty());
  start()->onCommand(gcWindow_GameStart::ID_CLOSE);
  settle();
  EXPECT_FALSE(isOpen("GP_Start"));
  EXPECT_FALSE(game->gameplay.isPaused());
  EXPECT_EQ(started, std::vector<std::string>{"pack01.b"});
}

TEST_F(GameStartWindowTest, ATitleFormatOtherThanOneNumberIsShownAsItStands) {
  struct Case {
    const char* format;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {"Level %d", L"Level 2"}, {"Level %s", L"Level %s"}, {"%d/%d", L"%d/%d"}, {"Go!", L"Go!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // Put at the front so that the lookup meets this row before the shipped one and those of
    // earlier rounds.
    context->strings.entries.insert(context->strings.entries.begin(), {0, "level_start_title", c.format});
    for (auto& loaded : context->windowManager.allWindows)
      if (loaded->name == "GP_Start") loaded->name = "GP_Start_before";
    addShipped("GP_Start");
    showAndClose();
    EXPECT_EQ(label(gcWindow_GameStart::ID_TITLE), c.shown);
  }
}

}  // namespace
