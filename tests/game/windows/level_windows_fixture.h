// The level's windows under test: the application context with its game object, a data folder
// with one small level, a pack of three levels, a player, the shipped window files read from the
// source tree into the window manager with the level's texts, and simple stand-ins for the
// screens they lead to. Nothing is drawn: the resource manager knows no textures or fonts.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/gamedata/level.h"
#include "engine/gamedata/pack.h"
#include "engine/platform/app_frame.h"
#include "engine/resources/data_folder.h"
#include "engine/windows/confirm_window.h"
#include "engine/windows/window_manager.h"
#include "engine/windows/window_types.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/windows/window_factory.h"
#include "game/windows/window_types.h"
#include "tests/support/fake_resource_services.h"

namespace level_windows_test {

inline std::string sourcePath(const std::string& relative) {
  return std::string(NONOGRAM_SOURCE_DIR) + "/" + relative;
}

inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The shipped window file's text.
inline std::string shippedWindowText(const std::string& name) {
  return readText(sourcePath("Resources/data/share/main/windows/" + name + ".xml"));
}

// A string source of tools/strings ("key<TAB>text", "\n" a line break, "#" comments) into the
// table, after what it holds.
inline void loadStringSource(VCStringTable& table, const std::string& path) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    VS_STRING_ENTRY entry;
    entry.key = line.substr(0, tab);
    entry.value = line.substr(tab + 1);
    for (std::size_t at = entry.value.find("\\n"); at != std::string::npos; at = entry.value.find("\\n", at))
      entry.value.replace(at, 2, "\n");
    entry.row = static_cast<int>(table.entries.size()) + 1;
    table.entries.push_back(entry);
  }
  table.count = static_cast<int>(table.entries.size());
}

// A 3x3 level and the clue description its board reads.
constexpr const char* kLevelXml =
    "<level><settings elSize=\"40 40\" grid=\"3 3\" block=\"5 5\" shiftBlock=\"-4 -4\" position=\"400 300\" "
    "bonuses=\"0\"><block><FILE>block.png</FILE></block><selection_yes/><selection_no/></settings><gElements>"
    "<gElement type=\"100\"/><gElement type=\"101\"/><gElement type=\"100\"/>"
    "<gElement type=\"101\"/><gElement type=\"100\"/><gElement type=\"101\"/>"
    "<gElement type=\"100\"/><gElement type=\"101\"/><gElement type=\"100\"/>"
    "</gElements></level>";
constexpr const char* kNumbersXml =
    "<numbers>"
    "<numbersLeft font=\"clue\" font_color=\"FFFFCC00\" font_cross=\"80FFFFFF\" interval=\"24\" "
    "shift_first=\"10 20\"><ANIMATION frames=\"4\" fps=\"10\" loop=\"0\"/></numbersLeft>"
    "<numbersUp font=\"clue\" font_color=\"FFFFCC00\" font_cross=\"80FFFFFF\" interval=\"24\" "
    "shift_first=\"20 10\"/>"
    "</numbers>";

// The screens the windows lead to, and the fade: they show and hide at once.
const char* const kStandIns[] = {"Fade_Transition", "Pack_Title", "Packs",   "Level_Title",
                                 "Levels",          "Tutorial",   "Options", "Shop"};

class LevelWindowsTest : public test_support::ManagerTest {
 protected:
  void SetUp() override {
    // The missing-window tests read the traced warnings, so tracing is on whatever the build.
    setenv("NONOGRAM_TRACE", "1", 1);
    ManagerTest::SetUp();
    put("level.xml", kLevelXml);
    put("numbers.xml", kNumbersXml);
    ASSERT_EQ(openRepository(""), 1);
    registerEngineWindowTypes();
    registerGameWindowTypes();
    gcSettings::instance().initialize();
    context = appContext();
    context->game = std::make_unique<gcGame>(*context);
    game = context->game.get();
    game->savingAllowed = false;
    game->gameplay.board().numbersResource = "numbers.xml";
    loadStringSource(context->strings, sourcePath("tools/strings/en/level.txt"));
    gFrameDelta = 0.05f;
    for (const char* name : kStandIns) addStandIn(name);
  }
  void TearDown() override {
    gFrameTimer = nullptr;
    gcSettings::instance().context.reset();
    gcSettings::instance().edition = VCPropertyMap();
    ManagerTest::TearDown();
  }

