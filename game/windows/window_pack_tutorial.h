// The tutorial pack screen: the tutorial packs as tiles; a click enters the pack, whatever its
// open and lock state.
#pragma once
#include <memory>

#include "game/windows/window_pack_grid.h"

class gcWindow_PackTutorial : public gcWindow_PackGrid {
 public:
  gcWindow_PackTutorial();

  void onItemClicked(VCPagesItem* item) override { enterPack(item); }
};

std::unique_ptr<VCWindow> createPackTutorialWindow();
