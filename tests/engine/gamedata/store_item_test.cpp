#include "engine/gamedata/store_item.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/gamedata/leaderboard_table.h"
#include "engine/gamedata/player.h"
#include "tests/engine/gamedata/gamedata_test_support.h"

namespace {

using namespace gamedata_test;

const char kStore[] =
    "<store><!-- the first item follows -->"
    "<item name=\"hint\" price=\"10\" annotation=\"hint_text\" image=\"hint.png\" value=\"1\">"
    "<item name=\"hint\" price=\"25\" value=\"3\"/></item>"
    "<offer name=\"heart\" price=\"5\" value=\"2\"/>"
    "<item name=\"heart\" price=\"50\" value=\"4\"/>"
    "<item name=\"money\" price=\"1\" endless=\"yes\"/>"
    "<item name=\"broken\" price=\"1\"/>"
    "</store>";

class StoreItems : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(document_.load_string(kStore));
    ASSERT_TRUE(list_.loadXml(document_.document_element()));
  }
  // The price of the tier offered, or "none".
  std::string offered(const char* name, int count) {
    VCStoreItem* item = list_.findAvailable(name, count);
    return item ? item->find("price")->text : "none";
  }
  pugi::xml_document document_;
  VCStoreItemList list_;
};

TEST_F(StoreItems, ReadsItemsAndTheirTiers) {
  ASSERT_EQ(list_.items.size(), 5u);  // siblings count whatever their name
  const VCStoreItem& hint = *list_.items[0];
  EXPECT_EQ(hint.find("annotation")->text, "hint_text");
  EXPECT_EQ(hint.find("image")->text, "hint.png");
  EXPECT_EQ(hint.value(), 1);
  EXPECT_EQ(hint.find("endless")->i, 0);
  ASSERT_EQ(hint.children.size(), 1u);
  EXPECT_EQ(hint.children[0]->value(), 3);
  EXPECT_EQ(hint.children[0]->find("image")->text, "");
  EXPECT_EQ(list_.items[3]->find("endless")->i, 1);
  EXPECT_FALSE(VCStoreItemList().loadXml(pugi::xml_node()));
}

TEST_F(StoreItems, OffersTheTierThePlayerCanStillBuy) {
  struct Case {
    const char* name;
    int count;
    const char* price;
  };
  const Case cases[] = {
      {"hint", 0, "10"},    {"hint", 1, "25"},     {"hint", 2, "25"},    {"hint", 3, "none"},
      {"heart", 1, "5"},    {"heart", 2, "50"},    {"heart", 4, "none"}, {"money", 0, "1"},
      {"money", 1000, "1"}, {"broken", 0, "none"}, {"Hint", 0, "none"},  {"unknown", 0, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.count));
    EXPECT_EQ(offered(c.name, c.count), c.price);
  }
  VCPlayer player;
  player.setItemCount("hint", 1);
  EXPECT_EQ(offered("hint", player.itemCount("hint")), "25");
  list_.clear();
  EXPECT_TRUE(list_.items.empty());
}

class Leaderboards : public DataFolderTest {};

TEST_F(Leaderboards, MapsNamesToIdentifiers) {
  put("leaderboards.xml",
      "<leaderboards><board name=\"Score\" leaderboard_id=\"id.score\"/><board name=\"Stars\"/>"
      "<board leaderboard_id=\"x\"/><board name=\"Score\" leaderboard_id=\"id.other\"/></leaderboards>");
  openRepository("");
  VCLeaderboardTable table;
  table.load("leaderboards.xml");
  EXPECT_EQ(table.leaderboardId("Score"), "id.score");
  EXPECT_EQ(table.leaderboardId("Stars"), "");
  EXPECT_EQ(table.ids.size(), 1u);
}

TEST_F(Leaderboards, AMissingFileEndsTheProgram) {
  put("broken.xml", "<leaderboards><board");
  openRepository("");
  EXPECT_EXIT(VCLeaderboardTable().load("missing.xml"), ::testing::ExitedWithCode(255), "");
  EXPECT_EXIT(VCLeaderboardTable().load("broken.xml"), ::testing::ExitedWithCode(255), "");
}

}  // namespace
