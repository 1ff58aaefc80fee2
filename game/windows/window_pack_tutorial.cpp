#include "game/windows/window_pack_tutorial.h"

#include "engine/gamedata/pack.h"

gcWindow_PackTutorial::gcWindow_PackTutorial() : gcWindow_PackGrid(VCPack::KIND_TUTORIAL, "Tutorial_Title") {}

VCWindow* createPackTutorialWindow() { return new gcWindow_PackTutorial(); }
