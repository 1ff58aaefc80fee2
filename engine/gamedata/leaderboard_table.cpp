#include "engine/gamedata/leaderboard_table.h"

#include <pugixml.hpp>

#include "engine/platform/engine_utilities.h"
#include "engine/resources/resource_manager.h"

void VCLeaderboardTable::load(const std::string& resourceName) {
  pugi::xml_document* document = getXmlResource(resourceName);
  if (!document || !document->document_element()) fatalLoadError(resourceName);
  for (const pugi::xml_node child : document->document_element().children()) {
    const pugi::xml_attribute name = child.attribute("name");
    const pugi::xml_attribute id = child.attribute("leaderboard_id");
    if (name && id) ids.emplace(name.value(), id.value());
  }
  releaseResource(document);
}

std::string VCLeaderboardTable::leaderboardId(const std::string& name) const {
  const auto found = ids.find(name);
  return found == ids.end() ? std::string() : found->second;
}
