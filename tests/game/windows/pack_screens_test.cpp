// The pack and level screens in the game: entering packs, buying a locked one, the hearts gate,
// starting a level behind the fade with and without menu bars, and the windows the flow needs
// being absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gamedata/pack_manager.h"
#include "engine/gui/gui_label.h"
#include "engine/platform/text_conversion.h"
#include "engine/windows/confirm_window.h"
#include "engine/windows/window_manager.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/player.h"
#include "game/windows/window_level.h"
#include "game/windows/window_pack.h"
#include "game/windows/window_pack_tutorial.h"
#include "tests/game/windows/pack_screens_fixture.h"

namespace {

using screens_test::PackScreens;

// A property the item doesn't have counts as not set, so a missing key reads as false and doesn't
// crash.
bool isSet(VCPagesItem& item, const char* key) {
  const VCProperty* value = item.findProperty(key);
  return value && value->i != 0;
}

// The widget a "gui_*" key names is drawn.
bool shows(VCPagesItem& item, const char* key) {
  // The property's number is the widget's id in the item's own tree. The item must have the key;
  // an id without a widget counts as not shown.
  VEL::VC_GUI_OBJECT* widget = item.guiTree->root->findById(item.findProperty(key)->i);
  return widget && widget->visible;
}

std::string labelOf(VCPagesItem& item, const char* key) {
  // An id that leads to no label gives a text no test expects, so the comparison fails with a
  // readable message.
  auto* label = dynamic_cast<VEL::VC_GUI_WLABEL*>(item.guiTree->root->findById(item.findProperty(key)->i));
  return label ? wideToUtf8(label->text) : "<no label>";
}

// The tests take a selected level as the sign that a level has started. An empty string stands for
// no current pack as well as for no selection, so tests set selectedLevel to null before a click
// to tell a new start from an old one.
std::string selectedLevel(gcAppContext* context) {
  VCPack* pack = context->packManager.currentPack;
  if (!pack || !pack->selectedLevel) return "";
  return pack->selectedLevel->findProperty("name")->text;
}

// Closes the first level along with the pack, so that a test can see the purchase open both. The
// pack needs at least one level.
void lock(VCPack& pack, unsigned price) {
  pack.properties.setBool("is_lock", true);
  pack.properties.setBool("is_open", false);
  pack.properties.setUnsigned("price", price);
  pack.firstLevel()->properties.setBool("is_open", false);
}

TEST_F(PackScreens, AnOpenPackShowsItsLevelsInTheLevelWindow) {
  startGame();
  game->openWindow("Packs", true);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(isOpen("Pack_Title"));
  auto* packs = windowAs<gcWindow_Pack>("Packs");
  ASSERT_NE(packs, nullptr);
  EXPECT_EQ(packs->grid->slideEffect.enabled, 0);  // on a desktop only the arrows turn pages
  VCPack& first = pack("pack01", VCPack::KIND_NORMAL);
  // Every ordinary pack of the shipped data, in the manager's order.
  ASSERT_EQ(packs->grid->items.size(), context->packManager.packsOfKind(VCPack::KIND_NORMAL).size());
  EXPECT_EQ(packs->grid->items[0].get(), &first);
  // Opened by hand, so the click below enters the pack whatever state the shipped data gave it.
  first.properties.setBool("is_open", true);
  packs->onItemClicked(&first);
  // The choice is recorded within the click itself; the windows change over the following frames,
  // hence the wait before they are checked.
  EXPECT_EQ(packs->selectedPackName, "pack01");
  EXPECT_EQ(context->packManager.currentPack, &first);
  ASSERT_TRUE(settle());
  EXPECT_FALSE(isOpen("Packs"));
  EXPECT_FALSE(isOpen("Pack_Title"));
  EXPECT_TRUE(isOpen("Level_Title"));
  auto* levels = windowAs<gcWindow_Level>("Levels");
  ASSERT_NE(levels, nullptr);
  ASSERT_TRUE(isOpen("Levels"));
  EXPECT_EQ(levels->grid, &first.levelPages);
  EXPECT_EQ(first.levelPages.baseTransform.parent, levels->guiRoot.get());  // the tiles move with the window
  EXPECT_EQ(levels->scriptBots.size(), 1u);
  EXPECT_FALSE(first.levelPages.onePageOnly);  // the show has finished: neighbours may slide in

  // Tutorial packs are entered whatever their state.
  game->showTutorial();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(isOpen("Levels"));
  VCPack& tutorial = pack("tutorial01", VCPack::KIND_TUTORIAL);
  // Locked, closed and priced at 10: an ordinary pack in this state would ask to be bought, yet
  // the tutorial click below must enter it directly.
  lock(tutorial, 10);
  auto* tutorials = windowAs<gcWindow_PackTutorial>("Tutorial");
  ASSERT_NE(tutorials, nullptr);
  tutorials->onItemClicked(&tutorial);
  EXPECT_EQ(context->packManager.currentPack, &tutorial);
  ASSERT_TRUE(settle());
  EXPECT_FALSE(isOpen("Tutorial"));
  // The same window object as before now shows another pack's grid, and that grid must also have
  // taken the old one's place among the script bots.
  EXPECT_EQ(levels->grid, &tutorial.levelPages);
  EXPECT_EQ(levels->scriptBots.objects().front(), &tutorial.levelPages);
}

TEST_F(PackScreens, TheLevelGridFollowsPointerDragsOnlyOnMobilePlatforms) {
  startGame();
  const struct {
    const char* platform;
    int swipes;
  } cases[] = {{"PC", 0}, {"OSX", 0}, {"iOS", 1}, {"Android", 1}};
  // All rounds share one window and one pack, so showing the levels has to set the swipe switch
  // anew each time: it is 0 for the first two platforms and must turn to 1 for the others.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform);
    setEdition("platform", c.platform);
    gcWindow_Level* levels = showLevelsOf("pack01", VCPack::KIND_NORMAL);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->grid->slideEffect.enabled, c.swipes);
    // Hidden again so that the next round goes through a full show with its own platform.
    game->hideWindow("Levels", true);
    ASSERT_TRUE(settle());
  }
}

