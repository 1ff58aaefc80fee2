/*
 * Fills the window type registry with creator functions, then sets static hooks on gcGame and
 * gcWindow_GameStart. No window is built here; the registry keeps only the means to make one.
 * Through the hooks the game object and the start window reach the second chance, the finish
 * result and the tutorial.
 */
#include "game/windows/window_types.h"

#include "engine/windows/window_manager.h"
#include "game/shell/game.h"
#include "game/windows/confirm_ex_window.h"
#include "game/windows/game_finish_window.h"
#include "game/windows/game_menu_window.h"
#include "game/windows/game_start_window.h"
#include "game/windows/help_ex_window.h"
#include "game/windows/players_window.h"
#include "game/windows/second_chance.h"
#include "game/windows/title_top_window.h"
#include "game/windows/title_window.h"
#include "game/windows/tutorial_manager.h"
#include "game/windows/tutorial_step_window.h"
#include "game/windows/window_pack.h"
#include "game/windows/window_pack_tutorial.h"

void registerGameWindowTypes() {
  // The string is the key the creator is stored under, and it need not resemble the class:
  // "GG_WINDOW_TITLE_TOP" makes a gcWindow_TitleTop.
  registerWindowType("TWindow_GameFinish", &createWindow<gcWindow_GameFinish>);
  registerWindowType("TWindow_GameMenu", &createWindow<gcWindow_GameMenu>);
  registerWindowType("TWindow_GameStart", &createWindow<gcWindow_GameStart>);
  registerWindowType("TWindow_HelpEx", &createWindow<gcWindow_HelpEx>);
  registerWindowType("TWindow_Pack", &createWindow<gcWindow_Pack>);
  registerWindowType("TWindow_PackTutorial", &createWindow<gcWindow_PackTutorial>);
  registerWindowType("GG_WINDOW_CONFIRM_EX", &createWindow<gcWindow_ConfirmEx>);
  registerWindowType("GG_WINDOW_PLAYERS", &createWindow<gcWindow_Players>);
  registerWindowType("GG_WINDOW_TITLE", &createWindow<gcWindow_Title>);
  registerWindowType("GG_WINDOW_TITLE_TOP", &createWindow<gcWindow_TitleTop>);
  registerWindowType("TWindow_TutorialStep", &createWindow<gcWindow_TutorialStep>);
  // The level's outcome reaches these windows through the game object.
  gcGame::secondChanceOffer = &offerSecondChance;
  gcGame::finishResultSink = &passFinishResult;
  // The tutorial's steps follow the level, and its first step follows the level-start notice.
  gcGame::tutorialSteps = &gcTutorialManager::instance();
  // The manager is looked up anew at each call, unlike the tutorialSteps pointer, which is taken
  // once during registration.
  gcWindow_GameStart::tutorialStarter = [](const std::string& tutorialName) {
    gcTutorialManager::instance().showStep(tutorialName, 0);
  };
}
