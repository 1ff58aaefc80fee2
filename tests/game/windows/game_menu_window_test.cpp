/*
 * Tests the menu opened during a level: when its restart button is enabled, and what its buttons
 * do to the level, the hearts and the other windows. Commands go straight to onCommand; restart
 * and leave lead to a question whose answer decides what happens. The tests that play need a pack
 * and a player before startLevel, and open the menu after it, which pauses the game. Hearts, play
 * count and open windows are read once everything has settled.
 */
#include "game/windows/game_menu_window.h"

#include <gtest/gtest.h>

#include "engine/gui/gui_button.h"
#include "tests/game/windows/level_windows_fixture.h"

namespace {

using namespace level_windows_test;

class GameMenuWindowTest : public LevelWindowsTest {
 protected:
  gcWindow_GameMenu* menu() { return window<gcWindow_GameMenu>("GP_Menu"); }
  VEL::VC_GUI_BUTTON5* restartButton() {
    return static_cast<VEL::VC_GUI_BUTTON5*>(menu()->guiTree->root->findById(gcWindow_GameMenu::ID_RESTART));
  }
  // Waits for the show to finish, so commands reach a menu that is fully open.
  void openMenu() {
    game->openWindow("GP_Menu", false);
    settle();
    ASSERT_TRUE(isOpen("GP_Menu"));
  }
};

TEST_F(GameMenuWindowTest, RestartButtonFollowsTheHeartsThePackKindAndTheEditionsSwitch) {
  struct Case {
    const char* name;
    int heartSwitch;  // -1: the edition has no "heart" entry
    int hearts;
    int kind;
    bool enabled;
  };
  // The button is disabled in one combination: hearts switched on, a normal pack and none left.
  // With 0 hearts, a tutorial pack, a switch of 0 or a missing switch each enable it again.
  const Case cases[] = {
      {"no hearts left", 1, 0, VCPack::KIND_NORMAL, false},
      {"one heart", 1, 1, VCPack::KIND_NORMAL, true},
      {"a tutorial pack", 1, 0, VCPack::KIND_TUTORIAL, true},
      {"hearts switched off", 0, 0, VCPack::KIND_NORMAL, true},
      {"no heart switch", -1, 0, VCPack::KIND_NORMAL, true},
  };
  addShipped("GP_Menu");
  gcPlayer* player = addPlayer(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, since a "heart" entry from the case before would spoil the one that
    // needs none.
    gcSettings::instance().edition = VCPropertyMap();
    if (c.heartSwitch >= 0) setHearts(c.heartSwitch == 1);
    player->health.count = c.hearts;
    context->packManager.packs.clear();
    addPack(c.kind);
    openMenu();
    // The flag and the drawn state are checked separately, because a button could refuse clicks
    // and still look enabled.
    EXPECT_EQ(restartButton()->enabled, c.enabled);
    EXPECT_EQ(restartButton()->state,
              c.enabled ? VEL::VC_GUI_BUTTON5::NORMAL : VEL::VC_GUI_BUTTON5::DISABLED);
    menu()->hide(true);
    settle();
  }
}

TEST_F(GameMenuWindowTest, OnlyAYesCostsAHeartAndRestartsOrLeaves) {
  struct Case {
    const char* name;
    int button;  // on the menu
    int answer;  // on its question
    int heartsAfter;
    int playCountAfter;
    bool menuOpen;
    bool levelsShown;
  };
  // Starting from 3 hearts and a play count of 1, a no or a closed question changes neither. A yes
  // to restart gives 2 hearts and a count of 2; a yes to leave also gives 2 hearts, but the count
  // stays 1 and the levels are shown.
  const Case cases[] = {
      {"restart, no", gcWindow_GameMenu::ID_RESTART, VCWindow_Confirm::ID_NO, 3, 1, true, false},
      {"restart, closed", gcWindow_GameMenu::ID_RESTART, VCWindow_Confirm::ID_CLOSE, 3, 1, true, false},
      {"leave, no", gcWindow_GameMenu::ID_LEAVE, VCWindow_Confirm::ID_NO, 3, 1, true, false},
      {"restart, yes", gcWindow_GameMenu::ID_RESTART, VCWindow_Confirm::ID_YES, 2, 2, false, false},
      {"leave, yes", gcWindow_GameMenu::ID_LEAVE, VCWindow_Confirm::ID_YES, 2, 1, false, true},
  };
  setHearts(true);
  addShipped("GP_Menu");
  addShipped("Confirm_Restart_Level");
  addShipped("Confirm_Close_Lvl");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    context->packManager.packs.clear();
    addPack();
    // The current player is dropped so that every case begins with a new one holding 3 hearts,
    // whatever the last case took.
    context->playerManager.currentPlayer = nullptr;
    gcPlayer* player = addPlayer(3);
    startLevel();
    openMenu();
    EXPECT_TRUE(game->gameplay.isPaused());
    menu()->onCommand(c.button);
    answer(c.button == gcWindow_GameMenu::ID_RESTART ? "Confirm_Restart_Level" : "Confirm_Close_Lvl",
           c.answer);
    EXPECT_EQ(player->health.count, c.heartsAfter);
    EXPECT_EQ(playCount(), c.playCountAfter);
    EXPECT_EQ(isOpen("GP_Menu"), c.menuOpen);
    EXPECT_EQ(isOpen("Levels"), c.levelsShown);
    EXPECT_EQ(game->gameplay.isActive(), !c.levelsShown);
    // A refused question must not resume the level behind the menu that is still open.
    if (c.menuOpen) EXPECT_TRUE(game->gameplay.isPaused());
    EXPECT_FALSE(isOpen("Fade_Transition"));
    // Closes whatever the answer left open, so that the next case starts without the menu or the
    // level screens.
    menu()->hide(true);
    game->hideWindow("Levels", true);
    game->hideWindow("Level_Title", true);
    settle();
  }
}

