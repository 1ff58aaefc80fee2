#include "engine/gamedata/pack_manager.h"

#include <gtest/gtest.h>

#include "engine/gamedata/player_manager.h"
#include "tests/engine/gamedata/gamedata_test_support.h"

namespace {

using namespace gamedata_test;

class PackManagerTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    putPack("pack01", {"level01.xml", "level02.xml", "level03.xml"}, 3);
    putPack("pack02", {"level01.xml", "level02.xml"}, 2, "<param key=\"is_lock\" value=\"true\"/>");
    putPack("tutorial", {"intro.xml", "rules.xml"}, 2);
    putPack("Pack03", {"level01.xml"}, 1);
    put("images/picture.png", "png");
    manager_.load(nullptr, "pack.xml");
  }
  void TearDown() override {
    manager_.unloadAll();
    DataFolderTest::TearDown();
  }
  VCLevel* level(const char* name) {
    manager_.selectLevel(name);
    return manager_.currentPack->selectedLevel;
  }
  static unsigned get(VCPagesItem* item, const char* key) { return item->properties.find(key)->u; }

  VCPackManager manager_;
};

TEST_F(PackManagerTest, ScansPackFoldersByKind) {
  const VCPackManager::PackList& normal = manager_.packsOfKind(VCPack::KIND_NORMAL);
  ASSERT_EQ(normal.size(), 2u);
  EXPECT_EQ(normal[0].properties.find("name")->text, "pack01");
  EXPECT_EQ(normal[1].properties.find("name")->text, "pack02");
  EXPECT_EQ(get(manager_.findPack("pack02", 0), "number"), 2u);
  ASSERT_EQ(manager_.packsOfKind(VCPack::KIND_TUTORIAL).size(), 1u);
  EXPECT_EQ(get(manager_.findPack("tutorial", 1), "number"), 1u);
  EXPECT_EQ(manager_.findPack("Pack03", 0), nullptr);
  EXPECT_EQ(manager_.findPack("tutorial", 0), nullptr);
  EXPECT_TRUE(manager_.packsOfKind(7).empty());
  EXPECT_EQ(manager_.getPack("x", 7), nullptr);
  EXPECT_EQ(manager_.packs.count(7), 1u);

  manager_.load(nullptr, "pack.xml");  // once only
  EXPECT_EQ(manager_.packsOfKind(VCPack::KIND_NORMAL).size(), 2u);
}

TEST_F(PackManagerTest, SelectsLevelsAndFindsTheNextPack) {
  EXPECT_FALSE(manager_.hasNextPack());  // nothing current yet
  EXPECT_EQ(manager_.nextPack(), &emptyPack());

  struct Case {
    const char* level;
    const char* pack;
    bool hasNext;
  };
  for (const Case& c : {Case{"pack01.level02", "pack01", true}, Case{"pack02.level01", "pack02", false},
                        Case{"tutorial.rules", "tutorial", false}}) {
    SCOPED_TRACE(c.level);
    VCLevel* selected = level(c.level);
    EXPECT_EQ(manager_.currentPack->properties.find("name")->text, c.pack);
    EXPECT_EQ(selected->properties.find("name")->text, c.level);
    EXPECT_EQ(manager_.hasNextPack(), c.hasNext);
  }
  level("pack01.level02");
  EXPECT_EQ(manager_.nextPack(), manager_.findPack("pack02", 0));
  EXPECT_EQ(manager_.currentPack->nextLevel()->properties.find("name")->text, "pack01.level03");

  manager_.selectLevel("nowhere.level01");  // unknown pack: the current one stays
  EXPECT_EQ(manager_.currentPack, manager_.findPack("pack01", 0));

  VCPack stray;
  manager_.currentPack = &stray;
  EXPECT_FALSE(manager_.hasNextPack());
  EXPECT_EQ(manager_.nextPack(), &emptyPack());
}

TEST_F(PackManagerTest, AFreshPlayerGetsTheKindRule) {
  level("pack01.level01")->properties.setUnsigned("stars", 2);
  VCPlayer player;
  manager_.applyProgress(&player);
  for (const auto& entry : manager_.packs) {
    for (const VCPack& pack : entry.second) {
      const bool tutorial = pack.kind == VCPack::KIND_TUTORIAL;
      EXPECT_EQ(pack.properties.find("is_open")->i, tutorial ? 1 : 0);
      for (VCLevel* l : pack.levels()) {
        EXPECT_EQ(get(l, "is_open"), tutorial ? 1u : 0u);
        EXPECT_EQ(get(l, "stars"), 0u);
      }
    }
  }
  EXPECT_EQ(manager_.totalStars(), 0);
}

