// The pack screen: the ordinary packs as tiles that show whether each is open, closed or locked,
// its star score or the stars it needs; an open pack is entered, a locked one bought with money.
#pragma once
#include <memory>
#include <string>

#include "game/windows/window_pack_grid.h"

class gcWindow_Pack : public gcWindow_PackGrid {
 public:
  gcWindow_Pack();

  // Opens "Pack_Title" and brings the tiles up to date.
  void onShowBegin() override;
  void refresh() override;
  void onItemClicked(VCPagesItem* item) override;

  std::string selectedPackName;  // the "name" of the pack clicked last

 private:
  // The answer of "confirm_pack_buy": 1 buys, 0 opens the offer wall, -1 does nothing.
  static void onBuyAnswer(void* window, int answer);
  void buySelectedPack();
};

std::unique_ptr<VCWindow> createPackWindow();