TEST_F(GameMenuWindowTest, TheTutorialAsksItsOwnQuestionsAndNoHeartIsTaken) {
  setHearts(true);
  addShipped("GP_Menu");
  addShipped("Confirm_Restart_Level_Tutor");
  addPack(VCPack::KIND_TUTORIAL);
  // With no hearts at all, the restart can succeed only if the tutorial neither requires one nor
  // takes one.
  gcPlayer* player = addPlayer(0);
  startLevel();
  openMenu();
  menu()->onCommand(gcWindow_GameMenu::ID_RESTART);
  answer("Confirm_Restart_Level_Tutor", VCWindow_Confirm::ID_YES);
  EXPECT_EQ(playCount(), 2);
  EXPECT_EQ(player->health.count, 0);
}

TEST_F(GameMenuWindowTest, AMissingQuestionCountsAsNo) {
  setHearts(true);
  addShipped("GP_Menu");
  addPack();
  gcPlayer* player = addPlayer(3);
  startLevel();
  openMenu();
  // Both buttons are tried on the same open menu, so the first missing question must leave it
  // usable for the second. The captured warning has to name the window that was wanted.
  for (int button : {gcWindow_GameMenu::ID_RESTART, gcWindow_GameMenu::ID_LEAVE}) {
    testing::internal::CaptureStderr();
    menu()->onCommand(button);
    settle();
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find(button == gcWindow_GameMenu::ID_RESTART ? "Confirm_Restart_Level"
                                                                    : "Confirm_Close_Lvl"),
              std::string::npos)
        << warnings;
  }
  EXPECT_EQ(player->health.count, 3);
  EXPECT_TRUE(isOpen("GP_Menu"));
  EXPECT_TRUE(game->gameplay.isPaused());
}

TEST_F(GameMenuWindowTest, ContinueResumesAndTheOtherButtonsOpenTheirWindows) {
  addShipped("GP_Menu");
  addPack();
  addPlayer(3);
  startLevel();
  openMenu();
  // Options and shop are opened one after the other without closing the menu, which is still there
  // to take the continue command below.
  menu()->onCommand(gcWindow_GameMenu::ID_OPTIONS);
  menu()->onCommand(gcWindow_GameMenu::ID_SHOP);
  settle();
  EXPECT_TRUE(isOpen("Options"));
  EXPECT_TRUE(isOpen("Shop"));
  menu()->onCommand(gcWindow_GameMenu::ID_CONTINUE);
  settle();
  EXPECT_FALSE(isOpen("GP_Menu"));
  EXPECT_FALSE(game->gameplay.isPaused());
}

}  // namespace