TEST_F(PackScreens, ALockedPackIsBoughtWithExactlyItsPriceAndNotWithLess) {
  startGame();
  const struct {
    int money;
    bool bought;
    int moneyAfter;
  } cases[] = {{50, true, 0}, {49, false, 49}};
  // The price is 50 in both rounds: 50 coins pay it and leave 0, while 49 are one short and stay
  // untouched. The second round reuses the pack bought in the first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    VCPack& locked = pack("pack01", VCPack::KIND_NORMAL);
    // Takes back the purchase of the round before, including the opened first level.
    lock(locked, 50);
    gcPlayer& buyer = player(c.money, 5);
    game->openWindow("Packs", true);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(shows(locked, "gui_lock"));
    EXPECT_EQ(labelOf(locked, "gui_price"), "50");
    auto* packs = windowAs<gcWindow_Pack>("Packs");
    ASSERT_NE(packs, nullptr);
    packs->onItemClicked(&locked);
    auto* question = dynamic_cast<VCWindow_Confirm*>(window("confirm_pack_buy"));
    ASSERT_TRUE(isOpen("confirm_pack_buy"));
    // The text shows that the price was filled in and that the string file's written line break
    // became a real one.
    EXPECT_EQ(wideToUtf8(question->messageLabel->text), "Unlock this pack\nfor 50 coins?");
    ASSERT_TRUE(settle());
    // No frame runs between this answer and the checks below, so money, pack state and card must
    // all change within the command.
    question->onCommand(VCWindow_Confirm::ID_YES);

    EXPECT_EQ(buyer.statisticInt("money"), c.moneyAfter);
    EXPECT_EQ(isSet(locked, "is_lock"), !c.bought);
    EXPECT_EQ(isSet(locked, "is_open"), c.bought);
    EXPECT_EQ(isSet(*locked.firstLevel(), "is_open"), c.bought);
    EXPECT_EQ(isOpen("confirm_pack_buy_dont_have_money"), !c.bought);
    // The card shows what was bought at once.
    EXPECT_EQ(shows(locked, "gui_open"), c.bought);
    EXPECT_EQ(shows(locked, "gui_lock"), !c.bought);
    // Three stars can be earned per level and none are yet: a pack of 5 levels would read 0/15.
    if (c.bought) EXPECT_EQ(labelOf(locked, "gui_score"), "0/" + std::to_string(3 * locked.levels().size()));
    ASSERT_TRUE(settle());
    // Only the round with too little money opens this notice; it is answered so that it doesn't
    // stay open when the test ends.
    if (VCWindow* notice = context->windowManager.findOpenWindow("confirm_pack_buy_dont_have_money"))
      notice->onCommand(VCWindow_Confirm::ID_YES);
    game->hideWindow("Packs", true);
    ASSERT_TRUE(settle());
  }
}

