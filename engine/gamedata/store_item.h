// The goods of the shop: each item with its price, texts, picture and the count it gives, nested
// as tiers, and the rule that picks the tier a player can still buy.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/property_map.h"

namespace pugi {
class xml_node;
}

class VCStoreItem : public VCPropertyMap {
 public:
  // The attributes as text properties ("endless" as a boolean) and every further tier.
  explicit VCStoreItem(const pugi::xml_node& element);
  VCStoreItem(const VCStoreItem&) = delete;
  VCStoreItem& operator=(const VCStoreItem&) = delete;

  // The player's count once this tier is bought.
  std::int32_t value() const;
  // This item when it has that name and is endless or above count, else the first available
  // tier below it; null when none is left.
  VCStoreItem* findAvailable(const std::string& name, std::int32_t count);

  std::vector<std::unique_ptr<VCStoreItem>> children;  // in document order
};

class VCStoreItemList {
 public:
  VCStoreItemList() = default;
  VCStoreItemList(const VCStoreItemList&) = delete;
  VCStoreItemList& operator=(const VCStoreItemList&) = delete;

  // Appends an item for the node's first "item" child and every sibling after it; false for a
  // missing node.
  bool loadXml(const pugi::xml_node& node);
  // The first available tier among the top-level items, in order.
  VCStoreItem* findAvailable(const std::string& name, std::int32_t count);
  void clear();

  std::vector<std::unique_ptr<VCStoreItem>> items;
};
