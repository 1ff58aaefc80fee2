/*
 * Runs the shop window on the shipped grid and store list and checks what it sells, when, and at
 * what price. A test makes a shopper, starts a level if it needs one, opens the shop and hands
 * clicks straight to the window, so refusals are tested even where the buy button is off. Results
 * are read back from the player's counts and money, the labels and the button states. Cases in one
 * loop share the game and its windows, so each closes the shop before the next begins.
 */
#include "game/windows/shop_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_label.h"
#include "engine/platform/text_conversion.h"
#include "game/gameplay/game_events.h"
#include "game/windows/money_bar_window.h"
#include "game/windows/shop_item.h"
#include "game/windows/window_steps.h"
#include "tests/game/windows/level_windows_fixture.h"

namespace {

using namespace level_windows_test;

constexpr std::int64_t kNow = 100000;
constexpr std::int64_t kRefill = 1200;
std::int64_t fixedNow() { return kNow; }

// The shop's events as the tutorial hears them.
struct ShopEvents : VEL::gListener {
  void opened() { heard.push_back("opened"); }
  void closed() { heard.push_back("closed"); }
  std::vector<std::string> heard;
};

class ShopWindowTest : public LevelWindowsTest {
 protected:
  void SetUp() override {
    LevelWindowsTest::SetUp();
    gcPlayer::clock = &fixedNow;
    for (const char* area : {"tools/strings/en/shell.txt", "tools/strings/en/shop.txt"})
      loadStringSource(context->strings, sourcePath(area));
    // The shipped grid and store; the stand-in shop gives way to the shipped one.
    put("data/share/main/gui/shop_grid.xml",
        readText(sourcePath("Resources/data/share/main/gui/shop_grid.xml")));
    ASSERT_EQ(openRepository("data/share/main/gui"), 1);
    pugi::xml_document store;
    ASSERT_TRUE(store.load_file(sourcePath("Resources/data/share/main/other/store.xml").c_str()));
    context->storeItems.loadXml(store.document_element());
    auto& windows = context->windowManager.allWindows;
    windows.erase(
        std::remove_if(windows.begin(), windows.end(), [](const auto& w) { return w->name == "Shop"; }),
        windows.end());
    addShipped("Shop");
    addShipped("GP_Menu");
    addPack();
    events.listen<&ShopEvents::opened>(context->dispatcher, gcGameEvent::SHOP_OPENED, &events);
    events.listen<&ShopEvents::closed>(context->dispatcher, gcGameEvent::SHOP_CLOSED, &events);
  }
  void TearDown() override {
    // The clock is shared by the whole process, so leaving fixedNow in it would reach the tests
    // that run after this one.
    gcPlayer::clock = savedClock;
    LevelWindowsTest::TearDown();
  }

