/*
 * Keeps one shop entry in step with the store. The setup looks the item up by name, fills the
 * fields from it or from the layout's defaults, writes them to the widgets and sets the state;
 * construction and refresh both go through it. The defaults must be read before the first setup
 * writes over them. The setup enables the buy button as if the money sufficed, so a caller that
 * knows the balance has to apply the button rule again afterwards.
 */
#include "game/windows/shop_item.h"

#include <pugixml.hpp>

#include "engine/gamedata/store_item.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_label.h"
#include "engine/platform/text_conversion.h"
#include "engine/platform/trace.h"
#include "engine/resources/string_table.h"
#include "game/shell/game.h"
#include "game/windows/window_steps.h"

int storeItemPrice(const VCStoreItem& item) {
  const VCProperty* price = item.find("price");
  int value = 0;
  // A price of "0" is valid and stays 0, so callers test for a value below 0 to find an item that
  // is not sold.
  if (!price || !parseInt(value, price->text) || value < 0) return -1;
  return value;
}

gcPagesItem_Shop::gcPagesItem_Shop(const pugi::xml_node& node, int index, const VCStringTable* table)
    : VCPagesItem(node, index, table), mStrings(table) {
  storeItemName = node.attribute("type").value();
  // The first character decides: 1, T, t, Y or y.
  gameplayOnly = node.attribute("gameplayonly").as_bool(false);
  if (guiTree) {
    if (VEL::VC_GUI_WLABEL* label = findLabelBelow(guiTree->root.get(), ID_ANNOTATION))
      defaultAnnotation = label->text;
    if (auto* image = dynamic_cast<VEL::VC_GUI_IMAGE*>(guiTree->root->findById(ID_IMAGE)))
      defaultImage = image->animation->fileName;
  }
  setUp();
}

std::wstring gcPagesItem_Shop::translate(const std::string& key) const {
  return mStrings ? mStrings->getWideByString(key) : utf8ToWide(key);
}

void gcPagesItem_Shop::setUp() {
  gcGame* game = currentGame();
  const VCStoreItem* item = game ? game->findStoreItem(storeItemName) : nullptr;
  // An item without a usable price is treated as not found, so it takes the sold-out branch below
  // instead of being offered for nothing.
  if (item && storeItemPrice(*item) < 0) {
    traceWarning("the store item \"%s\" has no price; it is not sold", storeItemName.c_str());
    item = nullptr;
  }
  if (item) {
    const VCProperty* key = item->find("annotation");
    annotation = key && !key->text.empty() ? translate(key->text) : std::wstring();
    price = storeItemPrice(*item);
    priceText = std::to_string(price);
    const VCProperty* image = item->find("image");
    imageName = image ? image->text : std::string();
  } else {
    annotation = defaultAnnotation;
    // A price of 0 passes any test for enough money, so it is the found flag that keeps a sold-out
    // entry from being bought.
    price = 0;
    priceText.clear();
    imageName = defaultImage;
  }
  // Set before the state is applied, because the buy button's rule reads it.
  found = item != nullptr;
  writeTexts();
  applyState(found ? STATE_ON_SALE : STATE_SOLD_OUT);
}

void gcPagesItem_Shop::writeTexts() {
  if (!guiTree) return;
  VEL::VC_GUI_OBJECT* root = guiTree->root.get();
  setLabelText(findLabelBelow(root, ID_NAME), translate(storeItemName));
  // An empty annotation leaves the label with the text it already has; the picture below is
  // treated the same way.
  if (!annotation.empty()) setLabelText(findLabelBelow(root, ID_ANNOTATION), annotation);
  setLabelText(findLabelBelow(root, ID_PRICE), priceText);
  if (auto* image = dynamic_cast<VEL::VC_GUI_IMAGE*>(root->findById(ID_IMAGE)); image && !imageName.empty())
    image->setTextureName(imageName);
}

void gcPagesItem_Shop::applyState(State state) {
  const bool onSale = state == STATE_ON_SALE;
  setGuiVisible(ID_SOLD_OUT, !onSale);
  setGuiVisible(ID_IMAGE, true);
  setGuiVisible(ID_BUY, onSale);
  applyBuyButtonRule(onSale);
}

bool gcPagesItem_Shop::buyAllowed(bool affordable) const {
  gcGame* game = currentGame();
  gcPlayer* player = game ? game->currentPlayer() : nullptr;
  // A player exists only when there is a game, so the lines below can use both without further
  // tests.
  if (!affordable || !found || !player) return false;
  if (gameplayOnly && !game->gameplay.isActive()) return false;
  // From here on a special item is decided by its own test alone, and an ordinary item needs
  // nothing more.
  if (storeItemName == kRefillHintItem) return game->gameplay.canRefillHints();
  // A refill that would give nothing is never sold: a running countdown means hearts are missing.
  if (storeItemName == kLifeRefillItem) return player->refreshHearts();
  // The level takes a second chance only while a loss waits for it; anywhere else it would be paid
  // for nothing.
  if (storeItemName == kSecondChanceItem) return game->gameplay.secondChanceOffered();
  return true;
}

void gcPagesItem_Shop::applyBuyButtonRule(bool affordable) {
  gcGame* game = currentGame();
  if (!guiTree || !game || !game->currentPlayer()) return;
  VEL::VC_GUI_OBJECT* widget = guiTree->root->findById(ID_BUY);
  // The enabled flag also moves the button to its first or its disabled frame.
  if (widget && widget->type == GUI_TYPE_BUTTON)
    static_cast<VEL::VC_GUI_BUTTON5*>(widget)->setEnabled(buyAllowed(affordable));
}

void gcPagesItem_Shop::loadResources() {
  if (!guiTree || loaded) return;
  // The picture's name has to be in place before the tree loads its resources.
  writeTexts();
  guiTree->loadResources();
  loaded = true;
}

void gcPagesItem_Shop::releaseResources() {
  // The flag is set only after a load through the GUI tree, so the tree needs no test of its own
  // here.
  if (!loaded) return;
  guiTree->releaseResources();
  loaded = false;
}

int gcPagesItem_Shop::onPointerReleased(int) {
  if (!guiTree) return 0;
  guiTree->lastEvent = guiTree->root->dispatchPointerReleased();
  return guiTree->lastEvent && guiTree->lastEvent->id == ID_BUY ? RESULT_HANDLED : 0;
}

void gcPagesItem_Shop::onRefresh() {
  setUp();
  // An entry that is not loaded needs no reload: its later load writes the texts and the picture's
  // name first.
  if (!loaded) return;
  releaseResources();
  loadResources();
}
