#include "engine/gamedata/player.h"

#include <cstdio>
#include <pugixml.hpp>

#include "engine/platform/text_conversion.h"

namespace {

// "%g": 50 stays 50 and 37.5 stays 37.5.
std::string volumeText(float volume) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(volume));
  return text;
}

// Every child of the element, whatever its name; the first of a name stays.
void loadNamedMaps(const pugi::xml_node& element, std::map<std::string, VCPropertyMap>& maps) {
  for (const pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string name = child.attribute("name").value();
    if (maps.count(name)) continue;
    maps[name].loadXml(child);
  }
}

void saveNamedMaps(pugi::xml_node& parent, const char* childName,
                   const std::map<std::string, VCPropertyMap>& maps) {
  for (const auto& entry : maps) {
    pugi::xml_node child = parent.append_child(childName);
    child.append_attribute("name").set_value(entry.first.c_str());
    entry.second.saveXml(child);
  }
}

}  // namespace

std::string VCPlayer::nameUtf8() const { return wideToUtf8(name); }

std::int32_t VCPlayer::itemCount(const std::string& itemName) const {
  const auto found = items.find(itemName);
  return found == items.end() ? 0 : found->second;
}

void VCPlayer::setPackProperties(const std::string& packName, const VCPropertyMap& properties) {
  packs[packName] = properties;
}

void VCPlayer::setLevelProperties(const std::string& levelName, const VCPropertyMap& properties) {
  levels[levelName] = properties;
}

void VCPlayer::loadXml(const pugi::xml_node& element) {
  name = utf8ToWide(element.attribute("name").value());
  soundVolume = element.attribute("sound_volume").as_float(0.0f);
  musicVolume = element.attribute("music_volume").as_float(0.0f);
  passedTutorial = element.attribute("passed_tutorial").as_bool(false);
  gameCursor = element.attribute("game_cursor").as_bool(false);

  // The first "item" and every sibling after it, whatever its name; a later namesake wins.
  for (pugi::xml_node item = element.child("playeritems").child("item"); item; item = item.next_sibling()) {
    if (item.type() != pugi::node_element) continue;
    items[item.attribute("name").value()] = item.attribute("count").as_int(0);
  }
  loadNamedMaps(element.child("levels"), levels);
  loadNamedMaps(element.child("packs"), packs);
}

void VCPlayer::saveXml(pugi::xml_node& element) const {
  element.append_attribute("name").set_value(nameUtf8().c_str());
  element.append_attribute("sound_volume").set_value(volumeText(soundVolume).c_str());
  element.append_attribute("music_volume").set_value(volumeText(musicVolume).c_str());
  element.append_attribute("passed_tutorial").set_value(passedTutorial ? "true" : "false");
  element.append_attribute("game_cursor").set_value(gameCursor ? "true" : "false");

  pugi::xml_node itemsNode = element.append_child("playeritems");
  for (const auto& entry : items) {
    pugi::xml_node item = itemsNode.append_child("item");
    item.append_attribute("name").set_value(entry.first.c_str());
    item.append_attribute("count").set_value(intToString(entry.second).c_str());
  }
  if (!levels.empty()) {
    pugi::xml_node levelsNode = element.append_child("levels");
    saveNamedMaps(levelsNode, "level", levels);
  }
  if (!packs.empty()) {
    pugi::xml_node packsNode = element.append_child("packs");
    saveNamedMaps(packsNode, "pack", packs);
  }
}
