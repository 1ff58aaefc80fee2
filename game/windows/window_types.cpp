#include "game/windows/window_types.h"

#include "engine/windows/window_manager.h"
#include "game/shell/game.h"
#include "game/windows/confirm_ex_window.h"
#include "game/windows/game_finish_window.h"
#include "game/windows/game_menu_window.h"
#include "game/windows/game_start_window.h"
#include "game/windows/players_window.h"
#include "game/windows/second_chance.h"
#include "game/windows/title_top_window.h"
#include "game/windows/title_window.h"
#include "game/windows/window_pack.h"
#include "game/windows/window_pack_tutorial.h"

namespace {

template <class Window>
VCWindow* create() {
  return new Window();
}

}  // namespace

void registerGameWindowTypes() {
  registerWindowType("TWindow_GameFinish", &create<gcWindow_GameFinish>);
  registerWindowType("TWindow_GameMenu", &create<gcWindow_GameMenu>);
  registerWindowType("TWindow_GameStart", &create<gcWindow_GameStart>);
  registerWindowType("TWindow_Pack", &create<gcWindow_Pack>);
  registerWindowType("TWindow_PackTutorial", &create<gcWindow_PackTutorial>);
  registerWindowType("GG_WINDOW_CONFIRM_EX", &create<gcWindow_ConfirmEx>);
  registerWindowType("GG_WINDOW_PLAYERS", &create<gcWindow_Players>);
  registerWindowType("GG_WINDOW_TITLE", &create<gcWindow_Title>);
  registerWindowType("GG_WINDOW_TITLE_TOP", &create<gcWindow_TitleTop>);
  // The level's outcome reaches these windows through the game object.
  gcGame::secondChanceOffer = &offerSecondChance;
  gcGame::finishResultSink = &passFinishResult;
}
