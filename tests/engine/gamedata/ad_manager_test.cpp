#include "engine/gamedata/ad_manager.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace {

// An ad description element of the given children.
pugi::xml_node adElement(pugi::xml_document& document, const char* children) {
  const std::string text = std::string("<ad>") + children + "</ad>";
  EXPECT_TRUE(document.load_string(text.c_str()));
  return document.child("ad");
}

TEST(AdManager, NoListedNetworkIsEverRegistered) {
  struct Case {
    const char* label;
    const char* children;
  };
  for (const Case& c : {Case{"two known networks",
                             "<n><param key=\"name\" value=\"admob\"/><param key=\"id\" value=\"x\"/></n>"
                             "<n><param key=\"name\" value=\"tapjoy\"/></n>"},
                        Case{"no name, and an unknown one",
                             "<n><param key=\"app\" value=\"1\"/></n>"
                             "<n><param key=\"name\" value=\"AdMob\"/></n>"},
                        Case{"one network twice",
                             "<a><param key=\"name\" value=\"chartboost\"/></a>"
                             "<b><param key=\"name\" value=\"chartboost\"/></b>"}}) {
    SCOPED_TRACE(c.label);
    pugi::xml_document document;
    VCAdManager manager;
    EXPECT_TRUE(manager.loadXml(adElement(document, c.children)));
    EXPECT_TRUE(manager.wrappers.empty());
    for (std::int32_t id = VCAdManager::IAD; id <= VCAdManager::UNKNOWN; ++id)
      EXPECT_EQ(manager.findWrapper(id), nullptr);
  }
}

TEST(AdManager, NamesMapToTheirNetworkIdsAndOnlyKnownIdsGetAWrapper) {
  const std::pair<const char*, std::int32_t> names[] = {
      {"iad", 0},       {"iad_fs", 1}, {"admob", 2},      {"chartboost", 3}, {"adbuddiz", 4}, {"adcolony", 5},
      {"gamehouse", 6}, {"flurry", 7}, {"sponsorpay", 8}, {"tapjoy", 9},     {"", 11},        {"iad ", 11}};
  VCAdManager manager;
  for (const auto& [name, id] : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(VCAdManager::networkId(name), id);
    const std::unique_ptr<VIAdWrapper> wrapper = manager.createWrapper(id);
    EXPECT_EQ(wrapper != nullptr, id <= VCAdManager::TAPJOY);
    // The stand-in never starts up.
    if (wrapper) {
      EXPECT_FALSE(wrapper->init(VCPropertyMap()));
    }
  }
  EXPECT_EQ(manager.createWrapper(10), nullptr);
  EXPECT_EQ(manager.createWrapper(-1), nullptr);
}

// A network that starts up, to show that a registered id is not tried again.
class StartingWrapper : public VCAdWrapperTest {
 public:
  StartingWrapper() : VCAdWrapperTest(nullptr) {}
  bool init(const VCPropertyMap&) override { return true; }
};

TEST(AdManager, ARegisteredNetworkIsNotReplacedAndDestroyEmptiesTheManager) {
  VCAdManager manager;
  manager.wrappers[VCAdManager::ADMOB] = std::make_unique<StartingWrapper>();
  VIAdWrapper* registered = manager.findWrapper(VCAdManager::ADMOB);
  VCPropertyMap description;
  description.setName("admob");
  EXPECT_FALSE(manager.addWrapper(description));
  EXPECT_EQ(manager.findWrapper(VCAdManager::ADMOB), registered);
  manager.destroy();
  EXPECT_EQ(manager.findWrapper(VCAdManager::ADMOB), nullptr);
  EXPECT_EQ(&VCAdManager::instance(), &VCAdManager::instance());
}

}  // namespace
