#include "engine/gamedata/trophy_list.h"

#include <pugixml.hpp>

#include "engine/resources/resource_manager.h"

bool VCTrophyList::load(const std::string& resourceName) {
  pugi::xml_document* document = getXmlResource(resourceName);
  if (!document) return false;
  const pugi::xml_node root = document->child("trophies");
  if (root) {
    for (const pugi::xml_node element : root.children()) {
      if (element.type() != pugi::node_element) continue;
      auto trophy = std::make_unique<VEL::G_TROPHY>();
      trophy->loadXml(element);
      trophies.push_back(std::move(trophy));
    }
  }
  releaseResource(document);
  return static_cast<bool>(root);
}

void VCTrophyList::clear() { trophies.clear(); }

VEL::G_TROPHY* VCTrophyList::find(const std::string& name) const {
  for (const auto& trophy : trophies) {
    if (trophy->name == name) return trophy.get();
  }
  return nullptr;
}

bool VCTrophyList::report(const std::string& name, const VS_TROPHY_VALUE& value) {
  VEL::G_TROPHY* trophy = find(name);
  if (!trophy) return false;
  const bool awarded = trophy->check(value);
  if (awarded && dispatcher) notifyAchieved(trophy);
  return awarded;
}

void VCTrophyList::notifyAchieved(VEL::G_TROPHY* trophy) {
  if (dispatcher) dispatcher->deliver(kTrophyAwardedEvent, trophy);
}
