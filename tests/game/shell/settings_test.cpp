// The configuration: edition selection, the language, the display mode and its letterbox bars,
// the save folder and the user's game.xml, the sound groups and the share repositories.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/platform/maths.h"
#include "engine/resources/resource_manager.h"
#include "game/shell/game_lifetime.h"
#include "tests/game/shell/settings_test_support.h"
#include "tests/support/save_faults.h"

// This binary holds the game hooks itself, so the library's, which build, unload and delete the
// real game object, are never linked: the configuration is tested without the game. No test makes
// a game, so nothing is ever deleted here.
gcGameFactory gGameFactory = nullptr;
gcGameUnloader gGameUnloader = nullptr;
void gcGameDeleter::operator()(gcGame*) const { ADD_FAILURE() << "no test makes a game object"; }

namespace shell_test {
namespace {

using test_support::readFile;

// A bar's rectangle in the coordinates of the 1024 x 768 picture, so bars left of it or above it
// have negative positions. Equality is exact, with no tolerance, which suits the whole numbers the
// tests expect.
struct Quad {
  float x, y, width, height;
  bool operator==(const Quad& other) const {
    return x == other.x && y == other.y && width == other.width && height == other.height;
  }
};

std::ostream& operator<<(std::ostream& out, const Quad& q) {
  return out << "(" << q.x << ", " << q.y << ", " << q.width << " x " << q.height << ")";
}

// Both the drawn and the expected list are sorted with this, so a test fixes which bars exist and
// not their drawing order. All four members take part because bars can share a corner, such as
// {1024, 0, 0, 768} and {1024, 0, 3, 768}.
void sortQuads(std::vector<Quad>& quads) {
  std::sort(quads.begin(), quads.end(), [](const Quad& l, const Quad& r) {
    return std::tie(l.x, l.y, l.width, l.height) < std::tie(r.x, r.y, r.width, r.height);
  });
}

class SettingsTest : public ConfigurationTest {
 protected:
  std::vector<Quad> drawnQuads() {
    std::vector<Quad> quads;
    for (const VS_RECORDED_DRAW& draw : takeDraws()) {
      EXPECT_TRUE(draw.state.wrapU && draw.state.wrapV) << "the bars repeat their textures";
      // Four vertices in a row form one quad, and i and i + 2 are opposite corners; min and abs
      // give the same rectangle whichever corner comes first. Zero-sized quads are kept, since
      // some cases expect them.
      for (std::size_t i = 0; i + 3 < draw.vertices.size(); i += 4) {
        const VS_VERTEX& a = draw.vertices[i];
        const VS_VERTEX& c = draw.vertices[i + 2];
        quads.push_back({std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)});
      }
    }
    sortQuads(quads);
    return quads;
  }
  // Opens the data that selectEdition and loadDataXml need when a test calls them directly; the
  // tests that go through loadGameConfiguration do without it.
  void openData() {
    openRepository("");
    openRepository("data");
    openShareRepositories();
  }
};

TEST_F(SettingsTest, EditionsAccumulateUntilOneMatchesTheConfiguredTypeExactly) {
  putEditions(edition({{"type", "demo"}, {"gameplay", "data/share/main/other g1.xml"}, {"heart", "1"}}) +
              edition({{"type", "full"}, {"gameplay", "data/share/main/other g2.xml"}}));
  // An edition names its gameplay file as folder, space, file name: "data/share/main/other g1.xml"
  // is g1.xml in data/share/main/other.
  putFile("data/share/main/other/g1.xml", params({{"from", "g1"}}, "gameplay"));
  putFile("data/share/main/other/g2.xml", params({{"from", "g2"}}, "gameplay"));
  openData();
  struct Case {
    const char* configured;
    bool matched;
    const char* type;
    const char* gameplayFrom;
  };
  // Without a match the walk still ends on the last edition, whose gameplay file is read.
  for (const Case& c : {Case{"full", true, "full", "g2"}, Case{"demo", true, "demo", "g1"},
                        Case{"Full", false, "full", "g2"}, Case{"ful", false, "full", "g2"},
                        Case{"full ", false, "full", "g2"}, Case{"", false, "full", "g2"}}) {
    SCOPED_TRACE(c.configured);
    gcSettings& settings = gcSettings::instance();
    // Editions accumulate in the map, so both maps are emptied first; values left by the previous
    // case could otherwise pass for this one's.
    settings.edition = VCPropertyMap();
    settings.gameplaySettings = VCPropertyMap();
    settings.gameConfig.setPair("edition", c.configured);
    // The type is compared whole and by case, so "Full", "ful" and "full " match nothing. "demo"
    // stops the walk at the first edition, hence g1. A miss ends on the last edition and shows the
    // same type and gameplay as a match with "full", so only the return value tells them apart.
    EXPECT_EQ(selectEdition(), c.matched);
    EXPECT_EQ(text(settings.edition, "type"), c.type);
    EXPECT_EQ(text(settings.edition, "heart"), "1") << "inherited from the first edition";
    EXPECT_EQ(text(settings.gameplaySettings, "from"), c.gameplayFrom);
  }
}

// What runs at exit is never inherited: only the matched edition's own entries count.
TEST_F(SettingsTest, TheExitDocumentsAreTheMatchedEditionsOwn) {
  putEditions(edition({{"type", "demo"},
                       {"gameplay", "data/share/main/other g1.xml"},
                       {"url_file", "buy.html"},
                       {"exe_file", "setup.sh"}}) +
              edition({{"type", "full"}, {"gameplay", "data/share/main/other g1.xml"}}));
  putFile("data/share/main/other/g1.xml", params({{"from", "g1"}}, "gameplay"));
  openData();
  gcSettings& settings = gcSettings::instance();
  settings.edition = VCPropertyMap();
  settings.gameConfig.setPair("edition", "full");
  ASSERT_TRUE(selectEdition());
  // The walk passes demo, which sets both entries, before it reaches full. Plain accumulation, as
  // for heart in the test above, would leave buy.html and setup.sh here.
  EXPECT_EQ(text(settings.edition, "url_file"), "");
  EXPECT_EQ(text(settings.edition, "exe_file"), "");
  settings.edition = VCPropertyMap();
  settings.gameConfig.setPair("edition", "demo");
  ASSERT_TRUE(selectEdition());
  EXPECT_EQ(text(settings.edition, "url_file"), "buy.html");
}

TEST_F(SettingsTest, StartUpStopsWithoutAMatchingEditionAfterReadingTheLastOnesGameplay) {
  putFile("game.xml", params({{"lang", "en"}, {"edition", "premium"}}));
  // Static so that the lambda below can count without capturing anything, and set to 0 by hand so
  // that a repeated run in the same process starts afresh.
  static int created;
  created = 0;
  gGameFactory = [](gcAppContext&) {
    ++created;
    return gcGameOwner();
  };
  EXPECT_FALSE(loadGameConfiguration());
  gGameFactory = nullptr;
  EXPECT_EQ(created, 0);
  EXPECT_EQ(text(gcSettings::instance().edition, "type"), "desktop");
  EXPECT_EQ(text(gcSettings::instance().gameplaySettings, "settings"), "gp");
}

TEST_F(SettingsTest, AMissingGameplayFileEndsTheProgram) {
  for (const std::string& editions :
       {std::string(), edition({{"type", "desktop"}, {"gameplay", "data/share/main/other none.xml"}})}) {
    SCOPED_TRACE(editions);
    putEditions(editions);
    openData();
    config().setPair("edition", "desktop");
    // Covers both no edition at all and an edition whose file does not exist. EXPECT_EXIT runs the
    // call in a child process, so the exit does not end the loop, and the last argument is matched
    // as a regular expression against stderr.
    EXPECT_EXIT(selectEdition(), ::testing::ExitedWithCode(255), "edition.gameplay");
  }
}

TEST_F(SettingsTest, TheLanguageFallsBackToTheConfiguredOneWhenTheLocaleHasNoFolder) {
  putFile("data/de/strings.xml", spreadsheet("caption", "Deutsch"));
  struct Case {
    const char* platform;
    const char* lang;
    bool localeFolder;
    const char* configLang;  // what the configuration holds afterwards
    const char* mounted;
    const char* caption;
  };
  // On PC the configured lang is kept and mounted. On the other platforms the configuration's lang
  // becomes "no locale"; without a folder of that name the earlier lang is mounted, yet the
  // configuration still says "no locale". The last row supplies the folder, so it wins over en.
  for (const Case& c :
       {Case{"PC", "en", false, "en", "en", "English"}, Case{"PC", "de", false, "de", "de", "Deutsch"},
        Case{"Android", "de", false, "no locale", "de", "Deutsch"},
        Case{"iOS", "en", false, "no locale", "en", "English"},
        Case{"OSX", "en", false, "no locale", "en", "English"},
        Case{"Android", "en", true, "no locale", "no locale", "Local"}}) {
    SCOPED_TRACE(std::string(c.platform) + " " + c.lang);
    std::error_code error;
    fs::remove_all(resources() / "data/no locale", error);
    if (c.localeFolder) putFile("data/no locale/strings.xml", spreadsheet("caption", "Local"));
    putEditions(edition(
        {{"type", "desktop"}, {"platform", c.platform}, {"gameplay", "data/share/main/other gp.xml"}}));
    putFile(
        "game.xml",
        params(
            {{"lang", c.lang}, {"company", "TestStudio"}, {"product", "TestGame"}, {"edition", "desktop"}}));
    shell_.reset();
    shell_.emplace(start_ / "userdata");
    ASSERT_TRUE(loadGameConfiguration());
    EXPECT_EQ(text(config(), "lang"), c.configLang);
    EXPECT_EQ(appContext()->languages.currentLanguage, c.mounted);
    EXPECT_STREQ(appContext()->strings.find("caption"), c.caption);
  }
}

TEST_F(SettingsTest, NoLanguageFolderAtAllIsFatal) {
  putFile("game.xml", params({{"lang", "xx"}, {"edition", "desktop"}}));
  // The fixture's en folder is not tried as a last resort: a configured language without a folder
  // ends the program.
  EXPECT_EXIT(loadGameConfiguration(), ::testing::ExitedWithCode(255), "strings.xml");
}

TEST_F(SettingsTest, TheDisplayModeForcesFullscreenOnASmallDesktopAndPutsTheBarsOutsideThePicture) {
  openData();
  ASSERT_TRUE(loadDataXml());
  struct Case {
    int width, height;
    bool fullscreenBefore;
    bool fullscreenAfter;
    std::vector<Quad> bars;  // the tile's (a 10x10 texture) and the line's (3x3)
  };
  // Both desktops smaller than 1024 x 768 force fullscreen; one missing column, as in 1023 x 768,
  // is enough. The shape picks the sides: 800 / 600 is exactly 4:3 and 1920 / 1080 is wider, so
  // the bars stand left and right; 1280 / 1024 = 1.25 is narrower, so they lie above and below.
  const std::vector<Case> cases = {
      // Exactly 4:3 counts as wide; the margins are empty.
      {800, 600, false, true, {{0, 0, 0, 768}, {1024, 0, 0, 768}, {-3, 0, 3, 768}, {1024, 0, 3, 768}}},
      {1024, 768, false, false, {{0, 0, 0, 768}, {1024, 0, 0, 768}, {-3, 0, 3, 768}, {1024, 0, 3, 768}}},
      {1023, 768, false, true, {{0, -0, 1024, 0}, {0, 768, 1024, 0}, {0, -3, 1024, 3}, {0, 768, 1024, 3}}},
      {1280,
       1024,
       false,
       false,
       {{0, -128, 1024, 128}, {0, 768, 1024, 128}, {0, -3, 1024, 3}, {0, 768, 1024, 3}}},
      {1920,
       1080,
       true,
       true,
       {{-510, 0, 510, 768}, {1024, 0, 510, 768}, {-3, 0, 3, 768}, {1024, 0, 3, 768}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    shell_->appSettings().desktopWidth = c.width;
    shell_->appSettings().desktopHeight = c.height;
    setFullscreen(c.fullscreenBefore);
    applyDisplayMode();
    EXPECT_EQ(config().find("fullscreen")->i, c.fullscreenAfter ? 1 : 0);
    EXPECT_EQ(shell_->appSettings().fullscreen, c.fullscreenAfter);
    EXPECT_EQ(gScreenWidth, 1024);
    EXPECT_EQ(gScreenHeight, 768);

    // Has to come after the checks above, which it would spoil. The 1024 x 768 and 1280 x 1024
    // cases stay windowed, and a windowed desktop draws no bars to compare.
    setFullscreen(true);
    drawLetterboxBars();
    const std::vector<Quad> drawn = drawnQuads();
    for (const Quad& quad : drawn) {
      // No bar lies over the picture.
      const bool overlaps =
          quad.x < 1024 && quad.x + quad.width > 0 && quad.y < 768 && quad.y + quad.height > 0;
      EXPECT_FALSE(overlaps) << quad;
    }
    std::vector<Quad> expected = c.bars;
    sortQuads(expected);
    EXPECT_EQ(drawn, expected);
  }
}

TEST_F(SettingsTest, AForcedFullscreenIsWhatTheUserCopyKeeps) {
  shell_->appSettings().desktopWidth = 800;
  shell_->appSettings().desktopHeight = 600;
  ASSERT_TRUE(loadGameConfiguration());
  EXPECT_EQ(config().find("fullscreen")->i, 1);
  ASSERT_TRUE(saveGameConfig());
  // Switched to windowed so that the 1 found after loading can only come from the saved file.
  setFullscreen(false);
  ASSERT_TRUE(loadUserGameConfig());
  EXPECT_EQ(config().find("fullscreen")->i, 1);
}

TEST_F(SettingsTest, BarsAreDrawnOnlyInFullscreenOrOnAMobilePlatform) {
  openData();
  ASSERT_TRUE(loadDataXml());
  struct Case {
    const char* platform;
    bool fullscreen;
    bool drawn;
  };
  for (const Case& c : {Case{"PC", false, false}, Case{"PC", true, true}, Case{"OSX", false, false},
                        Case{"Android", false, true}, Case{"iOS", false, true}}) {
    SCOPED_TRACE(std::string(c.platform) + (c.fullscreen ? " fullscreen" : " windowed"));
    gcSettings::instance().edition.setPair("platform", c.platform);
    setFullscreen(c.fullscreen);
    // A desktop as small as 800 x 600 would turn the windowed cases fullscreen here, so they rely
    // on the fixture's desktop being large enough.
    applyDisplayMode();
    drawLetterboxBars();
    EXPECT_EQ(drawnQuads().size(), c.drawn ? 4u : 0u);
  }
}

TEST_F(SettingsTest, TheSaveFolderIsBelowTheUserDataFolderWithPlainNamesOrThereIsNone) {
  const fs::path home = start_ / "home";
  struct Case {
    bool dataHome;
    bool homeSet;
    const char* company;
    const char* product;
    std::string expected;
  };
  const std::string userData = (start_ / "userdata").string();
  // The base folder comes from XDG_DATA_HOME, else from .local/share below HOME, else there is
  // none. A company or product that is empty, contains a slash or contains ".." anywhere, even as
  // in a..b, gives an empty result instead of a corrected name.
  const std::vector<Case> cases = {
      {true, true, "TestStudio", "TestGame", userData + "/TestStudio/TestGame/"},
      {false, true, "TestStudio", "TestGame", home.string() + "/.local/share/TestStudio/TestGame/"},
      {false, false, "TestStudio", "TestGame", ""},
      {true, true, "", "TestGame", ""},
      {true, true, "TestStudio", "", ""},
      {true, true, "Test/Studio", "TestGame", ""},
      {true, true, "..", "TestGame", ""},
      {true, true, "TestStudio", "../../etc", ""},
      {true, true, "TestStudio", "a..b", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.company) + " / " + c.product + (c.dataHome ? "" : " without XDG_DATA_HOME") +
                 (c.homeSet ? "" : " without HOME"));
    std::optional<ScopedEnvironment> noDataHome, homeValue;
    if (!c.dataHome) noDataHome.emplace("XDG_DATA_HOME", std::nullopt);
    homeValue.emplace("HOME", c.homeSet ? std::optional<std::string>(home.string()) : std::nullopt);
    config().setPair("company", c.company);
    config().setPair("product", c.product);
    // The data folder's own game.xml must never be taken for the user's.
    config().setPair("fullscreen", "0");
    putFile("game.xml", params({{"fullscreen", "1"}}));

    ::testing::internal::CaptureStderr();
    const std::string folder = getSaveFolder();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(folder, c.expected);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.expected.empty() ? 1 : 0) << said;

    ::testing::internal::CaptureStderr();
    // Saving and loading meet the same missing folder again but stay silent, as getSaveFolder has
    // already reported the cause. Where there is a folder, the saved 0 is read back; a 1 would
    // mean that the data folder's game.xml had been read instead.
    EXPECT_EQ(saveGameConfig(), !c.expected.empty());
    EXPECT_EQ(loadUserGameConfig(), !c.expected.empty());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "one warning per cause";
    EXPECT_EQ(config().find("fullscreen")->i, 0);
    // Without a base folder the names must not end up joined to the root, as in
    // /TestStudio/TestGame/game.xml.
    EXPECT_FALSE(fs::exists(fs::path("/") / c.company / c.product / "game.xml"));
    if (!c.expected.empty()) {
      EXPECT_TRUE(fs::exists(c.expected + "game.xml"));
    }
  }
}

TEST_F(SettingsTest, OnlyFullscreenIsReadBackFromTheUserCopy) {
  const fs::path user = shell_->saveFolder("TestStudio", "TestGame") / "game.xml";
  struct Case {
    const char* name;
    const char* contents;  // null: no file
    bool before;
    bool read;
    int after;
  };
  // The return value tells whether there was a file, not whether it made sense: broken XML still
  // returns true. With a file, a missing fullscreen entry counts as 0 even over an earlier 1;
  // without a file the earlier value stays.
  for (const Case& c :
       {Case{"fullscreen on",
             "<game><param key='fullscreen' value='1'/><param key='lang' value='de'/></game>", false, true,
             1},
        Case{"fullscreen off", "<game><param key='fullscreen' value='0'/></game>", true, true, 0},
        Case{"no fullscreen key", "<game><param key='lang' value='de'/></game>", true, true, 0},
        Case{"not XML", "<game><param", true, true, 0}, Case{"no file", nullptr, true, false, 1}}) {
    SCOPED_TRACE(c.name);
    std::error_code error;
    fs::remove(user, error);
    if (c.contents) test_support::writeFile(user, c.contents);
    config().setPair("company", "TestStudio");
    config().setPair("product", "TestGame");
    config().setPair("lang", "en");
    setFullscreen(c.before);
    EXPECT_EQ(loadUserGameConfig(), c.read);
    EXPECT_EQ(config().find("fullscreen")->i, c.after);
    EXPECT_EQ(text(config(), "lang"), "en");
  }
}

TEST_F(SettingsTest, AFailedWriteOfTheUserCopyLeavesTheOldFileAsItWas) {
  config().setPair("company", "TestStudio");
  config().setPair("product", "TestGame");
  config().setPair("lang", "en");
  setFullscreen(true);
  ASSERT_TRUE(saveGameConfig());
  const fs::path user = shell_->saveFolder("TestStudio", "TestGame") / "game.xml";
  const std::string written = readFile(user);
  EXPECT_EQ(written.rfind("\xEF\xBB\xBF<?xml", 0), 0u) << "byte-order mark, then the declaration";
  EXPECT_NE(written.find("\n\t<param key=\"fullscreen\" value=\"1\" />"), std::string::npos) << written;
  EXPECT_TRUE(test_support::temporariesBeside(user).empty());

  // A full disk makes the write fail before the old file is touched.
  setFullscreen(false);
  {
    test_support::ScopedFileSizeLimit full(16);
    // Sixteen bytes have room for the byte-order mark and only the start of the declaration, so
    // the write breaks off early. Neither the old file nor the folder beside it may show a trace
    // of the attempt.
    EXPECT_FALSE(saveGameConfig());
  }
  EXPECT_EQ(readFile(user), written);
  EXPECT_TRUE(test_support::temporariesBeside(user).empty());
}

TEST_F(SettingsTest, SoundGroupsAreMutedAndGetThePlayersVolumesBack) {
  gcAppContext& context = *appContext();
  EXPECT_EQ(context.windowManager.soundHook.function, &playWindowSound);
  EXPECT_EQ(context.windowManager.soundHook.userData, &gcSettings::instance());
  pugi::xml_document sounds;
  ASSERT_TRUE(sounds.load_string("<sound><group name='music'/><group name='sounds'/></sound>"));
  context.soundBank.load(sounds.child("sound"));
  VCSoundGroup& music = *context.soundBank.findGroup("music");
  VCSoundGroup& effects = *context.soundBank.findGroup("sounds");

  muteSoundGroups();
  EXPECT_EQ(music.gain(), 0.0f);
  EXPECT_EQ(effects.gain(), 0.0f);
  restoreSoundVolumes();
  // No player is current yet, so both groups return to 0.8 instead of a player's own volumes.
  EXPECT_FLOAT_EQ(music.gain(), 0.8f);
  EXPECT_FLOAT_EQ(effects.gain(), 0.8f);

  auto player = std::make_unique<VCPlayer>();
  player->musicVolume = 0.25f;
  player->soundVolume = 0.5f;
  // The manager takes over the player, and what addPlayer returns becomes the current one. From
  // here musicVolume goes to the group named music and soundVolume to the one named sounds.
  context.playerManager.currentPlayer = context.playerManager.addPlayer(std::move(player));
  muteSoundGroups();
  restoreSoundVolumes();
  EXPECT_FLOAT_EQ(music.gain(), 0.25f);
  EXPECT_FLOAT_EQ(effects.gain(), 0.5f);
}

TEST_F(SettingsTest, ShareFoldersOpenAfterTheirDescendantsAndCloseAgain) {
  putFile("data/share/a/b/one.xml", "<x/>");
  putFile("data/share/a/two.xml", "<x/>");
  putFile("data/share/c/three.xml", "<x/>");
  openShareRepositories();
  std::vector<std::string> opened;
  // In this tree the deeper level opens as a whole first: a/b, image/gui and main/other come
  // before a and c, so a does not follow directly on a/b. The gui and other folders come from the
  // fixture's own files.
  for (const auto& repository : gResourceManager->repositories) opened.push_back(repository->name);
  // Folders without files of their own (image, main) open nothing.
  EXPECT_EQ(opened, (std::vector<std::string>{"data/share/a/b", "data/share/image/gui",
                                              "data/share/main/other", "data/share/a", "data/share/c"}));
  closeShareRepositories();
  EXPECT_TRUE(gResourceManager->repositories.empty());
}

TEST_F(SettingsTest, ReleaseClosesTheDataAndDeletesTheContext) {
  static int unloaded;
  unloaded = 0;
  // Set so that any call would be counted: with no game to unload, releaseGameData has to skip the
  // hook and still close the data and drop the context.
  gGameUnloader = [](gcGame&) { ++unloaded; };
  ASSERT_TRUE(loadGameConfiguration());
  EXPECT_EQ(appContext()->languages.currentLanguage, "en");
  releaseGameData();
  gGameUnloader = nullptr;
  EXPECT_EQ(appContext(), nullptr);
  EXPECT_EQ(unloaded, 0) << "no game object was made";
  EXPECT_TRUE(gResourceManager->repositories.empty());
  EXPECT_TRUE(gResourceManager->mainResources.empty());
}

}  // namespace
}  // namespace shell_test
