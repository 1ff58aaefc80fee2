/*
 * Leads to the ad networks' offers and closes on a press. Networks wait in a list that outlives a
 * single showing, and the offers button's state is taken from it when the window is shown.
 */
#include "game/windows/offerwall_window.h"

#include "engine/gamedata/ad_manager.h"
#include "engine/gui/gui_button.h"
#include "game/windows/window_steps.h"

void gcWindow_Offerwall::addPendingNetwork(int network) {
  pendingNetworks.push_back(network);
  enableOffers(true);
}

void gcWindow_Offerwall::onShowBegin() { enableOffers(!pendingNetworks.empty()); }

void gcWindow_Offerwall::enableOffers(bool enabled) {
  if (auto* button = dynamic_cast<VEL::VC_GUI_BUTTON5*>(guiTree->root->findById(ID_OFFERS)))
    button->setEnabled(enabled);
}

void gcWindow_Offerwall::onCommand(int widgetId) {
  VCAdManager& ads = VCAdManager::instance();
  if (widgetId == ID_OFFERWALL) {
    if (VIAdWrapper* network = ads.findWrapper(VCAdManager::SPONSORPAY)) network->showOfferwall();
  } else if (widgetId == ID_OFFERS && !pendingNetworks.empty()) {
    // Last in, first out: after 4 and then 7 are added, 7 is served first. The id is copied
    // because pop_back removes it.
    const int id = pendingNetworks.back();
    pendingNetworks.pop_back();
    if (VIAdWrapper* network = ads.findWrapper(id)) network->showOffers("");
  }
  closeSelf(*this);
}