  // The window of the document, loaded and translated as the manager loads the window list.
  VCWindow* addWindow(const std::string& text) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text.c_str()));
    VCWindowManager& manager = context->windowManager;
    std::unique_ptr<VCWindow> window = manager.createRegisteredWindow(document);
    if (!window) window = createGameWindow(document);
    EXPECT_NE(window, nullptr) << text.substr(0, 200);
    if (!window) return nullptr;
    window->manager = &manager;
    manager.localizeGui(window->guiTree->root.get());
    manager.allWindows.push_back(std::move(window));
    return manager.allWindows.back().get();
  }
  VCWindow* addShipped(const std::string& name) { return addWindow(shippedWindowText(name)); }
  void addStandIn(const std::string& name) {
    addWindow("<w _type=\"G_WINDOW_SIMPLE\" _name=\"" + name +
              "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\" _modal=\"1\" />");
  }
  template <class Window = VCWindow>
  Window* window(const std::string& name) {
    return dynamic_cast<Window*>(context->windowManager.getWindow(name));
  }
  bool isOpen(const std::string& name) { return context->windowManager.findOpenWindow(name) != nullptr; }

  // Frames until no window animates and nothing waits in the level's bots (at most 400).
  void settle() {
    for (int frame = 0; frame < 400; ++frame) {
      bool busy = !game->gameplay.levelBots().empty();
      for (auto& window : context->windowManager.allWindows) busy = busy || window->animating;
      if (!busy) return;
      step();
    }
    ADD_FAILURE() << "the windows never came to rest";
  }
  void step() {
    context->windowManager.update();
    game->gameplay.update();
  }
  // The answer the player gives a question on screen: its button's command.
  void answer(const std::string& question, int button) {
    settle();
    auto* confirm = window<VCWindow_Confirm>(question);
    ASSERT_TRUE(confirm && isOpen(question)) << question;
    confirm->onCommand(button);
    settle();
  }

  // A pack of three levels ("pack01.a" to "pack01.c") of that kind, the second selected; each
  // level's file is the small level.
  VCPack& addPack(int kind = VCPack::KIND_NORMAL) {
    VCPack& pack = context->packManager.packs[kind].emplace_back();
    pack.kind = kind;
    pack.properties.setString("name", "pack01");
    for (int number = 1; number <= 3; ++number) {
      auto level = std::make_unique<VCLevel>();
      level->properties.setString("name",
                                  (std::string("pack01.") + static_cast<char>('a' + number - 1)).c_str());
      level->properties.setString("path", "level.xml");
      level->properties.setInt("number", number);
      pack.levelPages.items.push_back(std::move(level));
    }
    context->packManager.currentPack = &pack;
    pack.selectedLevel = pack.levels()[1];
    return pack;
  }
  gcPlayer* addPlayer(int hearts, int money = 0) {
    auto profile = std::make_unique<gcPlayer>();
    profile->name = L"Ann";
    profile->health.count = hearts;
    profile->statistics.setInt("money", money);
    auto* player = static_cast<gcPlayer*>(context->playerManager.addPlayer(std::move(profile)));
    context->playerManager.currentPlayer = player;
    return player;
  }
  static void setHearts(bool on) { gcSettings::instance().edition.setInt("heart", on ? 1 : 0); }
  // The current level loaded and running.
  void startLevel() {
    ASSERT_TRUE(game->gameplay.loadLevel("level.xml"));
    ASSERT_TRUE(game->gameplay.isActive());
  }
  int playCount() {
    const VCLevel* level = context->packManager.currentPack->selectedLevel;
    return level->properties.find("play_count")->i;
  }

  gcAppContext* context = nullptr;
  gcGame* game = nullptr;
};

}  // namespace level_windows_test