  // A player as the template makes them: 5 hearts at most, 3 errors, 1 starting hint.
  gcPlayer* addShopper(int money, int hearts = 5) {
    gcPlayer* player = addPlayer(5, money);
    // The counts decide which step of a chain comes first: from 5 "life" the next is a sixth for
    // 300, from 3 "error" a fourth for 150, from 1 "hint_start" a second for 200. Changing them
    // changes the prices the tests expect.
    player->setItemCount("life", 5);
    player->setItemCount("error", 3);
    player->setItemCount("hint_start", 1);
    player->health.timeRefillHeart = kRefill;
    while (player->health.count > hearts) player->loseHeart();
    // As the game does for the current player: its statistics' changes reach the windows.
    player->statistics.listenerData = game;
    player->statistics.listener = &gcGame::onPropertyChanged;
    return player;
  }
  gcWindow_Shop* shop() { return window<gcWindow_Shop>("Shop"); }
  // Searches the grid's items afresh on each call, passing over those of another type. An unknown
  // name is recorded as a failure and gives null.
  gcPagesItem_Shop* entry(const std::string& name) {
    for (auto& item : shop()->grid->items) {
      auto* found = dynamic_cast<gcPagesItem_Shop*>(item.get());
      if (found && found->storeItemName == name) return found;
    }
    ADD_FAILURE() << "no entry " << name;
    return nullptr;
  }
  VEL::VC_GUI_BUTTON5* buyButton(const std::string& name) {
    return dynamic_cast<VEL::VC_GUI_BUTTON5*>(entry(name)->guiTree->root->findById(gcPagesItem_Shop::ID_BUY));
  }
  bool buyEnabled(const std::string& name) { return buyButton(name)->state == VEL::VC_GUI_BUTTON5::NORMAL; }
  std::string entryLabel(const std::string& name, int id) {
    auto* label = dynamic_cast<VEL::VC_GUI_WLABEL*>(entry(name)->guiTree->root->findById(id));
    return label ? wideToUtf8(label->text) : "<none>";
  }
  bool entryWidgetVisible(const std::string& name, int id) {
    return entry(name)->guiTree->root->findById(id)->visible;
  }
  std::string moneyLabel(VCWindow& window, int id) {
    VEL::VC_GUI_WLABEL* label = findLabel(window, id);
    return label ? wideToUtf8(label->text) : "<none>";
  }
  void openShop() {
    game->openWindow("Shop", false);
    settle();
    ASSERT_TRUE(isOpen("Shop"));
  }
  void closeShop() {
    shop()->onCommand(gcWindow_Shop::ID_CLOSE);
    settle();
    ASSERT_FALSE(isOpen("Shop"));
  }
  // A running level whose hints are used up, as when the store button stands in the strip.
  void startLevelWithoutHints() {
    startLevel();
    game->gameplay.result().hintsHeld = 0;
  }

