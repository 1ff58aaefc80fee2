/*
 * Keeps the pack tiles up to date and decides what a click on one does: enter the pack, offer to
 * sell it or say that it is closed. The base class supplies the grid and its lent packs. A
 * purchase runs from the click through the confirm window's answer to buySelectedPack(), with the
 * pack's name stored in between.
 */
#include "game/windows/window_pack.h"

#include <vector>

#include "engine/gamedata/ad_manager.h"
#include "engine/gamedata/pack.h"
#include "engine/windows/confirm_window.h"
#include "engine/windows/window_manager.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/windows/confirm_step.h"
#include "game/windows/item_properties.h"
#include "game/windows/pack_choice.h"
#include "game/windows/pack_items.h"

gcWindow_Pack::gcWindow_Pack() : gcWindow_PackGrid(VCPack::KIND_NORMAL, "Pack_Title") {}

void gcWindow_Pack::onShowBegin() {
  gcWindow_PackGrid::onShowBegin();
  refresh();
}

void gcWindow_Pack::refresh() {
  std::vector<VCPack*> packs;
  // The grid's items are the packs themselves, lent by the base class, so a cast is enough to get
  // them back.
  for (auto& item : grid->items)
    if (auto* pack = dynamic_cast<VCPack*>(item.get())) packs.push_back(pack);
  gcAppContext* context = appContext();
  updatePackItems(packs, context ? &context->strings : nullptr);
}

void gcWindow_Pack::onItemClicked(VCPagesItem* item) {
  selectedPackName = itemText(*item, "name");
  const bool open = itemFlag(*item, "is_open");
  const bool locked = itemFlag(*item, "is_lock");
  // The lock outweighs "is_open": a tile with both flags is offered for sale, not entered.
  if (open && !locked) {
    enterPack(item);
    const VCProperty* free = gcSettings::instance().edition.find("free");
    if (free && free->i != 0 && game()) game()->showInterstitial("from_packs_to_levels");
    return;
  }
  if (!manager) return;
  if (locked) {
    VCWindow_Confirm* confirm = openConfirmStep(*manager, "confirm_pack_buy");
    if (!confirm) return;
    // The message is just the number, such as "250" for a price of 250.
    confirm->setMessage(utf8ToWide(std::to_string(itemUnsigned(*item, "price"))).c_str());
    confirm->answerHook = {this, &gcWindow_Pack::onBuyAnswer};
    return;
  }
  openConfirmStep(*manager, "confirm_pack_is_close");
}

void gcWindow_Pack::onBuyAnswer(void* window, int answer) {
  if (answer == 1) {
    // The pointer is the pack screen given to the hook, not the confirm window.
    static_cast<gcWindow_Pack*>(window)->buySelectedPack();
  } else if (answer == 0) {
    if (VIAdWrapper* offers = VCAdManager::instance().findWrapper(VCAdManager::SPONSORPAY))
      offers->showOfferwall();
  }
}

void gcWindow_Pack::buySelectedPack() {
  gcAppContext* context = appContext();
  gcGame* g = game();
  if (!context || !g) return;
  // The pack is looked up by name only now, as the answer comes later than the click.
  VCPack* pack = findPackOfAnyKind(context->packManager, selectedPackName);
  gcPlayer* player = g->currentPlayer();
  if (!pack || !player) return;
  if (!buyPack(*player, *pack)) {
    if (manager) openConfirmStep(*manager, "confirm_pack_buy_dont_have_money");
    return;
  }
  // Only a successful purchase gets here: the tiles are refreshed and the new state is saved.
  if (VCWindow* packs = context->windowManager.getWindow("Packs")) packs->refresh();
  g->saveGameState();
}

std::unique_ptr<VCWindow> createPackWindow() { return std::make_unique<gcWindow_Pack>(); }
