/*
 * Builds the pack grid for tutorial packs, with "Tutorial_Title" as the title window beside it.
 */
#include "game/windows/window_pack_tutorial.h"

#include "engine/gamedata/pack.h"

gcWindow_PackTutorial::gcWindow_PackTutorial() : gcWindow_PackGrid(VCPack::KIND_TUTORIAL, "Tutorial_Title") {}

std::unique_ptr<VCWindow> createPackTutorialWindow() { return std::make_unique<gcWindow_PackTutorial>(); }
