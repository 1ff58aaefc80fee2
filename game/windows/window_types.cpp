#include "game/windows/window_types.h"

#include "engine/windows/window_manager.h"
#include "game/windows/confirm_ex_window.h"
#include "game/windows/players_window.h"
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
  registerWindowType("TWindow_Pack", &createPackWindow);
  registerWindowType("TWindow_PackTutorial", &createPackTutorialWindow);
  registerWindowType("GG_WINDOW_CONFIRM_EX", &create<gcWindow_ConfirmEx>);
  registerWindowType("GG_WINDOW_PLAYERS", &create<gcWindow_Players>);
  registerWindowType("GG_WINDOW_TITLE", &create<gcWindow_Title>);
  registerWindowType("GG_WINDOW_TITLE_TOP", &create<gcWindow_TitleTop>);
}
