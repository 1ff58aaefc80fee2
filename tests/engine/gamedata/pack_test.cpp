#include "engine/gamedata/pack.h"

#include <gtest/gtest.h>

#include "tests/engine/gamedata/gamedata_test_support.h"

namespace {

using namespace gamedata_test;

using PackTest = DataFolderTest;

std::string text(VCPagesItem* item, const char* key) { return item->properties.find(key)->text; }

// A pack without files whose levels have these stars.
void fillLevels(VCPack& pack, const std::vector<unsigned>& stars) {
  for (unsigned s : stars) {
    auto level = std::make_unique<VCLevel>();
    level->properties.setUnsigned("stars", s);
    pack.levelPages.items.push_back(std::move(level));
  }
}

TEST_F(PackTest, LevelsTakeTheFolderFilesInNameOrder) {
  putPack("pack01", {"lvl.hard.xml", "a.xml"}, 3,
          "<param key=\"condition_to_pass\" value=\"5\"/><param key=\"background\" value=\"bg.png\"/>");
  put("pack01/tutorial/a/step1.xml", "<step/>");
  put("pack01/image/tile.png", "png");

  VCPack pack;
  ASSERT_TRUE(pack.load("pack01", nullptr, VCPack::KIND_NORMAL, "pack.xml"));
  EXPECT_EQ(text(&pack, "name"), "pack01");
  EXPECT_EQ(pack.findProperty("condition_to_pass")->i, 5);
  EXPECT_EQ(pack.findProperty("background")->text, "bg.png");
  EXPECT_EQ(pack.width, 200);
  EXPECT_EQ(pack.levelPages.cols, 4);

  const std::vector<VCLevel*> levels = pack.levels();
  ASSERT_EQ(levels.size(), 3u);
  struct Expected {
    const char* name;
    const char* path;
    int number;
  };
  const Expected expected[] = {
      {"pack01.a", "pack01 a.xml", 1}, {"pack01.lvl", "pack01 lvl.hard.xml", 2}, {"empty", "", 0}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(text(levels[i], "name"), expected[i].name);
    EXPECT_EQ(text(levels[i], "path"), expected[i].path);
    EXPECT_EQ(levels[i]->properties.find("number")->i, expected[i].number);
    EXPECT_EQ(levels[i]->properties.find("is_open")->i, 0);
    EXPECT_EQ(levels[i]->properties.find("time")->f, 9999.0f);
    EXPECT_EQ(levels[i]->id, i);
  }
  EXPECT_EQ(levels[0]->tutorialFiles, VS_STRING_QUEUE{"pack01/tutorial/a step1.xml"});
  EXPECT_EQ(levels[0]->tutorialFolder, "pack01/tutorial/a");
  EXPECT_TRUE(levels[1]->tutorialFiles.empty());
  EXPECT_NE(gResourceManager->find("pack01/tutorial/a step1.xml"), nullptr);
  EXPECT_NE(gResourceManager->find("pack01/image tile.png"), nullptr);
  EXPECT_NE(gResourceManager->find("pack01 a.xml"), nullptr);

  EXPECT_EQ(pack.findLevel("pack01.lvl"), levels[1]);
  EXPECT_EQ(pack.findLevel("pack01.lv"), &emptyLevel());
  pack.selectedLevel = levels[0];
  EXPECT_EQ(pack.nextLevel(), levels[1]);
  pack.selectedLevel = levels[2];  // number 0: the first again
  EXPECT_EQ(pack.nextLevel(), levels[0]);

  pack.onUnload();
  EXPECT_EQ(gResourceManager->find("pack01/tutorial/a step1.xml"), nullptr);
  EXPECT_EQ(gResourceManager->find("pack01 a.xml"), nullptr);
}

TEST_F(PackTest, TutorialLevelsStartOpen) {
  putPack("tutorial01", {"a.xml", "b.xml"}, 2);
  VCPack pack;
  pack.load("tutorial01", nullptr, VCPack::KIND_TUTORIAL, "pack.xml");
  for (VCLevel* level : pack.levels()) EXPECT_EQ(level->properties.find("is_open")->i, 1);
}

TEST_F(PackTest, AMissingPageLayoutEndsTheProgram) {
  putPack("pack01", {"a.xml"}, 1);
  fs::remove(resources_ / "pack01/main/pages.xml");
  EXPECT_EXIT(VCPack().load("pack01", nullptr, VCPack::KIND_NORMAL, "pack.xml"),
              ::testing::ExitedWithCode(255), "");
}

TEST(Pack, TryUnlockOpensThePackAndItsFirstLevel) {
  VCPack pack;
  fillLevels(pack, {0, 0});
  pack.properties.setInt("condition_to_pass", 10);
  EXPECT_FALSE(pack.tryUnlock(9));
  EXPECT_EQ(pack.properties.find("is_open")->i, 0);
  EXPECT_EQ(pack.firstLevel()->properties.find("is_open")->i, 0);
  for (int total : {10, 10, 30}) {
    EXPECT_TRUE(pack.tryUnlock(total));
    EXPECT_EQ(pack.properties.find("is_open")->i, 1);
    EXPECT_EQ(pack.firstLevel()->properties.find("is_open")->i, 1);
    EXPECT_EQ(pack.levels()[1]->properties.find("is_open")->i, 0);
  }
  VCPack empty;  // no levels: only the pack opens
  EXPECT_TRUE(empty.tryUnlock(0));
  EXPECT_EQ(emptyLevel().properties.find("is_open")->i, 0);
}

TEST(Pack, StarSums) {
  VCPack pack;
  EXPECT_EQ(pack.completedFraction(), 0.0f);  // no levels
  fillLevels(pack, {3, 0, 1, 0, 3, 0, 2, 0, 0, 0});
  EXPECT_FLOAT_EQ(pack.completedFraction(), 0.4f);
  EXPECT_EQ(pack.starSum(), 9);
  EXPECT_EQ(pack.threeStarCount(), 2);
}

TEST(Pack, DottedKeysNameALevel) {
  VCPack pack;
  fillLevels(pack, {2});
  pack.levels()[0]->properties.setString("name", "plain");
  EXPECT_EQ(pack.findProperty("plain.stars")->u, 2u);
  EXPECT_EQ(pack.findProperty("plain.missing"), nullptr);
  EXPECT_EQ(pack.findProperty("other.stars"), nullptr);
  EXPECT_EQ(pack.findProperty("missing"), nullptr);
  EXPECT_EQ(pack.findProperty("is_lock")->i, 0);
}

}  // namespace
