#include "engine/gamedata/ad_manager.h"

#include <pugixml.hpp>

namespace {

struct NetworkName {
  const char* name;
  std::int32_t id;
};

const NetworkName kNetworks[] = {{"iad", VCAdManager::IAD},
                                 {"iad_fs", VCAdManager::IAD_FS},
                                 {"admob", VCAdManager::ADMOB},
                                 {"chartboost", VCAdManager::CHARTBOOST},
                                 {"adbuddiz", VCAdManager::ADBUDDIZ},
                                 {"adcolony", VCAdManager::ADCOLONY},
                                 {"gamehouse", VCAdManager::GAMEHOUSE},
                                 {"flurry", VCAdManager::FLURRY},
                                 {"sponsorpay", VCAdManager::SPONSORPAY},
                                 {"tapjoy", VCAdManager::TAPJOY}};

}  // namespace

VCAdManager& VCAdManager::instance() {
  static VCAdManager manager;
  return manager;
}

std::int32_t VCAdManager::networkId(const std::string& name) {
  for (const NetworkName& network : kNetworks)
    if (name == network.name) return network.id;
  return UNKNOWN;
}

bool VCAdManager::loadXml(const pugi::xml_node& element) {
  for (const pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    VCPropertyMap description;
    description.loadXml(child);
    addWrapper(description);
  }
  return true;
}

bool VCAdManager::addWrapper(const VCPropertyMap& description) {
  const VCProperty* name = description.find("name");
  const std::int32_t id = networkId(name ? name->text : std::string());
  if (wrappers.count(id)) return false;
  std::unique_ptr<VIAdWrapper> wrapper = createWrapper(id);
  // Kept only when the network starts up.
  if (!wrapper || !wrapper->init(description)) return false;
  wrappers[id] = std::move(wrapper);
  return true;
}

std::unique_ptr<VIAdWrapper> VCAdManager::createWrapper(std::int32_t id) {
  if (id < IAD || id > TAPJOY) return nullptr;
  return std::make_unique<VCAdWrapperTest>(this);
}

VIAdWrapper* VCAdManager::findWrapper(std::int32_t id) const {
  const auto found = wrappers.find(id);
  return found == wrappers.end() ? nullptr : found->second.get();
}

void VCAdManager::destroy() {
  wrappers.clear();
  delegate = nullptr;
}