TEST_F(PackScreens, AClosedPackAndTheOtherAnswersBuyNothing) {
  startGame();
  VCPack& first = pack("pack01", VCPack::KIND_NORMAL);
  // With 500 coins against a price of 50, an unchanged sum can only come from the answer, not from
  // a lack of money.
  gcPlayer& buyer = player(500, 5);
  game->openWindow("Packs", true);
  ASSERT_TRUE(settle());
  auto* packs = windowAs<gcWindow_Pack>("Packs");
  ASSERT_NE(packs, nullptr);
  // Closed but not locked: this must lead to the notice and not to the purchase question.
  first.properties.setBool("is_open", false);
  packs->onItemClicked(&first);
  EXPECT_TRUE(isOpen("confirm_pack_is_close"));
  EXPECT_FALSE(isOpen("confirm_pack_buy"));
  ASSERT_TRUE(settle());
  window("confirm_pack_is_close")->onCommand(VCWindow_Confirm::ID_YES);
  ASSERT_TRUE(settle());
  // Refusing and closing the question must have the same effect: the money stays at 500 and the
  // pack stays locked.
  for (int answer : {VCWindow_Confirm::ID_NO, VCWindow_Confirm::ID_CLOSE}) {
    SCOPED_TRACE(answer);
    lock(first, 50);
    packs->onItemClicked(&first);
    ASSERT_TRUE(settle());
    window("confirm_pack_buy")->onCommand(answer);
    EXPECT_EQ(buyer.statisticInt("money"), 500);
    EXPECT_TRUE(isSet(first, "is_lock"));
    ASSERT_TRUE(settle());
  }
}

