#include "engine/gamedata/player_manager.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "tests/engine/gamedata/gamedata_test_support.h"
#include "tests/support/save_faults.h"

namespace {

using namespace gamedata_test;

// Saving sets up the data folder, so each test runs in a fresh start-up folder.
using PlayerManager = DataFolderTest;

class RecordingDelegate : public VIPlayerManagerDelegate {
 public:
  void onCurrentPlayerChanged(VCPlayerManager*, VCPlayer* player) override { changedTo.push_back(player); }
  void onPlayersLoaded(VCPlayerManager*) override { ++loadedCalls; }
  std::vector<VCPlayer*> changedTo;
  int loadedCalls = 0;
};

VCPlayer* addNamed(VCPlayerManager& manager, const std::wstring& name) {
  auto player = std::make_unique<VCPlayer>();
  player->name = name;
  return manager.addPlayer(std::move(player));
}

VCPropertyMap progressMap(const char* stars, const char* time) {
  VCPropertyMap map;
  map.setBool("is_open", true);
  map.setString("stars", stars);
  map.setString("time", time);
  return map;
}

TEST_F(PlayerManager, WritesThePlayersFileInItsFormat) {
  TemporaryFolder folder;
  VCPlayerManager manager;
  VCPlayer* anna = addNamed(manager, L"Anna \u00e9");
  anna->musicVolume = 37.5f;
  anna->setItemCount("hint", 3);
  addNamed(manager, L"Bob");
  manager.setCurrentPlayer(anna);
  ASSERT_TRUE(manager.save(folder.slashed()));

  const std::string text = readFile(folder.path / "players.xml");
  EXPECT_EQ(text,
            "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n"
            "<Players current=\"Anna \xC3\xA9\">\n"
            "\t<player name=\"Anna \xC3\xA9\" sound_volume=\"50\" music_volume=\"37.5\" "
            "passed_tutorial=\"false\" game_cursor=\"true\">\n"
            "\t\t<playeritems>\n"
            "\t\t\t<item name=\"hint\" count=\"3\" />\n"
            "\t\t</playeritems>\n"
            "\t</player>\n"
            "\t<player name=\"Bob\" sound_volume=\"50\" music_volume=\"50\" passed_tutorial=\"false\" "
            "game_cursor=\"true\">\n"
            "\t\t<playeritems />\n"
            "\t</player>\n"
            "</Players>\n");
  EXPECT_TRUE(test_support::temporariesBeside(folder.path / "players.xml").empty());
}

TEST_F(PlayerManager, ProgressSurvivesSaveAndReload) {
  TemporaryFolder folder;
  const std::string saveFolder = folder.slashed() + "deeper/save/";  // created on the way
  {
    VCPlayerManager manager;
    VCPlayer* player = addNamed(manager, L"Anna");
    player->soundVolume = 20.0f;
    player->passedTutorial = true;
    player->setLevelProperties("pack01.level01", progressMap("3", "42.5"));
    player->setLevelProperties("pack01.level02", progressMap("1", "9999"));
    VCPropertyMap pack;
    pack.setBool("is_lock", false);
    player->setPackProperties("pack01", pack);
    manager.setCurrentPlayer(player);
    ASSERT_TRUE(manager.save(saveFolder));
  }
  VCPlayerManager manager;
  RecordingDelegate delegate;
  manager.delegate = &delegate;
  ASSERT_TRUE(manager.load(saveFolder));
  ASSERT_EQ(manager.players.size(), 1u);
  VCPlayer* player = manager.currentPlayer;
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(delegate.loadedCalls, 1);
  // As the first player read, then as the saved current one.
  EXPECT_EQ(delegate.changedTo, (std::vector<VCPlayer*>{player, player}));
  EXPECT_EQ(player->soundVolume, 20.0f);
  EXPECT_TRUE(player->passedTutorial);
  EXPECT_TRUE(player->gameCursor);
  ASSERT_EQ(player->levels.size(), 2u);
  const VCPropertyMap& first = player->levels["pack01.level01"];
  EXPECT_EQ(first.find("stars")->u, 3u);
  EXPECT_EQ(first.find("time")->f, 42.5f);
  EXPECT_EQ(first.find("is_open")->i, 1);
  EXPECT_EQ(player->packs["pack01"].find("is_lock")->i, 0);
}

TEST_F(PlayerManager, MissingOrDamagedFileGivesNoPlayersAndKeepsTheDamagedOne) {
  struct Case {
    const char* contents;  // null: no file
  };
  for (const Case& c : {Case{nullptr}, Case{"<Players current=\"A\"><player name=\"A\""}, Case{""}}) {
    TemporaryFolder folder;
    if (c.contents) writeFile(folder.path / "players.xml", c.contents);
    VCPlayerManager manager;
    RecordingDelegate delegate;
    manager.delegate = &delegate;
    EXPECT_FALSE(manager.load(folder.slashed()));
    EXPECT_TRUE(manager.players.empty());
    EXPECT_EQ(manager.currentPlayer, nullptr);
    EXPECT_EQ(delegate.loadedCalls, 1);
    EXPECT_EQ(fs::exists(folder.path / "players.xml.damaged"), c.contents != nullptr);
    if (c.contents) {
      EXPECT_EQ(readFile(folder.path / "players.xml.damaged"), c.contents);
    }
  }
}

TEST_F(PlayerManager, ReadingFollowsTheElementRules) {
  TemporaryFolder folder;
  writeFile(folder.path / "players.xml",
            "<Anything current=\"Z\"><who name=\"Z\" passed_tutorial=\"Yes\">"
            "<playeritems><junk name=\"x\" count=\"1\"/><item name=\"hint\" count=\"2\"/>"
            "<other name=\"hint\" count=\"5\"/></playeritems>"
            "<levels><level name=\"p.a\"><param key=\"stars\" value=\"2\"/></level>"
            "<level name=\"p.a\"><param key=\"stars\" value=\"3\"/></level></levels>"
            "</who></Anything>");
  VCPlayerManager manager;
  ASSERT_TRUE(manager.load(folder.slashed()));
  ASSERT_NE(manager.currentPlayer, nullptr);
  const VCPlayer& player = *manager.currentPlayer;
  EXPECT_EQ(player.soundVolume, 0.0f);  // missing: 0, not 50
  EXPECT_FALSE(player.gameCursor);      // missing: false, not true
  EXPECT_TRUE(player.passedTutorial);
  EXPECT_EQ(player.itemCount("hint"), 5);  // from the first "item" on; the later namesake wins
  EXPECT_EQ(player.itemCount("x"), 0);
  EXPECT_EQ(player.levels.at("p.a").find("stars")->u, 2u);  // the first entry stays
  EXPECT_TRUE(VCPlayer().gameCursor);
}

TEST_F(PlayerManager, ReadingKeepsTheFirstOfANameAndSelectsAfterTellingTheDelegate) {
  struct Case {
    const char* current;
    const wchar_t* expected;
    std::size_t changes;  // the first player read, then the saved one when named
  };
  for (const Case& c : {Case{"", L"Anna", 1}, Case{"Bob", L"Bob", 2}, Case{"Nobody", L"Anna", 1}}) {
    SCOPED_TRACE(c.current);
    TemporaryFolder folder;
    writeFile(folder.path / "players.xml",
              std::string("<Players current=\"") + c.current +
                  "\"><player name=\"Anna\" sound_volume=\"10\"/><player name=\"Bob\"/>"
                  "<player name=\"Anna\" sound_volume=\"90\"/></Players>");
    VCPlayerManager manager;
    struct Log : RecordingDelegate {
      void onPlayersLoaded(VCPlayerManager* manager) override {
        RecordingDelegate::onPlayersLoaded(manager);
        changesBeforeLoaded = changedTo.size();
      }
      std::size_t changesBeforeLoaded = 0;
    } delegate;
    manager.delegate = &delegate;
    ASSERT_TRUE(manager.load(folder.slashed()));
    EXPECT_EQ(manager.playerNames(), (std::vector<std::wstring>{L"Anna", L"Bob"}));
    EXPECT_EQ(manager.players.front()->soundVolume, 10.0f);
    ASSERT_NE(manager.currentPlayer, nullptr);
    EXPECT_EQ(manager.currentPlayer->name, c.expected);
    EXPECT_EQ(delegate.changedTo.size(), c.changes);
    EXPECT_EQ(delegate.changesBeforeLoaded, 1u);
  }
}

TEST_F(PlayerManager, SelectingAndRemovingPlayers) {
  TemporaryFolder folder;
  VCPlayerManager manager;
  RecordingDelegate delegate;
  manager.delegate = &delegate;
  VCPlayer* first = addNamed(manager, L"Anna");
  VCPlayer* twin = addNamed(manager, L"Anna");
  addNamed(manager, L"Bob");

  EXPECT_FALSE(manager.selectPlayer(L"anna"));  // letter case counts
  EXPECT_FALSE(manager.selectPlayer(L"Ann"));
  EXPECT_TRUE(manager.setCurrentPlayer(twin));
  EXPECT_EQ(manager.currentPlayer, first);  // by name: the first namesake
  EXPECT_EQ(delegate.changedTo, std::vector<VCPlayer*>{first});

  EXPECT_TRUE(manager.removePlayer(L"Anna"));
  EXPECT_EQ(manager.currentPlayer, nullptr);
  EXPECT_EQ(delegate.changedTo.size(), 1u);
  EXPECT_EQ(manager.playerNames(), (std::vector<std::wstring>{L"Anna", L"Bob"}));
  EXPECT_FALSE(manager.removePlayer(L"Carl"));

  ASSERT_TRUE(manager.save(folder.slashed()));
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file((folder.path / "players.xml").c_str()));
  EXPECT_STREQ(document.child("Players").attribute("current").value(), "");
}

TEST_F(PlayerManager, AFailedSaveLeavesTheOldFileWhole) {
  TemporaryFolder folder;
  writeFile(folder.path / "players.xml", "old players");
  VCPlayerManager manager;
  addNamed(manager, L"Anna");
  {
    // A full disk: the new file cannot be written whole.
    test_support::ScopedFileSizeLimit full(16);
    EXPECT_FALSE(manager.save(folder.slashed()));
  }
  EXPECT_EQ(readFile(folder.path / "players.xml"), "old players");
  EXPECT_TRUE(test_support::temporariesBeside(folder.path / "players.xml").empty());

  // A save folder below a plain file cannot be created.
  EXPECT_FALSE(manager.save(folder.slashed() + "players.xml/inside/"));
  EXPECT_EQ(readFile(folder.path / "players.xml"), "old players");
}

}  // namespace
