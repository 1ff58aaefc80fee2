#include "engine/gamedata/pages_seam.h"

#include <pugixml.hpp>

#include "engine/platform/text_conversion.h"

VCDataItem::VCDataItem(const pugi::xml_node& element, int index, const VCStringTable* strings) : id(index) {
  loadXml(element, strings);
}

void VCDataItem::loadXml(const pugi::xml_node& element, const VCStringTable*) {
  const pugi::xml_attribute size = element.attribute("size");
  if (size) parseIntPair(size.value(), width, height);
  const pugi::xml_node property = element.child("property");
  if (property) properties.loadXml(property);
}

VCProperty* VCDataItem::findProperty(const std::string& key) { return properties.find(key); }

VCDataPages::~VCDataPages() {
  for (VCDataItem* item : items) delete item;
}

void VCDataPages::loadXml(const pugi::xml_node& element, const VCStringTable* strings) {
  cols = element.attribute("cols").as_int(cols);
  rows = element.attribute("rows").as_int(rows);
  int index = 0;
  for (const pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;  // comments are no items
    VCDataItem* item = nullptr;
    if (delegate) {
      item = delegate->createItem(child, index);
      if (!item) continue;
    } else {
      item = createItem(child, index);
      if (!item) item = new VCDataItem(child, index, strings);
    }
    items.push_back(item);
    ++index;
  }
}

VCDataItem* VCDataPages::createItem(const pugi::xml_node&, int) { return nullptr; }
