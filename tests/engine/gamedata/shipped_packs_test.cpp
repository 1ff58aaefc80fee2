// The pack folders the game ships: every level file has its cell and is named and numbered.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/gamedata/pack_manager.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"

namespace {

class ShippedPacks : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(NONOGRAM_SOURCE_DIR);
    clearAppPaths();
    createResourceManager();
  }
  void TearDown() override {
    manager_.unloadAll();
    destroyResourceManager();
    clearAppPaths();
    std::filesystem::current_path(previous_);
  }
  std::filesystem::path previous_;
  VCPackManager manager_;
};

TEST_F(ShippedPacks, EveryLevelFileHasItsCell) {
  manager_.load(nullptr, "pack.xml");
  struct Expected {
    const char* name;
    int kind;
    std::size_t levels;
  };
  const Expected expected[] = {{"pack01", VCPack::KIND_NORMAL, 15},     {"pack02", VCPack::KIND_NORMAL, 15},
                               {"pack03", VCPack::KIND_NORMAL, 15},     {"pack04", VCPack::KIND_NORMAL, 15},
                               {"pack05", VCPack::KIND_NORMAL, 15},     {"pack06", VCPack::KIND_NORMAL, 15},
                               {"tutorial01", VCPack::KIND_TUTORIAL, 3}};
  int previousCondition = -1;
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    VCPack* pack = manager_.findPack(e.name, e.kind);
    ASSERT_NE(pack, nullptr);
    // The first pack and the tutorial are free and open from the start; each later pack is bought
    // or opened by more stars than the one before it.
    const bool first = e.kind == VCPack::KIND_TUTORIAL || std::string(e.name) == "pack01";
    const int condition = pack->findProperty("condition_to_pass")->i;
    EXPECT_EQ(pack->findProperty("is_lock")->i, first ? 0 : 1);
    EXPECT_EQ(condition == 0, first);
    EXPECT_EQ(pack->findProperty("price")->i == 0, first);
    if (e.kind == VCPack::KIND_NORMAL) {
      EXPECT_GT(condition, previousCondition);
      previousCondition = condition;
    }
    const std::vector<VCLevel*> levels = pack->levels();
    ASSERT_EQ(levels.size(), e.levels);
    for (std::size_t i = 0; i < levels.size(); ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s.level%02zu", e.name, i + 1);
      EXPECT_EQ(levels[i]->properties.find("name")->text, name);
      EXPECT_EQ(levels[i]->properties.find("number")->i, static_cast<int>(i) + 1);
      EXPECT_NE(getXmlResource(levels[i]->properties.find("path")->text), nullptr);
      EXPECT_EQ(levels[i]->properties.find("is_open")->i, e.kind == VCPack::KIND_TUTORIAL ? 1 : 0);
    }
  }
  // A new player can start: the first pack opens with its first level.
  VCPack* first = manager_.findPack("pack01", VCPack::KIND_NORMAL);
  EXPECT_TRUE(first->tryUnlock(manager_.totalStars()));
  EXPECT_EQ(first->firstLevel()->properties.find("is_open")->i, 1);
}

}  // namespace
