// The game object's router and screen flow over a window manager of logging windows.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/sound/sound_bank.h"
#include "engine/windows/confirm_window.h"
#include "engine/windows/window_types.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "tests/game/gameplay/board_fixture.h"
#include "tests/support/fake_resource_services.h"
#include "tests/support/window_fixture.h"

namespace {

using test_support::LoggingWindow;

// Window factory for the tests: the document's _type picks a real confirm window, and any other
// value, or none, gives a LoggingWindow. pugixml returns an empty string for an absent attribute,
// so the comparison needs no null check.
std::unique_ptr<VCWindow> logging(const pugi::xml_document& document) {
  const pugi::xml_node root = document.document_element();
  std::unique_ptr<VCWindow> window = std::string(root.attribute("_type").value()) == "G_WINDOW_CONFIRM"
                                         ? createWindow<VCWindow_Confirm>()
                                         : createWindow<LoggingWindow>();
  window->loadXml(root);
  window->computePositions();
  return window;
}

class GameFlowTest : public test_support::ManagerTest {
 protected:
  // Replaces process-wide state (the GUI loader, the fallback factory and the settings' context),
  // which TearDown has to undo. The context belongs to the settings; context_ and game_ only
  // borrow from it.
  void SetUp() override {
    ManagerTest::SetUp();
    registerEngineWindowTypes();
    VCWindow::guiLoader = &test_support::loadTestGui;
    VCWindowManager::defaultFallbackFactory = &logging;
    // One update steps 0.1, so frames(12) steps 1.2 in all, which gives fades and hides that take
    // several updates time to finish.
    gFrameDelta = 0.1f;
    gcSettings& settings = gcSettings::instance();
    settings.initialize();
    settings.edition.setString("platform", "PC");
    settings.edition.setString("heart", "1");
    context_ = settings.context.get();
    context_->game = std::make_unique<gcGame>(*context_);
    game_ = context_->game.get();
  }
  // The context goes first, taking the game and its windows with it while the factory and loader
  // they were made with are still installed. After that context_ and game_ dangle.
  void TearDown() override {
    gcSettings::instance().context.reset();
    VCWindowManager::defaultFallbackFactory = nullptr;
    VCWindow::guiLoader = savedLoader_;
    ManagerTest::TearDown();
  }

  // Windows shown and hidden at once, loaded through a window list.
  void loadWindows(const std::vector<std::string>& names, const std::vector<std::string>& confirms = {}) {
    std::string list = "<windows>";
    // Writes one window file and adds its entry to the list, so the file name, the window's _name
    // and the name the tests open it by all agree.
    const auto add = [&](const std::string& name, const char* type) {
      put(name + ".xml",
          "<w _type=\"" + std::string(type) + "\" _name=\"" + name +
              "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\"><GUI><W ID=\"1\"/></GUI></w>");
      list += "<x file=\"" + name + ".xml\"/>";
    };
    for (const std::string& name : names) add(name, "TEST");
    for (const std::string& name : confirms) add(name, "G_WINDOW_CONFIRM");
    put("list.xml", list + "</windows>");
    // A failed ASSERT leaves only this helper, not the test that called it, so later failures in
    // that test may just follow from this one.
    ASSERT_EQ(openRepository(""), 1);
    ASSERT_TRUE(context_->windowManager.loadWindowList("list.xml"));
  }
  std::vector<std::string> open() const {
    std::vector<std::string> names;
    for (VCWindow* window : context_->windowManager.openWindows) names.push_back(window->name);
    // Sorted so that the order of opening does not matter; expected lists must therefore be
    // written in alphabetical order.
    std::sort(names.begin(), names.end());
    return names;
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) context_->windowManager.update();
  }

  // A current player and a running level of that picture.
  bool startLevel(const gameplay_test::Picture& rows) {
    put("numbers.xml", gameplay_test::kNumbersXml);
    // Only a negative answer fails, where loadWindows insists on 1: the focus test has already
    // opened the repository through loadWindows when it comes here.
    if (openRepository("") < 0) return false;
    auto player = std::make_unique<gcPlayer>();
    player->name = L"Ada";
    player->setItemCount("error", 3);
    context_->playerManager.currentPlayer = context_->playerManager.addPlayer(std::move(player));
    game_->gameplay.board().numbersResource = "numbers.xml";
    // The document is a member because a pugixml node only points into its document; with a local
    // one, the node handed to the level would dangle after the return.
    level_.load_string(gameplay_test::levelXml(rows).c_str());
    return game_->gameplay.loadLevelDocument("level.xml", level_.first_child());
  }
  // The two groups the game mutes, at full gain.
  void soundGroups() {
    pugi::xml_document sounds;
    sounds.load_string("<sound><group name=\"music\"/><group name=\"sounds\"/></sound>");
    context_->soundBank.load(sounds.first_child());
    for (const char* name : {"music", "sounds"}) context_->soundBank.findGroup(name)->setGain(1.0f);
  }
  // Does not check for a missing group, so soundGroups has to run before it.
  float gain(const char* group) { return context_->soundBank.findGroup(group)->gain(); }

