// The offer wall: one button opens the offer wall of the offer network, the other the offers of
// the network that reported an offer last; any press closes the window. Without a registered
// network the buttons only close it.
#pragma once
#include <vector>

#include "engine/windows/window.h"
#include "game/shell/offerwall_notice.h"

class gcWindow_Offerwall : public VCWindow, public gcOfferwallNotice {
 public:
  enum { ID_OFFERWALL = 2, ID_OFFERS = 3 };

  // Appended at the end and served from the end; the offers button is enabled.
  void addPendingNetwork(int network) override;
  // The offers button is enabled exactly when a network is pending.
  void onShowBegin() override;
  void onCommand(int widgetId) override;

  std::vector<int> pendingNetworks;

 private:
  void enableOffers(bool enabled);
};
