/*
 * Sells store items from a grid of entries and keeps the level paused meanwhile. A click passes
 * the entry's own rule before the purchase, which applies the item, sends its command and then
 * takes the money. That last step also brings the window up to date: the change of "money" sets
 * the entries up again and then enables their buttons by the new balance. Events are fired when
 * the shop opens, when it has been shown, and when it closes over a level that it resumes.
 */
#include "game/windows/shop_window.h"

#include <pugixml.hpp>

#include "engine/gamedata/store_item.h"
#include "engine/resources/property_map.h"
#include "engine/windows/window_manager.h"
#include "game/gameplay/game_events.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/windows/shop_item.h"
#include "game/windows/window_steps.h"

namespace {

gcPlayer* currentPlayer() {
  gcGame* game = currentGame();
  return game ? game->currentPlayer() : nullptr;
}

}  // namespace

gcWindow_Shop::gcWindow_Shop() : grid(std::make_unique<VCPages>()) {
  // Makes the grid turn to this window for creating its entries and for clicks on them.
  grid->itemDelegate = this;
  grid->baseTransform.parent = guiRoot.get();
  scriptBots.add(grid.get());
  if (gcAppContext* context = appContext())
    listen<&gcWindow_Shop::onPropertyChanged>(context->dispatcher, gcGameEvent::PROPERTY_CHANGED, this);
}

// Runs before the members are destroyed, so the script bots no longer hold the grid when its owner
// deletes it.
gcWindow_Shop::~gcWindow_Shop() { scriptBots.detach(grid.get()); }

void gcWindow_Shop::onLoadXml(const pugi::xml_node& root) {
  const pugi::xml_node pages = root.child("gPages");
  if (!pages) return;
  grid->loadXmlFile(pages.attribute("file").value());
  grid->enableSwipeForPlatform(isMobilePlatform());
}

std::unique_ptr<VCPagesItem> gcWindow_Shop::createItem(const pugi::xml_node& node, int index) {
  gcAppContext* context = appContext();
  return std::make_unique<gcPagesItem_Shop>(node, index, context ? &context->strings : nullptr);
}

void gcWindow_Shop::onShowBegin() {
  gcGame* game = currentGame();
  if (!game) return;
  game->executeCommand("gameplay::pause");
  updateShop();
  game->context.dispatcher.fire(gcGameEvent::SHOP_OPENED);
}

void gcWindow_Shop::onShowFinished() {
  if (gcGame* game = currentGame()) game->context.dispatcher.fire(gcGameEvent::SHOP_SHOWN);
}

void gcWindow_Shop::onHideFinished() {
  gcGame* game = currentGame();
  if (!game || !game->gameplay.isActive()) return;
  // An open pause menu keeps the level paused; in that case SHOP_CLOSED is not fired either.
  if (!game->context.windowManager.findOpenWindow("GP_Menu")) {
    game->executeCommand("gameplay::resume");
    game->context.dispatcher.fire(gcGameEvent::SHOP_CLOSED);
  }
  gcPlayer* player = game->currentPlayer();
  // Done whether or not the level was resumed above, but not outside a level, where the method has
  // already returned.
  if (player && player->itemCount(kRefillHintItem) > 0) player->setItemCount(kRefillHintItem, 0);
}

void gcWindow_Shop::refresh() { updateShop(); }

void gcWindow_Shop::onCommand(int widgetId) {
  gcGame* game = currentGame();
  if (!game) return;
  if (widgetId == ID_CLOSE)
    closeSelf(*this);
  else if (widgetId == ID_OFFERWALL)
    game->openWindow("Offerwall", false);
}

void gcWindow_Shop::onItemClicked(VCPagesItem* item) {
  auto* entry = dynamic_cast<gcPagesItem_Shop*>(item);
  gcGame* game = currentGame();
  gcPlayer* player = currentPlayer();
  if (!entry || !game || !player) return;
  const VCStoreItem* storeItem = game->findStoreItem(entry->storeItemName);
  if (!storeItem) return;
  // The button may have been pressed before its rule changed: the entry is brought up to date
  // first, and nothing is bought for nothing.
  entry->setUp();
  // Read after the setup, which may have changed the entry's price. The setup also judged the
  // button without the money, so the rule is applied again with the real balance.
  const bool affordable = player->statisticInt("money") >= entry->price;
  entry->applyBuyButtonRule(affordable);
  if (entry->buyAllowed(affordable)) buy(*storeItem);
}

bool gcWindow_Shop::buy(const VCStoreItem& item) {
  gcGame* game = currentGame();
  gcPlayer* player = currentPlayer();
  const int price = storeItemPrice(item);
  // Everything is checked before the first change. A balance equal to the price suffices: 50 coins
  // buy an item for 50 and leave 0.
  if (!game || !player || price < 0 || player->statisticInt("money") < price) return false;
  const VCProperty* nameProperty = item.find("name");
  const std::string name = nameProperty ? nameProperty->text : std::string();
  // The count is set, not added to: a value of 3 makes it 3 whatever it was before. An item with a
  // negative value changes no count and works through its command alone.
  if (item.value() >= 0) player->setItemCount(name, item.value());
  game->executeCommand("gameplay::buy::" + name);
  // A second chance resumes the level it is granted to; under the shop the level waits.
  if (game->gameplay.isActive()) game->executeCommand("gameplay::pause");
  // The change reaches this window and the money bar as a property change.
  player->subtractStatistic("money", price);
  game->saveGameState();
  return true;
}

void gcWindow_Shop::updateShop() {
  gcPlayer* player = currentPlayer();
  if (!player) return;
  setLabelText(findLabel(*this, ID_MONEY), moneyText(player));
  const int coins = player->statisticInt("money");
  // Has to come before the loop: setting the entries up again enables their buttons without regard
  // to the money, and the loop then corrects that.
  grid->broadcastMessage56();
  // With 80 coins an entry for 80 counts as affordable and one for 81 does not; the entry's other
  // conditions still apply.
  for (auto& item : grid->items)
    if (auto* entry = dynamic_cast<gcPagesItem_Shop*>(item.get()))
      entry->applyBuyButtonRule(coins >= entry->price);
}

void gcWindow_Shop::onPropertyChanged(std::string name, const VCProperty*) {
  // Changes of other statistics are passed over, since they would set up the whole grid again for
  // nothing.
  if (name == "money") updateShop();
}
