// The pack folders the game ships: every level file has its cell and is named and numbered.
#include <gtest/gtest.h>

#include <filesystem>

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
  for (const Expected& e :
       {Expected{"pack01", VCPack::KIND_NORMAL, 12}, Expected{"tutorial01", VCPack::KIND_TUTORIAL, 3}}) {
    SCOPED_TRACE(e.name);
    VCPack* pack = manager_.findPack(e.name, e.kind);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->findProperty("condition_to_pass")->i, 0);
    EXPECT_EQ(pack->findProperty("is_lock")->i, 0);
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
