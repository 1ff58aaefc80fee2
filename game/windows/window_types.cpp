#include "game/windows/window_types.h"

#include "engine/windows/window_manager.h"
#include "game/windows/window_pack.h"
#include "game/windows/window_pack_tutorial.h"

void registerGameWindowTypes() {
  registerWindowType("TWindow_Pack", &createPackWindow);
  registerWindowType("TWindow_PackTutorial", &createPackTutorialWindow);
}