TEST_F(PackScreens, TheHeartsGateFollowsTheEditionsHeartSwitch) {
  startGame();
  const struct {
    const char* heartSwitch;
    int hearts;
    const char* pack;
    int kind;
    bool levelOpen;
    bool asked;
    bool starts;
  } cases[] = {
      {"1", 0, "pack01", VCPack::KIND_NORMAL, true, true, false},
      {"1", 0, "pack01", VCPack::KIND_NORMAL, false, true, false},  // the question comes first
      {"1", 1, "pack01", VCPack::KIND_NORMAL, true, false, true},
      {"0", 0, "pack01", VCPack::KIND_NORMAL, true, false, true},
      {"0", -3, "pack01", VCPack::KIND_NORMAL, true, false, true},
      {"1", 0, "tutorial01", VCPack::KIND_TUTORIAL, true, false, true},
      {"0", 0, "pack01", VCPack::KIND_NORMAL, false, false, false},  // a closed level does nothing
  };
  // A click ends in one of three ways: the hearts question, the fade that starts the level, or
  // nothing. With the switch at 1 and no hearts an ordinary pack asks, even for a closed level;
  // one heart is enough to start. With the switch at 0 the number doesn't matter, not even -3, and
  // a tutorial starts with no hearts although the switch is on.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("heart ") + c.heartSwitch + ", hearts " + std::to_string(c.hearts) + ", " +
                 c.pack + (c.levelOpen ? ", open" : ", closed"));
    setEdition("heart", c.heartSwitch);
    player(0, c.hearts);
    gcWindow_Level* levels = showLevelsOf(c.pack, c.kind);
    ASSERT_NE(levels, nullptr);
    VCPagesItem* level = levels->grid->items.front().get();
    level->properties.setBool("is_open", c.levelOpen);
    // A level started in an earlier round would otherwise still count as selected in the last
    // check.
    context->packManager.currentPack->selectedLevel = nullptr;
    levels->onItemClicked(level);
    // Question and fade open within the click, so both are checked before any frame runs.
    EXPECT_EQ(isOpen("confirm_health_is_empty"), c.asked);
    EXPECT_EQ(isOpen("Fade_Transition"), c.starts);
    if (c.asked) {
      // Yes leads to the shop.
      ASSERT_TRUE(settle());
      window("confirm_health_is_empty")->onCommand(VCWindow_Confirm::ID_YES);
      EXPECT_TRUE(isOpen("Shop"));
      game->hideWindow("Shop", true);
    }
    // Where no fade was opened this holds at once; otherwise it waits until the fade has opened
    // the way for the level and gone.
    ASSERT_TRUE(runUntil([&] { return !isOpen("Fade_Transition"); }));
    ASSERT_TRUE(settle());
    // The selection proves that the level started, and it must stay empty in the rounds that only
    // asked or did nothing.
    EXPECT_EQ(selectedLevel(context), c.starts ? level->findProperty("name")->text : "");
  }
}