  pugi::xml_document level_;
  // Initialised when the fixture is constructed, before SetUp replaces the loader, so it holds the
  // loader to put back.
  VCWindow::GuiLoader savedLoader_ = VCWindow::guiLoader;
  gcAppContext* context_ = nullptr;
  gcGame* game_ = nullptr;
};

TEST_F(GameFlowTest, TheRouterOpensAndClosesWindowsAndIgnoresOtherScopes) {
  loadWindows({"Shop"});
  struct Case {
    const char* command;
    std::vector<std::string> open;
  };
  // The cases share one game and build on each other: the fourth opens Shop, the next two must
  // leave it open, and the seventh closes it. The last shows that the scope is case-sensitive,
  // since "Windows" opens nothing. Reordering the rows changes what they expect.
  const Case cases[] = {
      {"", {}},
      {"windows::close::Shop", {}},
      {"windows::open::Nowhere", {}},
      {"windows::open::Shop", {"Shop"}},
      {"shop::open::Shop", {"Shop"}},
      {"gameplay", {"Shop"}},
      {"windows::close::Shop", {}},
      {"Windows::open::Shop", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    game_->executeCommand(c.command);
    frames(6);
    EXPECT_EQ(open(), c.open);
  }
}

TEST_F(GameFlowTest, TheTrophySectionHidesTheOtherSectionsAndOpensOnlyItsPage) {
  loadWindows({"Pack_Title", "Packs", "Level_Title", "Levels", "Tutorial_Title", "Tutorial", "Trophy_Title",
               "Trophy", "Back", "Sidebar"});
  for (const char* name : {"Pack_Title", "Packs", "Level_Title", "Levels", "Tutorial_Title", "Tutorial"})
    context_->windowManager.openWindow(name, true);
  game_->showTrophies();
  frames(12);
  // Trophy_Title is loaded too but stays closed, so the section opens its page without its title.
  EXPECT_EQ(open(), (std::vector<std::string>{"Back", "Sidebar", "Trophy"}));
}

TEST_F(GameFlowTest, TheLevelScreenCallsBackOnceFromTheFirstOpenBar) {
  loadWindows({"Back", "Level_Title", "Levels", "Sumie", "Stars", "Heart", "Sidebar"});
  int calls = 0;
  // The callback gets the counter back as an untyped pointer, so the pointer handed to
  // hideLevelScreen must really be an int.
  const auto count = [](void* data) { ++*static_cast<int*>(data); };
  EXPECT_FALSE(game_->hideLevelScreen(&calls, count)) << "no bar open: nothing to wait for";
  frames(12);
  EXPECT_EQ(calls, 0);

  // Four bars are open and three of the loaded ones are not. All four close, yet the count ends at
  // 1 and not 4, so a single bar carries the callback.
  for (const char* name : {"Back", "Levels", "Stars", "Sidebar"})
    context_->windowManager.openWindow(name, true);
  EXPECT_TRUE(game_->hideLevelScreen(&calls, count));
  frames(12);
  EXPECT_EQ(open(), std::vector<std::string>{});
  EXPECT_EQ(calls, 1);
  // The bar that carried the callback forgets it: a later hide restarts nothing.
  context_->windowManager.openWindow("Stars", true);
  game_->hideWindow("Stars", true);
  frames(12);
  EXPECT_EQ(calls, 1);
}

TEST_F(GameFlowTest, AScreenChangeWaitsForTheFadeOrRunsAtOnceWithoutIt) {
  int changes = 0;
  game_->changeScreen([&changes] { ++changes; });
  EXPECT_EQ(changes, 1) << "without Fade_Transition the change runs at once";

  loadWindows({"Fade_Transition"});
  game_->changeScreen([&changes] { ++changes; });
  // Still 1 straight after the call: with the fade window loaded the change is put off, and it
  // runs during the updates that follow.
  EXPECT_EQ(changes, 1);
  frames(12);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(open(), std::vector<std::string>{}) << "the fade hides once the change is made";
  frames(12);
  EXPECT_EQ(changes, 2) << "the callback runs once";
}

TEST_F(GameFlowTest, AMissingRestartQuestionLeavesTheLevelThroughTheFade) {
  loadWindows({"Fade_Transition", "Level_Title", "Levels"});
  // Confirm_Restart_Finish is not loaded, so there is no question to ask and the game goes
  // straight to the level screen.
  game_->offerRestart(true);
  frames(12);
  EXPECT_EQ(open(), (std::vector<std::string>{"Level_Title", "Levels"}));
  EXPECT_FALSE(game_->offerSecondChance()) << "no Confirm_SecondChance window";
}

TEST_F(GameFlowTest, TheRestartQuestionShowsAfterItsDelay) {
  loadWindows({"Fade_Transition", "Level_Title", "Levels"}, {"Confirm_Restart_Finish"});
  game_->offerRestart(true);
  VCWindow* question = context_->windowManager.getWindow("Confirm_Restart_Finish");
  ASSERT_NE(question, nullptr);
  // No update has run yet, so the window counts as open from the moment it is asked for, while its
  // delay of 2 is still to pass.
  EXPECT_FLOAT_EQ(question->showDelay, 2.0f);
  EXPECT_NE(context_->windowManager.findOpenWindow("Confirm_Restart_Finish"), nullptr);
}

TEST_F(GameFlowTest, NothingIsSavedWhenSavingIsNotAllowed) {
  gcSettings::instance().gameConfig.setString("company", "TestCompany");
  gcSettings::instance().gameConfig.setString("product", "TestProduct");
  game_->savingAllowed = false;
  game_->saveGameState();
  const std::string folder = getSaveFolder();
  // With an empty folder the path would be a plain game.xml in the current directory, which says
  // nothing about the save folder, so the check is skipped.
  if (!folder.empty()) EXPECT_FALSE(std::filesystem::exists(folder + "game.xml"));
}

TEST_F(GameFlowTest, LosingTheFocusPausesOnlyARunningUnfinishedLevelAndAlwaysMutes) {
  loadWindows({"GP_Menu"});
  soundGroups();
  game_->savingAllowed = false;

  // On a menu screen: muted, no pause menu.
  game_->onFocusLost();
  frames(2);
  EXPECT_EQ(open(), std::vector<std::string>{});
  EXPECT_EQ(gain("music"), 0.0f);
  EXPECT_EQ(gain("sounds"), 0.0f);
  // Back: the template's volumes without a current player.
  game_->playerTemplate.musicVolume = 0.6f;
  // The template holds 0.6 but the gain comes back as 0.8, so the template's volume is not used
  // here.
  game_->onFocusGained();
  EXPECT_FLOAT_EQ(gain("music"), 0.8f) << "no current player: the fixed volume";

  // Two filled cells, (0, 0) and (1, 1), so the level stays unfinished until both are opened
  // further down.
  ASSERT_TRUE(startLevel({"#.", ".#"}));
  game_->onFocusLost();
  frames(2);
  EXPECT_TRUE(game_->gameplay.isPaused());
  EXPECT_EQ(open(), std::vector<std::string>{"GP_Menu"});

  // A second loss while paused changes nothing more.
  game_->hideWindow("GP_Menu", true);
  frames(4);
  game_->onFocusLost();
  frames(2);
  EXPECT_EQ(open(), std::vector<std::string>{});

  // A level whose picture is complete does not pause.
  game_->gameplay.resume();
  // These are the picture's only filled cells, so progress reaches 1 once they have opened.
  game_->gameplay.board().openCell(0, 0);
  game_->gameplay.board().openCell(1, 1);
  gameplay_test::setFrame(0.1f);
  for (int i = 0; i < 5; ++i) game_->gameplay.update();
  ASSERT_GE(game_->gameplay.board().progress(), 1.0f);
  // Clears any pause, so that isPaused below reports only what this focus loss did.
  game_->gameplay.resume();
  game_->onFocusLost();
  frames(2);
  EXPECT_FALSE(game_->gameplay.isPaused());
  EXPECT_EQ(open(), std::vector<std::string>{});
}

// Starts another level from a listener of the cells' opens, once.
class StartOnOpen : public VEL::gListener {
 public:
  // Listens from construction on. It is a local of the test, so it is gone before TearDown
  // destroys the dispatcher.
  StartOnOpen(VCEventDispatcher& dispatcher, gcGame& game, std::string level)
      : mGame(game), mLevel(std::move(level)) {
    listen<&StartOnOpen::opened>(dispatcher, gcGameEvent::CELL_OPENED_RIGHT, this);
  }
  // The level that was current right after the request. Being non-empty also marks the request as
  // made, so later opens are ignored.
  std::string currentWhenAsked;

 private:
  void opened(gcElement*) {
    if (!currentWhenAsked.empty()) return;
    mGame.startLevel(mLevel);
    // Read straight after startLevel, still inside the event: "pack01.a" here proves that the
    // switch was put off.
    currentWhenAsked = mGame.context.packManager.currentPack->selectedLevel->properties.find("name")->text;
  }
  gcGame& mGame;
  std::string mLevel;
};

TEST_F(GameFlowTest, ALevelStartedFromAnEventOfTheRunningLevelWaitsUntilThatLevelsUpdateReturned) {
  put("numbers.xml", gameplay_test::kNumbersXml);
  put("level.xml", gameplay_test::levelXml({"#"}));
  ASSERT_EQ(openRepository(""), 1);
  auto player = std::make_unique<gcPlayer>();
  player->name = L"Ada";
  player->setItemCount("error", 3);
  context_->playerManager.currentPlayer = context_->playerManager.addPlayer(std::move(player));
  game_->gameplay.board().numbersResource = "numbers.xml";
  game_->savingAllowed = false;
  VCPack& pack = context_->packManager.packs[VCPack::KIND_NORMAL].emplace_back();
  pack.properties.setString("name", "pack01");
  for (const char* name : {"pack01.a", "pack01.b"}) {
    auto level = std::make_unique<VCLevel>();
    level->properties.setString("name", name);
    level->properties.setString("path", "level.xml");
    // The size is read before the push, so the levels get the numbers 1 and 2.
    level->properties.setInt("number", static_cast<int>(pack.levelPages.items.size()) + 1);
    pack.levelPages.items.push_back(std::move(level));
  }
  game_->startLevel("pack01.a");
  ASSERT_TRUE(game_->gameplay.isActive());

  // Opening the one cell wins "a"; its listener asks for "b" in the middle of that.
  StartOnOpen listener(context_->dispatcher, *game_, "pack01.b");
  game_->gameplay.board().openCell(0, 0);
  gameplay_test::setFrame(0.1f);
  for (int frame = 0; frame < 2; ++frame) game_->gameplay.update();
  EXPECT_EQ(listener.currentWhenAsked, "pack01.a");
  VCLevel* a = pack.levels()[0];
  VCLevel* b = pack.levels()[1];
  // Had the switch happened inside the event, the three stars could have gone to "b", which must
  // still have 0.
  EXPECT_EQ(a->properties.find("stars")->i, 3) << "the win is the level's that was won";
  EXPECT_EQ(b->properties.find("stars")->i, 0);
  EXPECT_EQ(pack.selectedLevel, b);
  EXPECT_TRUE(game_->gameplay.isActive());
  EXPECT_FALSE(game_->gameplay.isEnding());
  // Exactly 1: the postponed request started "b" once, not again on the second update.
  EXPECT_EQ(b->properties.find("play_count")->i, 1);
  game_->gameplay.close();
}

// The save writes the pack progress into the player before the players file, then the user's
// game.xml, all in the save folder under the application-data folder.
TEST_F(GameFlowTest, TheSaveStoresTheProgressThenThePlayersThenTheConfiguration) {
  const std::filesystem::path data = std::filesystem::current_path() / "xdg";
  const char* savedHome = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the text getenv points to. Afterwards savedHome
  // only tells whether the variable was set.
  const std::string restore = savedHome ? savedHome : "";
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  gcSettings::instance().gameConfig.setString("company", "Studio");
  gcSettings::instance().gameConfig.setString("product", "Game");
  auto player = std::make_unique<gcPlayer>();
  player->name = L"Ada";
  context_->playerManager.currentPlayer = context_->playerManager.addPlayer(std::move(player));
  VCPack& pack = context_->packManager.packs[VCPack::KIND_NORMAL].emplace_back();
  pack.properties.setName("pack01");
  pack.properties.setBool("is_lock", false);
  // savingAllowed keeps its default here, unlike in the other tests that touch it, so this call
  // really writes files.
  game_->saveGameState();
  const std::filesystem::path folder = data / "Studio" / "Game";
  const std::string players = test_support::readFile(folder / "players.xml");
  EXPECT_NE(players.find("name=\"Ada\""), std::string::npos) << players;
  EXPECT_NE(players.find("pack01"), std::string::npos)
      << "the progress went into the player first: " << players;
  EXPECT_NE(test_support::readFile(folder / "game.xml").find("company"), std::string::npos);
  // The checks above are EXPECTs, so a failing one still gets here and the changed variable does
  // not leak into later tests.
  if (savedHome)
    setenv("XDG_DATA_HOME", restore.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
