// One entry of the shop's grid: a store item by name with the annotation, price and picture of the
// tier the player can buy next, or the sold-out look once its chain is bought to the end; and the
// rule that enables its buy button.
#pragma once
#include <memory>
#include <string>

#include "engine/gui/pages_item.h"

class VCStoreItem;
class VCStringTable;

// The store items whose entries follow a rule of their own.
inline constexpr const char* kRefillHintItem = "refill_hint";
inline constexpr const char* kLifeRefillItem = "life_refill";
inline constexpr const char* kSecondChanceItem = "secondchance";

// The item's "price" as a whole number of coins; -1 when it is none or below 0 (nothing is sold).
int storeItemPrice(const VCStoreItem& item);

class gcPagesItem_Shop : public VCPagesItem {
 public:
  enum WidgetId { ID_BUY = 1, ID_NAME = 2, ID_ANNOTATION = 3, ID_PRICE = 4, ID_IMAGE = 5, ID_SOLD_OUT = 6 };

  // The node's "type" and "gameplayonly"; label 3 and image 5 as loaded are the sold-out look.
  // The table translates the names and annotations (null: the keys are shown).
  gcPagesItem_Shop(const pugi::xml_node& node, int index, const VCStringTable* table);

  void loadResources() override;
  void releaseResources() override;
  // The release reaches the entry's widgets; only one on the buy button counts as a click.
  int onPointerReleased(int button) override;
  // Set up again from the store; a loaded entry reloads, so that a new picture is taken.
  void onRefresh() override;

  // The tier on sale (null when there is none or no player), its texts and the entry's state.
  void setUp();
  // Enables the buy button when the rule holds, disables it otherwise; nothing without a GUI or a
  // current player.
  void applyBuyButtonRule(bool affordable);
  // The rule: affordable, a tier on sale, a level running for a gameplay-only entry, and the
  // item's own test (hints can be refilled; hearts are missing).
  bool buyAllowed(bool affordable) const;

  std::string storeItemName;  // "type"
  bool gameplayOnly = false;
  std::wstring defaultAnnotation;
  std::string defaultImage;
  std::wstring annotation;
  int price = 0;
  std::string priceText;
  std::string imageName;
  bool loaded = false;
  bool found = true;

 private:
  enum State { STATE_ON_SALE = 0, STATE_SOLD_OUT = 2 };
  void writeTexts();
  void applyState(State state);
  std::wstring translate(const std::string& key) const;

  const VCStringTable* mStrings;  // not owned
};