TEST_F(PackScreens, ALevelStartsBehindTheFadeWithOrWithoutOpenMenuBars) {
  startGame();
  player(0, 5);
  // No bar, each bar alone and both: the start is tied to the end of a bar's hiding, so it must
  // work whichever bar is open and also when there is none to wait for.
  const std::vector<std::vector<std::string>> barSets = {{}, {"Heart"}, {"Heart", "Sidebar"}, {"Sidebar"}};
  for (const std::vector<std::string>& bars : barSets) {
    SCOPED_TRACE(::testing::PrintToString(bars));
    // The level screen opens the bars it has; those not in the set go again.
    gcWindow_Level* levels = showLevelsOf("tutorial01", VCPack::KIND_TUTORIAL);
    ASSERT_NE(levels, nullptr);
    for (const char* bar : {"Heart", "Sidebar"})
      if (std::find(bars.begin(), bars.end(), bar) == bars.end()) game->hideWindow(bar, true);
    ASSERT_TRUE(settle());
    for (const std::string& bar : bars) ASSERT_TRUE(isOpen(bar)) << bar;
    // The second level, so that a start which simply took the first one would fail the name
    // checks.
    VCPagesItem* level = levels->grid->items[1].get();
    context->packManager.currentPack->selectedLevel = nullptr;
    levels->onItemClicked(level);
    // The name is kept at the click, while the level itself is selected only later, during the
    // fade.
    EXPECT_EQ(levels->selectedLevelName, "tutorial01.level02");
    // The fade covers the screen, the level starts, and the fade never stays.
    ASSERT_TRUE(runUntil([&] { return selectedLevel(context) == "tutorial01.level02"; }));
    ASSERT_TRUE(runUntil([&] { return !isOpen("Fade_Transition"); }));
    // The level's start doesn't close everything in the same frame, so the screens and bars get
    // further frames to disappear.
    EXPECT_TRUE(runUntil([&] {
      for (const char* gone : {"Levels", "Level_Title", "Heart", "Sidebar"})
        if (isOpen(gone)) return false;
      return true;
    }));
    // Every window gives its resources back, a moving one once it has stopped.
    ASSERT_TRUE(settle());
    // Looks at every loaded window, not just the open ones, since a hidden window could still hold
    // its resources.
    for (const auto& window : context->windowManager.allWindows)
      EXPECT_FALSE(window->resourcesLoaded) << window->name;
    // No bar keeps the callback: a later hide of it starts nothing again.
    for (const char* bar : {"Heart", "Sidebar"})
      EXPECT_EQ(window(bar)->hideFinishedHook.function, nullptr) << bar;
    // Cleared so that a callback left on a bar would show: hiding the bar again would select a
    // level, and the last check of the round would find it.
    context->packManager.currentPack->selectedLevel = nullptr;
    for (const std::string& bar : bars) {
      game->openWindow(bar, true);
      ASSERT_TRUE(settle());
      game->hideWindow(bar, false);
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(selectedLevel(context), "");
  }
}

TEST_F(PackScreens, MissingQuestionsAndFadeAreSkippedWithAWarning) {
  startGame({"Pack_Title", "Packs", "Level_Title", "Levels"}, {"Shop"});  // no questions, no fade
  // Money for any purchase but no hearts: the first half shows that a missing question spends
  // nothing, the second that a missing hearts question doesn't let the level start.
  gcPlayer& buyer = player(500, 0);
  VCPack& first = pack("pack01", VCPack::KIND_NORMAL);
  game->openWindow("Packs", true);
  ASSERT_TRUE(settle());
  auto* packs = windowAs<gcWindow_Pack>("Packs");
  ASSERT_NE(packs, nullptr);
  const struct {
    bool open;
    bool locked;
    const char* missing;
  } clicks[] = {{false, true, "confirm_pack_buy"}, {false, false, "confirm_pack_is_close"}};
  // The locked pack needs the purchase question and the closed one needs the notice. Each click
  // must name the absent window on the error stream and leave money and lock as they were. The
  // warnings appear there because SetUp turns tracing on.
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.missing);
    first.properties.setBool("is_open", c.open);
    first.properties.setBool("is_lock", c.locked);
    ::testing::internal::CaptureStderr();
    packs->onItemClicked(&first);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(c.missing), std::string::npos);
    EXPECT_EQ(buyer.statisticInt("money"), 500);
    EXPECT_EQ(isSet(first, "is_lock"), c.locked);
  }

  // Without the hearts question nothing starts; without the fade the start goes on at once.
  first.properties.setBool("is_open", true);
  gcWindow_Level* levels = showLevelsOf("pack01", VCPack::KIND_NORMAL);
  ASSERT_NE(levels, nullptr);
  VCPagesItem* level = levels->grid->items.front().get();
  level->properties.setBool("is_open", true);
  ::testing::internal::CaptureStderr();
  // The player has 0 hearts and SetUp left the hearts switch on, so this click needs the question
  // that was not loaded.
  levels->onItemClicked(level);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("confirm_health_is_empty"), std::string::npos);
  EXPECT_EQ(selectedLevel(context), "");
  // Three hearts let the second click pass the gate and reach the missing fade.
  buyer.health.count = 3;
  ::testing::internal::CaptureStderr();
  levels->onItemClicked(level);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Fade_Transition"), std::string::npos);
  // Checked without running a frame: with no fade to wait for, the level is selected within the
  // click. The level window still needs frames to close.
  EXPECT_EQ(selectedLevel(context), "pack01.level01");
  EXPECT_TRUE(runUntil([&] { return !isOpen("Levels"); }));
}

// A plain test without the fixture: the window is built alone, with no game, packs or renderer set
// up. Each callback must therefore cope with a null grid and leave the list of script bots empty.
TEST(LevelWindow, BeforeItsFirstShowItHasNoGridAndRefreshDoesNothing) {
  gcWindow_Level levels;
  levels.refresh();
  levels.onShowFinished();
  levels.onHideBegin();
  levels.onHideFinished();
  EXPECT_EQ(levels.grid, nullptr);
  EXPECT_TRUE(levels.scriptBots.empty());
}

}  // namespace