  ShopEvents events;
  // Read when the fixture is constructed, which is before SetUp puts fixedNow in its place.
  gcPlayer::Clock savedClock = gcPlayer::clock;
};

// Buys each chain to its end. The 10000 coins far exceed the dearest chain, "error" at 150 + 300 +
// 500 = 950, so only the end of the chain can stop a sale.
TEST_F(ShopWindowTest, TierChainsSellStepByStepAndThenShowSoldOut) {
  struct Case {
    const char* name;
    std::vector<int> prices;  // of the steps, in the order they are offered
    std::vector<int> counts;  // the player's count after each step
    const char* soldOut;      // what the entry says then
  };
  const Case cases[] = {
      {"life", {300, 500}, {6, 7}, "You hold the most hearts there are."},
      {"error", {150, 300, 500}, {4, 5, 6}, "The most errors a level allows."},
      {"hint_start", {200, 400}, {2, 3}, "The most hints a level starts with."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    context->playerManager.currentPlayer = nullptr;
    gcPlayer* player = addShopper(10000);
    openShop();
    // Kept apart from the player's own balance, so a wrong deduction shows at its step: for
    // "error" it runs 10000, 9850, 9550, 9050.
    int money = 10000;
    for (std::size_t step = 0; step < c.prices.size(); ++step) {
      SCOPED_TRACE(step);
      // Nothing settles between two clicks, so the entry must offer the next step at once: "life"
      // goes from 300 to 500 within the call that sells the first.
      EXPECT_TRUE(entry(c.name)->found);
      EXPECT_EQ(entryLabel(c.name, gcPagesItem_Shop::ID_PRICE), std::to_string(c.prices[step]));
      EXPECT_TRUE(buyEnabled(c.name));
      shop()->onItemClicked(entry(c.name));
      money -= c.prices[step];
      EXPECT_EQ(player->itemCount(c.name), c.counts[step]);
      EXPECT_EQ(player->statisticInt("money"), money);
    }
    // found stays true while a step is left to sell and turns false after the last, when the
    // sold-out widget takes the buy button's place.
    EXPECT_FALSE(entry(c.name)->found);
    EXPECT_TRUE(entryWidgetVisible(c.name, gcPagesItem_Shop::ID_SOLD_OUT));
    EXPECT_FALSE(entryWidgetVisible(c.name, gcPagesItem_Shop::ID_BUY));
    EXPECT_EQ(entryLabel(c.name, gcPagesItem_Shop::ID_ANNOTATION), c.soldOut);
    // Nothing more is sold, whatever is clicked.
    shop()->onItemClicked(entry(c.name));
    // The buy button is hidden by now, but the click went straight to the window, so onItemClicked
    // itself has to refuse.
    EXPECT_EQ(player->itemCount(c.name), c.counts.back());
    EXPECT_EQ(player->statisticInt("money"), money);
    closeShop();
  }
}

// 1000 coins are enough for "life" at 300 and for the hint refill, which another test buys with
// 100; the level decides here, not the money.
TEST_F(ShopWindowTest, GameplayOnlyEntriesAreEnabledOnlyOverALevel) {
  struct Case {
    const char* name;
    bool level;
    bool refill, secondChance, extraHeart;
  };
  // The second chance is gameplay-only too, and over a running level it also waits for a loss.
  const Case cases[] = {
      {"from the menus", false, false, false, true},
      {"over a level", true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    context->playerManager.currentPlayer = nullptr;
    addShopper(1000);
    if (c.level) startLevelWithoutHints();
    openShop();
    EXPECT_EQ(buyEnabled("refill_hint"), c.refill);
    EXPECT_EQ(buyEnabled("secondchance"), c.secondChance);
    EXPECT_EQ(buyEnabled("life"), c.extraHeart);
    closeShop();
    game->gameplay.close();
  }
}

// Tries both sides of the first "error" price, 150: the exact sum buys, one coin less does not.
// Two hearts are missing so that "life_refill" at 60 starts out enabled in both cases.
TEST_F(ShopWindowTest, ExactlyThePriceBuysAndTheMoneyAndEveryButtonFollowAtOnce) {
  struct Case {
    int money;
    bool bought;
  };
  // A second window with a money label, to show that a purchase reaches windows beyond the shop.
  addShipped("Sumie");
  for (const Case& c : {Case{150, true}, Case{149, false}}) {
    SCOPED_TRACE(c.money);
    context->playerManager.currentPlayer = nullptr;
    gcPlayer* player = addShopper(c.money, 3);
    game->openWindow("Sumie", true);
    openShop();
    EXPECT_EQ(moneyLabel(*shop(), gcWindow_Shop::ID_MONEY), std::to_string(c.money));
    EXPECT_EQ(buyEnabled("error"), c.bought);
    EXPECT_TRUE(buyEnabled("life_refill")) << "60 coins, hearts missing";
    shop()->onItemClicked(entry("error"));
    const int left = c.bought ? 0 : c.money;
    EXPECT_EQ(player->statisticInt("money"), left);
    EXPECT_EQ(player->itemCount("error"), c.bought ? 4 : 3);
    // No frame has passed: both money labels, the price and the buttons already follow the money.
    EXPECT_EQ(moneyLabel(*shop(), gcWindow_Shop::ID_MONEY), std::to_string(left));
    EXPECT_EQ(moneyLabel(*window<VCWindow>("Sumie"), gcWindow_BarMoney::ID_MONEY), std::to_string(left));
    // A sale raises the count to 4, so the entry moves on to the 300 step; a refusal leaves it at
    // 150.
    EXPECT_EQ(entryLabel("error", gcPagesItem_Shop::ID_PRICE), c.bought ? "300" : "150");
    EXPECT_EQ(buyEnabled("life_refill"), !c.bought);
    for (const char* name : {"error", "life", "hint_start"}) EXPECT_FALSE(buyEnabled(name)) << name;
    closeShop();
    game->hideWindow("Sumie", true);
    settle();
  }
}

// The shop pauses the level beneath it. Closing it resumes the level only if the pause menu is not
// still open under it.
TEST_F(ShopWindowTest, ClosingOverALevelResumesUnlessThePauseMenuStaysAndForgetsTheHintRefill) {
  struct Case {
    const char* name;
    bool fromPauseMenu;
    bool resumed;
  };
  const Case cases[] = {{"from the control strip", false, true}, {"from the pause menu", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    context->playerManager.currentPlayer = nullptr;
    gcPlayer* player = addShopper(100);
    startLevelWithoutHints();
    if (c.fromPauseMenu) {
      game->openWindow("GP_Menu", false);
      settle();
    }
    events.heard.clear();
    openShop();
    EXPECT_TRUE(game->gameplay.isPaused());
    shop()->onItemClicked(entry("refill_hint"));
    EXPECT_EQ(game->gameplay.result().hintsHeld, 4);
    // The player's "refill_hint" count marks the refill as used: at 1 the entry is no longer
    // found, and closing the shop brings it back to 0.
    EXPECT_EQ(player->itemCount("refill_hint"), 1);
    EXPECT_FALSE(entry("refill_hint")->found) << "one refill a visit";
    closeShop();
    game->update();
    EXPECT_EQ(player->itemCount("refill_hint"), 0) << "the next visit may refill again";
    EXPECT_EQ(game->gameplay.isPaused(), !c.resumed);
    // SHOP_CLOSED is expected only when the level resumes; with the pause menu still open, the
    // listener hears the opening alone.
    const std::vector<std::string> heard =
        c.resumed ? std::vector<std::string>{"opened", "closed"} : std::vector<std::string>{"opened"};
    EXPECT_EQ(events.heard, heard);
    game->hideWindow("GP_Menu", true);
    settle();
    game->gameplay.close();
  }
}

// The click is made in every case, even with the button off, so the full-heart cases prove that
// nothing is charged. A sale takes 60 of the 100 coins and leaves 40.
TEST_F(ShopWindowTest, AHeartRefillIsSoldOnlyWithHeartsMissingAndFillsThemInTheMenusAndOverALevel) {
  struct Case {
    const char* name;
    int hearts;
    bool level;
    bool sold;
  };
  const Case cases[] = {
      {"full hearts", 5, false, false},
      {"two missing, in the menus", 3, false, true},
      {"four missing, over a level", 1, true, true},
      {"full hearts, over a level", 5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    context->playerManager.currentPlayer = nullptr;
    gcPlayer* player = addShopper(100, c.hearts);
    if (c.level) startLevelWithoutHints();
    openShop();
    EXPECT_EQ(buyEnabled("life_refill"), c.sold);
    shop()->onItemClicked(entry("life_refill"));
    EXPECT_EQ(player->health.count, 5);
    // A refill must also clear the record of lost hearts and the running countdown, not just raise
    // the count to 5.
    EXPECT_TRUE(player->health.lossTimes.empty());
    EXPECT_FALSE(player->health.increment);
    EXPECT_EQ(player->health.countdown, 0.0);
    EXPECT_EQ(player->statisticInt("money"), c.sold ? 40 : 100) << "never bought for nothing";
    EXPECT_FALSE(buyEnabled("life_refill"));
    closeShop();
    game->gameplay.close();
  }
}

TEST_F(ShopWindowTest, ASecondChanceIsSoldOnlyWhileALostLevelWaitsForIt) {
  gcPlayer* player = addShopper(100);
  startLevel();
  game->gameplay.result().errors = 2;
  openShop();
  EXPECT_FALSE(buyEnabled("secondchance")) << "a running level takes no second chance";
  shop()->onItemClicked(entry("secondchance"));
  EXPECT_EQ(player->statisticInt("money"), 100) << "never bought for nothing";
  EXPECT_EQ(game->gameplay.result().errors, 2);
  EXPECT_TRUE(game->gameplay.isPaused()) << "nothing plays under the shop";
  closeShop();
  EXPECT_FALSE(game->gameplay.isPaused());
}

TEST_F(ShopWindowTest, AMissingOfferWallLeavesTheShopAsItWas) {
  addShopper(100);
  openShop();
  // Starts after the shop is open, so only what the command and the frames after it print is
  // searched.
  testing::internal::CaptureStderr();
  shop()->onCommand(gcWindow_Shop::ID_OFFERWALL);
  settle();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Offerwall"), std::string::npos);
  EXPECT_TRUE(isOpen("Shop"));
  closeShop();
}

}  // namespace
