// One named player's profile: volumes, option flags, item counts and the saved progress of every
// pack and level, with its "player" element of the players file.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/resources/property_map.h"

namespace pugi {
class xml_node;
}

class VCPlayer {
 public:
  VCPlayer() = default;
  VCPlayer(const VCPlayer& other) = default;
  VCPlayer& operator=(const VCPlayer& other) = default;
  virtual ~VCPlayer() = default;

  // Reads a "player" element; missing attributes give 0 and false, not the new player's values.
  virtual void loadXml(const pugi::xml_node& element);
  // Adds the attributes and children to an element the caller has created.
  virtual void saveXml(pugi::xml_node& element) const;

  std::string nameUtf8() const;
  // 0 when the player holds none.
  std::int32_t itemCount(const std::string& itemName) const;
  void setItemCount(const std::string& itemName, std::int32_t count) { items[itemName] = count; }
  // Replaces the stored map of that name, or inserts a copy.
  void setPackProperties(const std::string& packName, const VCPropertyMap& properties);
  void setLevelProperties(const std::string& levelName, const VCPropertyMap& properties);

  std::map<std::string, std::int32_t> items;
  std::map<std::string, VCPropertyMap> packs;
  std::map<std::string, VCPropertyMap> levels;
  std::wstring name;
  float soundVolume = 50.0f;
  float musicVolume = 50.0f;
  bool passedTutorial = false;
  bool gameCursor = true;
};
