// The configuration the game ships: it starts up to the game object headless, every file it names
// is there, and the store, trophies, template player and fade window are what the game asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/gamedata/pack_manager.h"
#include "engine/gamedata/store_item.h"
#include "engine/gamedata/trophy_list.h"
#include "engine/gui/gui_panel.h"
#include "engine/platform/engine_utilities.h"
#include "engine/render/cursor.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"
#include "engine/windows/editbox_window.h"
#include "game/shell/game_lifetime.h"
#include "tests/game/shell/settings_test_support.h"

namespace shell_test {
namespace {

// Gives the text stored under a key, or "(missing)" when the map has no such entry. The marker
// keeps an absent entry apart from an empty one, which the checks for empty values below depend
// on. It is static because the function returns a reference that has to outlive the call.
const std::string& textOf(const VCPropertyMap& map, const char* key) {
  static const std::string missing = "(missing)";
  const VCProperty* value = map.find(key);
  return value ? value->text : missing;
}

// The shipped Resources/ made current, with a recording renderer for its textures and a per-user
// data folder of the test's own.
class ShippedConfiguration : public ::testing::Test {
 protected:
  // The order matters: the old working folder is saved before it is changed, so that TearDown can
  // go back to it, and the renderer and the resource manager exist before a test loads its first
  // resource. shell_ comes last and puts the per-user data below the scratch folder, away from the
  // real one.
  void SetUp() override {
    previous_ = fs::current_path();
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/nonogram_shell_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    scratch_ = pattern;
    fs::current_path(NONOGRAM_SOURCE_DIR);
    clearAppPaths();
    recording_ = std::make_unique<test_support::RecordingRenderer>();
    ASSERT_TRUE(recording_->ready());
    renderer_ = recording_->renderer();
    device_ = recording_->device();
    createResourceManager();
    shell_.emplace(scratch_ / "userdata");
  }
  // Undoes SetUp roughly backwards. Documents go back while the resource manager still exists, and
  // the game data is released before the manager and the renderer are. The working folder is
  // restored before the scratch folder is deleted, and the error_code overload keeps a failed
  // deletion from throwing out of the teardown.
  void TearDown() override {
    for (pugi::xml_document* found : documents_) releaseResource(found);
    shell_.reset();
    destroyResourceManager();
    recording_.reset();
    renderer_ = nullptr;
    device_ = nullptr;
    clearAppPaths();
    fs::current_path(previous_);
    std::error_code error;
    fs::remove_all(scratch_, error);
  }

  // Loads the configuration with no game factory set, for tests that need the settings and strings
  // but no game object. The assertion returns from this helper alone, so a failure here is
  // recorded while the calling test carries on.
  void start() {
    gGameFactory = nullptr;
    ASSERT_TRUE(loadGameConfiguration());
  }
  const VCPropertyMap& edition() { return gcSettings::instance().edition; }
  // The string table is taken to answer an unknown key with the key itself, so any other answer
  // counts as a translation. A text spelled exactly like its key would count as missing.
  bool translated(const std::string& key) { return appContext()->strings.find(key.c_str()) != key; }
  // Remembers each document it finds so that TearDown can release it. Asking twice for one name
  // records it twice, which gives one release for each successful request; a null result is not
  // recorded.
  pugi::xml_document* document(const std::string& name) {
    pugi::xml_document* found = getXmlResource(name);
    if (found) documents_.push_back(found);
    return found;
  }

