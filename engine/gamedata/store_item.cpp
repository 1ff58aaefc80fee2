#include "engine/gamedata/store_item.h"

#include <pugixml.hpp>

namespace {

// The first child named "item" and every element after it, whatever its name.
template <class Visit>
void forEachItem(const pugi::xml_node& node, Visit visit) {
  for (pugi::xml_node child = node.child("item"); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) visit(child);
  }
}

}  // namespace

VCStoreItem::VCStoreItem(const pugi::xml_node& element) {
  for (const char* key : {"name", "price", "annotation", "image", "value"}) {
    setString(key, element.attribute(key).value());
  }
  setBool("endless", element.attribute("endless").as_bool(false));
  forEachItem(element,
              [this](const pugi::xml_node& child) { children.push_back(std::make_unique<VCStoreItem>(child)); });
}

std::int32_t VCStoreItem::value() const {
  const VCProperty* property = find("value");
  return property ? property->i : 0;
}

VCStoreItem* VCStoreItem::findAvailable(const std::string& name, std::int32_t count) {
  const VCProperty* itemName = find("name");
  if (itemName && itemName->text == name) {
    const VCProperty* endless = find("endless");
    if ((endless && endless->i != 0) || count < value()) return this;
  }
  for (const auto& child : children) {
    if (VCStoreItem* found = child->findAvailable(name, count)) return found;
  }
  return nullptr;
}

bool VCStoreItemList::loadXml(const pugi::xml_node& node) {
  if (!node) return false;
  forEachItem(node, [this](const pugi::xml_node& child) { items.push_back(std::make_unique<VCStoreItem>(child)); });
  return true;
}

VCStoreItem* VCStoreItemList::findAvailable(const std::string& name, std::int32_t count) {
  for (const auto& item : items) {
    if (VCStoreItem* found = item->findAvailable(name, count)) return found;
  }
  return nullptr;
}

void VCStoreItemList::clear() { items.clear(); }
