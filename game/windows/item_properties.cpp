/*
 * Reads typed values from a grid item's properties, with a fallback for a missing key. Flags and
 * widget ids both go through itemInt, so they share its lookup.
 */
#include "game/windows/item_properties.h"

#include "engine/gui/pages_item.h"

int itemInt(VCPagesItem& item, const std::string& key, int missing) {
  const VCProperty* value = item.findProperty(key);
  return value ? value->i : missing;
}

unsigned itemUnsigned(VCPagesItem& item, const std::string& key) {
  const VCProperty* value = item.findProperty(key);
  return value ? value->u : 0;
}

bool itemFlag(VCPagesItem& item, const std::string& key) { return itemInt(item, key) != 0; }

std::string itemText(VCPagesItem& item, const std::string& key) {
  const VCProperty* value = item.findProperty(key);
  return value ? value->text : std::string();
}

VEL::VC_GUI_OBJECT* itemWidget(VCPagesItem& item, const std::string& key) {
  // The fallback is -1 because 0 is accepted as a widget id; with a fallback of 0 a missing key
  // would look up widget 0.
  const int id = itemInt(item, key, -1);
  return id >= 0 && item.guiTree ? item.guiTree->root->findById(id) : nullptr;
}

void showItemWidget(VCPagesItem& item, const std::string& key, bool visible) {
  const int id = itemInt(item, key, -1);
  if (id >= 0) item.setGuiVisible(id, visible);
}