  fs::path previous_;
  fs::path scratch_;
  std::unique_ptr<test_support::RecordingRenderer> recording_;
  VCRenderer* renderer_ = nullptr;
  VCRecordingDevice* device_ = nullptr;
  std::optional<ShellEnvironment> shell_;
  std::vector<pugi::xml_document*> documents_;
};

TEST_F(ShippedConfiguration, StartsUpToTheGameObject) {
  // Static, so the factory lambda can count without capturing anything. It is set to zero
  // separately because a static keeps its value when the test is repeated in one process.
  static int created;
  created = 0;
  // Counts the call and hands back an empty owner: the start-up runs to the point where the game
  // would be made, without making one.
  gGameFactory = [](gcAppContext&) {
    ++created;
    return gcGameOwner();
  };
  shell_->appSettings().desktopWidth = 1920;
  shell_->appSettings().desktopHeight = 1080;
  const bool started = loadGameConfiguration();
  // Cleared before the assertion, so that a failed start cannot leave this factory behind for the
  // next test.
  gGameFactory = nullptr;
  ASSERT_TRUE(started);
  EXPECT_EQ(created, 1);

  const VCPropertyMap& config = gcSettings::instance().gameConfig;
  EXPECT_EQ(textOf(edition(), "type"), "desktop");
  EXPECT_EQ(editionPlatformKind(), 0);
  EXPECT_TRUE(isDesktopPlatform());
  EXPECT_EQ(textOf(config, "lang"), "en");
  EXPECT_EQ(config.find("fullscreen")->i, 0);
  EXPECT_EQ(appContext()->languages.currentLanguage, "en");
  EXPECT_STREQ(appContext()->strings.find("windowname_txt_premium"), "Nonogram");
  EXPECT_EQ(getSaveFolder(), (scratch_ / "userdata/CalmGrid/Nonogram/").string());

  for (const char* key : {"gameplay", "player", "trophies", "store", "scenes"}) {
    SCOPED_TRACE(key);
    EXPECT_NE(document(textOf(edition(), key)), nullptr) << textOf(edition(), key);
  }
  // These entries must exist and be empty. An absent one would read "(missing)" and fail here.
  for (const char* key : {"leaderboard", "ad", "tutorial_postfix", "url_file", "exe_file"})
    EXPECT_EQ(textOf(edition(), key), "") << key;
  for (const auto& [key, value] : std::vector<std::pair<const char*, int>>{
           {"inapp", 0}, {"free", 0}, {"heart", 1}, {"gameplay_ad", 1}, {"default_player", 0}})
    EXPECT_EQ(edition().find(key)->i, value) << key;
  const VCPropertyMap& gameplay = gcSettings::instance().gameplaySettings;
  // The fixed count also keeps the loop below from passing on an empty map. Each value is the name
  // of a file that must open.
  EXPECT_EQ(gameplay.size(), 9u);
  for (const auto& [key, value] : gameplay.entries()) EXPECT_NE(document(value.text), nullptr) << key;

  // The pointer and the bars have their own textures (the stand-in texture is 16x16).
  VCCursor cursor;
  ASSERT_TRUE(cursor.load("data/share/main/other gCursor.xml"));
  cursor.sprite->acquire();
  EXPECT_EQ(cursor.sprite->texture->width, 32);
  EXPECT_EQ(cursor.sprite->hotSpot, HS_UL);
  cursor.destroy();
  // The configuration starts windowed, as checked above, so full screen is switched on before the
  // bars are drawn. The flush comes before the recorded draws are read.
  setFullscreen(true);
  drawLetterboxBars();
  renderer_->flush();
  std::multiset<float> widths;
  for (const VS_RECORDED_DRAW& draw : device_->draws)
    for (std::size_t i = 0; i + 3 < draw.vertices.size(); i += 4)
      widths.insert(std::abs(draw.vertices[i + 2].x - draw.vertices[i].x));
  EXPECT_EQ(widths, (std::multiset<float>{3, 3, 510, 510}));
}

TEST_F(ShippedConfiguration, TheTemplatePlayerStartsBelowEveryStoreChain) {
  start();
  pugi::xml_document* playerFile = document(textOf(edition(), "player"));
  ASSERT_NE(playerFile, nullptr);
  VCPlayer player;
  player.loadXml(playerFile->first_child());
  EXPECT_TRUE(player.gameCursor);
  EXPECT_GT(player.musicVolume, 0.0f);
  EXPECT_LE(player.musicVolume, 1.0f);
  // Read straight from the file, to compare the hearts a player starts with against the "life"
  // count that the loaded player reports.
  const pugi::xml_node health = playerFile->first_child().child("health");
  EXPECT_EQ(health.attribute("count").as_int(), player.itemCount("life")) << "a new player has every heart";
  EXPECT_GT(health.attribute("time_refill_heart").as_int(), 0);

  pugi::xml_document* storeFile = document(textOf(edition(), "store"));
  ASSERT_NE(storeFile, nullptr);
  VCStoreItemList store;
  ASSERT_TRUE(store.loadXml(storeFile->first_child()));
  struct Step {
    const char* name;
    int count;
    int value;  // of the tier offered; 0: none is left
    bool endless;
  };
  // The count is what the player already holds. With 5 lives the tier of value 6 is offered, with
  // 6 the tier of 7, and with 7 nothing. Endless items have the value -1 and are offered at 0 as
  // well as at 100, which leaves 0 free to mean that no offer is expected.
  for (const Step& s :
       {Step{"life", 5, 6, false}, Step{"life", 6, 7, false}, Step{"life", 7, 0, false},
        Step{"error", 3, 4, false}, Step{"error", 5, 6, false}, Step{"error", 6, 0, false},
        Step{"hint_start", 1, 2, false}, Step{"hint_start", 3, 0, false}, Step{"refill_hint", 0, 1, false},
        Step{"refill_hint", 1, 0, false}, Step{"life_refill", 0, -1, true},
        Step{"life_refill", 100, -1, true}, Step{"secondchance", 0, -1, true}}) {
    SCOPED_TRACE(std::string(s.name) + " " + std::to_string(s.count));
    VCStoreItem* offered = store.findAvailable(s.name, s.count);
    if (s.value == 0) {
      EXPECT_EQ(offered, nullptr);
      continue;
    }
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->value(), s.value);
    EXPECT_EQ(offered->find("endless")->i != 0, s.endless);
    EXPECT_GT(offered->find("price")->i, 0);
  }
  // The first step of each upgrade is above what a new player holds.
  for (const char* upgrade : {"life", "error", "hint_start"})
    EXPECT_NE(store.findAvailable(upgrade, player.itemCount(upgrade)), nullptr) << upgrade;
}

TEST_F(ShippedConfiguration, EveryStoreItemAndTrophyHasItsTexts) {
  start();
  pugi::xml_document* storeFile = document(textOf(edition(), "store"));
  ASSERT_NE(storeFile, nullptr);
  VCStoreItemList store;
  store.loadXml(storeFile->first_child());
  // A work list that grows while it is walked: children are appended behind their parent, so
  // nested tiers are reached at any depth. The loop goes by index because push_back may move the
  // vector's storage, which would invalidate an iterator.
  std::vector<VCStoreItem*> items;
  for (const auto& item : store.items) items.push_back(item.get());
  for (std::size_t i = 0; i < items.size(); ++i) {
    for (const auto& child : items[i]->children) items.push_back(child.get());
    for (const char* key : {"name", "annotation"})
      EXPECT_TRUE(translated(items[i]->find(key)->text)) << items[i]->find(key)->text;
  }

  // One trophy for each value the game reports, each with the slot type the game fills.
  std::map<std::string, int> expected = {
      {"achievements_txt_training01_name", VS_TROPHY_CONDITION::TYPE_BOOL},
      {"achievements_txt_hints01_no_name", VS_TROPHY_CONDITION::TYPE_UINT},
      {"achievements_txt_noerrors01_name", VS_TROPHY_CONDITION::TYPE_UINT},
      {"achievements_txt_hints01_name", VS_TROPHY_CONDITION::TYPE_UINT},
      {"achievements_txt_intime01_name", VS_TROPHY_CONDITION::TYPE_FLOAT},
      {"achievements_txt_lives01_buy_name", VS_TROPHY_CONDITION::TYPE_INT},
      {"achievements_txt_stars01_name", VS_TROPHY_CONDITION::TYPE_UINT},
      {"achievements_txt_stars02_name", VS_TROPHY_CONDITION::TYPE_UINT},
      {"achievements_txt_stars03_name", VS_TROPHY_CONDITION::TYPE_UINT},
      {"achievements_txt_currency01_name", VS_TROPHY_CONDITION::TYPE_UINT},
      {"achievements_txt_currency02_name", VS_TROPHY_CONDITION::TYPE_UINT},
      {"achievements_txt_currency03_name", VS_TROPHY_CONDITION::TYPE_UINT},
      {"achievements_txt_alltrophies_name", VS_TROPHY_CONDITION::TYPE_BOOL}};
  VCPackManager packs;
  packs.load(&appContext()->strings, textOf(edition(), "pack_item"));
  // Without a normal pack the loop below would add nothing and the pack trophies would go
  // unchecked.
  ASSERT_FALSE(packs.packsOfKind(VCPack::KIND_NORMAL).empty());
  // Each normal pack asks for a trophy of its own with a float condition: a pack named "pack01"
  // adds "achievements_txt_pack01_name". The keys are copies, so they outlive the unloading of the
  // packs.
  for (const VCPack& pack : packs.packsOfKind(VCPack::KIND_NORMAL))
    expected["achievements_txt_" + pack.properties.find("name")->text + "_name"] =
        VS_TROPHY_CONDITION::TYPE_FLOAT;
  packs.unloadAll();

  VCTrophyList trophies;
  ASSERT_TRUE(trophies.load(textOf(edition(), "trophies")));
  // Collects name and slot type from the file. Comparing the whole maps at the end catches a
  // trophy that is missing, one that is not expected, and one with the wrong type.
  std::map<std::string, int> shipped;
  for (const auto& trophy : trophies.trophies) {
    SCOPED_TRACE(trophy->name);
    ASSERT_EQ(trophy->conditions.size(), 1u);
    const VS_TROPHY_CONDITION& condition = trophy->conditions.front();
    shipped[trophy->name] = condition.valueType;
    EXPECT_EQ(condition.name, "") << "the game reports values without a name";
    EXPECT_GT(trophy->bonus, 0);
    EXPECT_TRUE(translated(trophy->name));
    EXPECT_TRUE(translated(trophy->desc));
    // A value a player can reach meets it.
    VS_TROPHY_VALUE reached;
    // All four slots are filled, so the same value serves whichever type the condition reads.
    reached.boolValue = true;
    reached.floatValue = 1.0f;
    reached.intValue = 100;
    reached.uintValue = 100000;
    EXPECT_TRUE(trophy->check(reached));
  }
  EXPECT_EQ(shipped, expected);
}

// Builds a window from its XML when the root's type is G_WINDOW_SIMPLE and returns null for any
// other type, a missing attribute included. Positions are computed after loading, since they
// depend on what was read.
std::unique_ptr<VCWindow> simpleWindow(const pugi::xml_document& document) {
  const pugi::xml_node root = document.document_element();
  if (std::string(root.attribute("_type").value()) != "G_WINDOW_SIMPLE") return nullptr;
  std::unique_ptr<VCWindow> window = createWindow<VCWindow_Simple>();
  window->loadXml(root);
  window->computePositions();
  return window;
}

TEST_F(ShippedConfiguration, TheFadeCoversThePictureAboveEveryWindow) {
  start();
  VCWindowManager windows(&appContext()->strings);
  // Set before the list is loaded, because the windows are made during that call.
  windows.fallbackFactory = &simpleWindow;
  ASSERT_TRUE(windows.loadWindowList(textOf(edition(), "scenes")));
  VCWindow* fade = windows.getWindow("Fade_Transition");
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->showEffect, SH_FADE);
  EXPECT_EQ(fade->hideEffect, SH_FADE);
  EXPECT_TRUE(fade->modal);
  // The largest 32-bit value, so no window can have a higher layer.
  EXPECT_EQ(fade->layer, 0xFFFFFFFFu);
  fade->loadResources();
  // The cast gives null both for a missing widget and for one of another type, so the assertion
  // below covers the two cases.
  auto* panel = dynamic_cast<VEL::VC_GUI_PANEL*>(fade->guiTree->root->findById(1));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->width, 1024.0f);
  EXPECT_EQ(panel->height, 768.0f);
  windows.deleteAllWindows();
}

}  // namespace
}  // namespace shell_test
