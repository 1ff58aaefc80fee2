// The part of a paged grid that the game data uses, until the grid's own item and grid classes
// take their place: an item with a size, an index and properties, and a list of items made from
// the children of a pages description.
#pragma once
#include <deque>
#include <string>

#include "engine/resources/property_map.h"

namespace pugi {
class xml_node;
}
class VCStringTable;

class VCDataItem {
 public:
  VCDataItem() = default;
  // id = index, then the element: "size" and the "property" child (the widgets come with the grid).
  VCDataItem(const pugi::xml_node& element, int index, const VCStringTable* strings = nullptr);
  VCDataItem(const VCDataItem&) = default;
  VCDataItem& operator=(const VCDataItem&) = default;
  virtual ~VCDataItem() = default;

  void loadXml(const pugi::xml_node& element, const VCStringTable* strings);
  // Gives back what the item opened.
  virtual void unload() {}
  // Null when the key is missing.
  virtual VCProperty* findProperty(const std::string& key);

  int id = -1;
  int width = 0;
  int height = 0;
  VCPropertyMap properties;
};

class VIDataPagesDelegate {
 public:
  virtual ~VIDataPagesDelegate() = default;
  // Null: the child adds no item.
  virtual VCDataItem* createItem(const pugi::xml_node& node, int index) = 0;
};

class VCDataPages {
 public:
  VCDataPages() = default;
  VCDataPages(const VCDataPages&) = delete;
  VCDataPages& operator=(const VCDataPages&) = delete;
  virtual ~VCDataPages();

  // The layout attributes, then one item per child element: made by the delegate when set, else
  // by createItem, else a plain item.
  void loadXml(const pugi::xml_node& element, const VCStringTable* strings = nullptr);
  virtual VCDataItem* createItem(const pugi::xml_node& node, int index);

  int cols = 0;
  int rows = 0;
  std::deque<VCDataItem*> items;  // owned
  VIDataPagesDelegate* delegate = nullptr;
};