TEST_F(PackManagerTest, WhatAPlayerHoldsNoMapForComesFromThePackDescription) {
  VCPack* bought = manager_.findPack("pack02", 0);
  ASSERT_EQ(get(bought, "is_lock"), 1u) << "the description locks it";
  // Another player has bought the pack and played its levels.
  const auto playedByAnother = [&] {
    bought->properties.setBool("is_lock", false);
    for (VCLevel* l : bought->levels()) {
      l->properties.setBool("is_open", true);
      l->properties.setUnsigned("stars", 2);
      l->properties.setUnsigned("play_count", 4);
    }
  };
  VCPlayer fresh;   // no maps at all
  VCPlayer sparse;  // maps without the keys
  sparse.setPackProperties("pack02", VCPropertyMap());
  VCPropertyMap score;
  score.setUnsigned("score", 50);
  sparse.setLevelProperties("pack02.level01", score);
  for (VCPlayer* player : {&fresh, &sparse}) {
    SCOPED_TRACE(player == &fresh ? "no maps" : "maps without the keys");
    playedByAnother();
    manager_.applyProgress(player);
    EXPECT_EQ(get(bought, "is_lock"), 1u);
    EXPECT_EQ(get(bought, "is_open"), 0u);
    for (VCLevel* l : bought->levels()) {
      EXPECT_EQ(get(l, "is_open"), 0u);
      EXPECT_EQ(get(l, "stars"), 0u);
      EXPECT_EQ(get(l, "play_count"), 0u) << "a first play counts as a first play";
    }
    EXPECT_EQ(get(manager_.findPack("pack01", 0), "is_lock"), 0u);
  }
  EXPECT_EQ(get(level("pack02.level01"), "score"), 50u);
}

TEST_F(PackManagerTest, ProgressSurvivesTheSavedPlayersFile) {
  TemporaryFolder saveFolder;
  struct Progress {
    const char* level;
    unsigned stars;
    float time;
  };
  const Progress won[] = {{"pack01.level01", 3, 12.5f},
                          {"pack01.level02", 1, 80.0f},
                          {"pack02.level01", 3, 7.0f},
                          {"tutorial.intro", 2, 30.0f}};
  for (const Progress& p : won) {
    VCLevel* l = level(p.level);
    l->properties.setBool("is_open", true);
    l->properties.setUnsigned("stars", p.stars);
    l->properties.setUnsigned("score", p.stars * 100);
    l->properties.setFloat("time", p.time);
  }
  level("pack01.level03")->properties.setBool("is_open", true);
  manager_.findPack("pack02", 0)->properties.setBool("is_lock", true);
  EXPECT_EQ(manager_.totalStars(), 7);  // the tutorial does not count
  EXPECT_EQ(manager_.totalThreeStarLevels(), 2);
  {
    VCPlayerManager players;
    VCPlayer* player = players.addPlayer(std::make_unique<VCPlayer>());
    player->name = L"Anna";
    players.setCurrentPlayer(player);
    manager_.storeProgress(player);
    ASSERT_TRUE(players.save(saveFolder.slashed()));
  }
  // Another player in between wipes the levels' state.
  VCPlayer stranger;
  manager_.applyProgress(&stranger);
  EXPECT_EQ(manager_.totalStars(), 0);

  VCPlayerManager players;
  ASSERT_TRUE(players.load(saveFolder.slashed()));
  manager_.applyProgress(players.currentPlayer);
  for (const Progress& p : won) {
    SCOPED_TRACE(p.level);
    VCLevel* l = level(p.level);
    EXPECT_EQ(get(l, "is_open"), 1u);
    EXPECT_EQ(get(l, "stars"), p.stars);
    EXPECT_EQ(get(l, "score"), p.stars * 100);
    EXPECT_EQ(l->properties.find("time")->f, p.time);
  }
  EXPECT_EQ(get(level("pack01.level03"), "is_open"), 1u);
  EXPECT_EQ(get(level("pack01.level03"), "stars"), 0u);
  EXPECT_EQ(level("pack01.level03")->properties.find("time")->f, 9999.0f);
  EXPECT_EQ(get(level("pack02.level02"), "is_open"), 0u);
  EXPECT_EQ(get(level("tutorial.rules"), "is_open"), 1u);
  EXPECT_EQ(get(manager_.findPack("pack02", 0), "is_lock"), 1u);
  EXPECT_EQ(get(manager_.findPack("pack01", 0), "is_lock"), 0u);
  EXPECT_EQ(get(manager_.findPack("pack02", 0), "is_open"), 1u);
  EXPECT_EQ(manager_.totalStars(), 7);
}

TEST_F(PackManagerTest, UnloadsOnce) {
  level("pack01.level01");
  EXPECT_TRUE(manager_.unloadAll());
  EXPECT_EQ(manager_.currentPack, nullptr);
  EXPECT_TRUE(manager_.packs.empty());
  EXPECT_EQ(gResourceManager->find("pack01/main pages.xml"), nullptr);
  EXPECT_FALSE(manager_.unloadAll());
}

}  // namespace
