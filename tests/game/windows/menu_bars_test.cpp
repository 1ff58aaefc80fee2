/*
 * Checks the hearts bar and the money bar by opening their shipped windows through the game and
 * reading the labels' texts. One player with three hearts and 25 money serves every test, and that
 * player's statistics report their changes to the game. A test sets the countdown or the stars,
 * opens the bar, lets it settle and reads. Afterwards time moves only through step() and settle(),
 * so a text that changes between two reads has changed either by those frames or by a direct
 * notification.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/gui_label.h"
#include "engine/platform/text_conversion.h"
#include "game/windows/health_bar_window.h"
#include "game/windows/money_bar_window.h"
#include "game/windows/window_steps.h"
#include "tests/game/windows/level_windows_fixture.h"

namespace {

using namespace level_windows_test;

class MenuBarsTest : public LevelWindowsTest {
 protected:
  void SetUp() override {
    LevelWindowsTest::SetUp();
    // The bar takes its full text from the table when its file is read.
    loadStringSource(context->strings, sourcePath("tools/strings/en/shop.txt"));
    addShipped("Heart");
    addShipped("Sumie");
    addShipped("FeedBack_Heart");
    player = addPlayer(3, 25);
    // The money test needs this link: it adds money and reads the label with no frame in between.
    player->statistics.listenerData = game;
    player->statistics.listener = &gcGame::onPropertyChanged;
  }
  std::string label(const std::string& window, int id) {
    VEL::VC_GUI_WLABEL* found = findLabel(*this->window(window), id);
    return found ? wideToUtf8(found->text) : "<none>";
  }
  void open(const std::string& name) {
    game->openWindow(name, true);
    settle();
  }
  // The countdown as the game keeps it: running while hearts are missing.
  void setCountdown(double seconds) {
    player->health.countdown = seconds;
    player->health.increment = seconds > 0.0;
  }

  gcPlayer* player = nullptr;
};

TEST_F(MenuBarsTest, TheHeartsBarShowsTheCountAndTheTimeToTheNextHeartOrTheFullText) {
  struct Case {
    double countdown;
    const char* shown;
  };
  // Fractions are cut, not rounded: 59.9 shows 00:59. Hours appear only when needed: 3725 seconds
  // are 1 hour, 2 minutes and 5 seconds. Zero and below both count as full.
  for (const Case& c : {Case{65.0, "01:05"}, Case{59.9, "00:59"}, Case{3725.0, "01:02:05"}, Case{0.0, "Full"},
                        Case{-2.0, "Full"}}) {
    SCOPED_TRACE(c.countdown);
    setCountdown(c.countdown);
    open("Heart");
    EXPECT_EQ(label("Heart", gcWindow_BarHealth::ID_COUNT), "3");
    EXPECT_EQ(label("Heart", gcWindow_BarHealth::ID_TIMER), c.shown);
    game->hideWindow("Heart", true);
    settle();
  }
}

TEST_F(MenuBarsTest, TheHeartsBarFollowsTheCountdownOnceASecond) {
  setCountdown(65.0);
  open("Heart");
  setCountdown(64.0);
  gFrameDelta = 0.25f;
  // Three frames of 0.25 make 0.75 seconds, short of the refresh; the fourth reaches exactly 1.
  for (int frame = 0; frame < 3; ++frame) step();
  EXPECT_EQ(label("Heart", gcWindow_BarHealth::ID_TIMER), "01:05") << "three quarters of a second";
  step();
  EXPECT_EQ(label("Heart", gcWindow_BarHealth::ID_TIMER), "01:04");
}

TEST_F(MenuBarsTest, AClickOnTheHeartsShowsTheNoticeThatGoesByItselfOrNothingWithoutIt) {
  // The round with the notice comes first, because the other one destroys that window for good.
  for (bool present : {true, false}) {
    SCOPED_TRACE(present);
    if (!present) {
      auto& windows = context->windowManager.allWindows;
      windows.erase(std::remove_if(windows.begin(), windows.end(),
                                   [](const auto& w) { return w->name == "FeedBack_Heart"; }),
                    windows.end());
    }
    open("Heart");
    testing::internal::CaptureStderr();
    window("Heart")->onCommand(3);
    // A single frame, so the notice is caught before it hides itself; settle() then runs it to its
    // end.
    step();
    EXPECT_EQ(isOpen("FeedBack_Heart"), present);
    settle();
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(isOpen("FeedBack_Heart")) << "the notice hides again by itself";
    EXPECT_EQ(warnings.find("FeedBack_Heart") != std::string::npos, !present) << warnings;
    EXPECT_TRUE(isOpen("Heart"));
  }
}

TEST_F(MenuBarsTest, TheMoneyFollowsEveryChangeAndTheStarsOnlyANewShow) {
  VCPack& pack = addPack();
  pack.levels()[0]->properties.setInt("stars", 2);
  open("Sumie");
  EXPECT_EQ(label("Sumie", gcWindow_BarMoney::ID_STARS), "2");
  EXPECT_EQ(label("Sumie", gcWindow_BarMoney::ID_MONEY), "25");
  pack.levels()[1]->properties.setInt("stars", 3);
  // 25 + 17 = 42 shows at once, while the 3 stars just set wait for the next opening, where 2 + 3
  // = 5.
  player->addStatistic("money", 17);
  EXPECT_EQ(label("Sumie", gcWindow_BarMoney::ID_MONEY), "42") << "at once";
  EXPECT_EQ(label("Sumie", gcWindow_BarMoney::ID_STARS), "2");
  game->hideWindow("Sumie", true);
  settle();
  open("Sumie");
  EXPECT_EQ(label("Sumie", gcWindow_BarMoney::ID_STARS), "5");
}

}  // namespace
