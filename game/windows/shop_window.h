// The shop: the store items as pages of entries bought with the money won in levels. Over a level
// it keeps the level paused while it is open, and it tells the tutorial when it opens and closes.
#pragma once
#include <memory>
#include <string>

#include "engine/animation/event_dispatcher.h"
#include "engine/gui/pages.h"
#include "engine/windows/window.h"

class VCProperty;
class VCStoreItem;

class gcWindow_Shop : public VCWindow, public VIPagesDelegate, public VEL::gListener {
 public:
  enum WidgetId { ID_CLOSE = 1, ID_MONEY = 2, ID_OFFERWALL = 9 };

  // Hears every change of the current player's statistics through the context's dispatcher.
  gcWindow_Shop();
  // The grid leaves the script bots undeleted; it is this window's.
  ~gcWindow_Shop() override;

  // The grid file that the child "gPages" names, its entries made by createItem.
  void onLoadXml(const pugi::xml_node& root) override;
  // Pauses a running level, brings the entries up to date and tells that the shop opens.
  void onShowBegin() override;
  void onShowFinished() override;
  // Resumes a running level unless the pause menu stands under the shop; a hint refill bought
  // over a level may be bought again the next time.
  void onHideFinished() override;
  void refresh() override;
  void onCommand(int widgetId) override;
  std::unique_ptr<VCPagesItem> createItem(const pugi::xml_node& node, int index) override;
  // A click on an entry's buy button buys the tier on sale, when its rule still allows it.
  void onItemClicked(VCPagesItem* item) override;

  // The money label, then every entry set up again and its buy button by the player's money.
  void updateShop();
  // Pays for the store item and applies it; false (nothing changed) when the money is short.
  bool buy(const VCStoreItem& item);

  std::unique_ptr<VCPages> grid;  // also in the script bots, which do not delete it

 private:
  void onPropertyChanged(std::string name, const VCProperty* value);
};
