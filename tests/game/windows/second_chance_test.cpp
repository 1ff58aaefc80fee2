/*
 * Plays the offer made after a lost level: try again, buy the second chance, or go back to the
 * levels. A test sets up the store item and a player, loses a level and answers the windows in
 * turn, then checks money, play count, pause state and open windows. The store, the player manager
 * and the packs live in the shared context, so loops over cases reset what the previous case
 * changed. A listener on the game's dispatcher records what was bought.
 */
#include "game/windows/second_chance.h"

#include <gtest/gtest.h>

#include "engine/gui/gui_label.h"
#include "game/gameplay/game_events.h"
#include "tests/game/windows/level_windows_fixture.h"

namespace {

using namespace level_windows_test;

// Keeps the item name of each purchase event it hears, in order, so a test can tell a real
// purchase from a mere change of money.
struct BoughtItems : VEL::gListener {
  void onBought(std::string item) { items.push_back(item); }
  std::vector<std::string> items;
};

class SecondChanceTest : public LevelWindowsTest {
 protected:
  void SetUp() override {
    LevelWindowsTest::SetUp();
    for (const char* name : {"Confirm_SecondChance", "Confirm_SecondChanceBuy", "Confirm_SecondChanceNoMoney",
                             "Confirm_Restart_Finish", "confirm_restart_health_is_empty"})
      addShipped(name);
    bought.listen<&BoughtItems::onBought>(context->dispatcher, gcGameEvent::ITEM_BOUGHT, &bought);
    addPack();
  }
  // The price is passed as text and put into the XML unchanged, which lets a test offer an empty
  // or non-numeric price. The item's name must stay "secondchance", the name the purchase event
  // reports.
  void sellSecondChance(const char* price) {
    pugi::xml_document store;
    store.load_string((std::string("<store><item name=\"secondchance\" endless=\"1\" value=\"1\" price=\"") +
                       price + "\"/></store>")
                          .c_str());
    context->storeItems.loadXml(store.document_element());
  }
  std::wstring message(const std::string& question) {
    return window<VCWindow_Confirm>(question)->messageLabel->text;
  }
  // The question after a loss, on screen with the level paused.
  void lose() {
    // The question is opened by a direct call while the level has not ended, which is enough for
    // the answers that do not buy.
    startLevel();
    ASSERT_TRUE(offerSecondChance(*game));
    settle();
    ASSERT_TRUE(isOpen("Confirm_SecondChance"));
    EXPECT_TRUE(game->gameplay.isPaused());
  }

  // The same question after the level was really lost: only such a level takes the second chance.
  void loseTheLevel() {
    startLevel();
    // Ending the level as lost brings up the question by itself while the frames run, so nothing
    // here calls offerSecondChance.
    game->gameplay.endLevel(false);
    settle();
    ASSERT_TRUE(isOpen("Confirm_SecondChance"));
    EXPECT_TRUE(game->gameplay.isPaused());
  }

  BoughtItems bought;
};

TEST_F(SecondChanceTest, ThePurchasePaysFirstOrSaysTheMoneyFallsShort) {
  struct Case {
    int money;
    int moneyAfter;
    const char* offer;  // the window that answers the wish to buy
    bool granted;
  };
  // With a price of 30, a player with 50 keeps 20, one with exactly 30 may still buy and keeps 0,
  // and one with 29 is refused and keeps all 29.
  const Case cases[] = {{50, 20, "Confirm_SecondChanceBuy", true},
                        {30, 0, "Confirm_SecondChanceBuy", true},
                        {29, 29, "Confirm_SecondChanceNoMoney", false}};
  sellSecondChance("30");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    // The record and the current player are reset so that the money and the purchases checked
    // below belong to this case alone.
    bought.items.clear();
    context->playerManager.currentPlayer = nullptr;
    gcPlayer* player = addPlayer(3, c.money);
    loseTheLevel();
    EXPECT_EQ(secondChancePrice(*game), 30);
    // On this question ID_NO is the wish to buy, not a refusal; ID_YES would try the level again.
    // The money then decides which window follows.
    answer("Confirm_SecondChance", VCWindow_Confirm::ID_NO);
    ASSERT_TRUE(isOpen(c.offer));
    EXPECT_NE(message(c.offer).find(L"30"), std::wstring::npos) << wideToUtf8(message(c.offer));
    EXPECT_NE(message(c.offer).find(std::to_wstring(c.money)), std::wstring::npos);
    // The same answer is sent to both windows: on the purchase window it pays, on the notice it
    // only dismisses it.
    answer(c.offer, VCWindow_Confirm::ID_YES);
    EXPECT_EQ(player->statisticInt("money"), c.moneyAfter);
    EXPECT_EQ(bought.items,
              c.granted ? std::vector<std::string>{"secondchance"} : std::vector<std::string>{});
    if (c.granted) {
      // The level plays on.
      EXPECT_FALSE(game->gameplay.isPaused());
      EXPECT_FALSE(game->gameplay.isEnding());
      EXPECT_FALSE(isOpen("Confirm_SecondChance"));
    } else {
      // Back to the question once the notice has gone; nothing was paid.
      EXPECT_TRUE(isOpen("Confirm_SecondChance"));
      // Closing the question leaves the unpaid loss behind before the next case starts its own
      // level.
      answer("Confirm_SecondChance", VCWindow_Confirm::ID_CLOSE);
    }
    // Both windows may be open at this point, and the next case has to start its level without
    // them.
    game->hideWindow("Levels", true);
    game->hideWindow("Level_Title", true);
    settle();
  }
}

TEST_F(SecondChanceTest, TheQuestionsOtherAnswers) {
  struct Case {
    const char* name;
    int heartSwitch;
    int hearts;
    int answer;
    int playCountAfter;
    const char* open;  // what is on screen afterwards, or null
  };
  // Starting the level counts as one play, so 2 means it was started again and 1 that it was not.
  // With hearts switched on and none left, trying again is refused and the notice appears; with
  // hearts switched off, zero hearts do not matter.
  const Case cases[] = {
      {"try again with hearts", 1, 1, VCWindow_Confirm::ID_YES, 2, nullptr},
      {"try again without hearts", 1, 0, VCWindow_Confirm::ID_YES, 1, "confirm_restart_health_is_empty"},
      {"try again, hearts off", 0, 0, VCWindow_Confirm::ID_YES, 2, nullptr},
      {"closed: back to the levels", 1, 1, VCWindow_Confirm::ID_CLOSE, 1, "Levels"},
      {"no thanks to the purchase: the question again", 1, 1, VCWindow_Confirm::ID_NO, 1,
       "Confirm_SecondChance"},
  };
  sellSecondChance("30");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setHearts(c.heartSwitch == 1);
    // A new pack starts the play count over; without it the plays of earlier cases would add to
    // the 1 or 2 expected here.
    context->packManager.packs.clear();
    addPack();
    context->playerManager.currentPlayer = nullptr;
    addPlayer(c.hearts, 100);
    lose();
    answer("Confirm_SecondChance", c.answer);
    // The wish to buy opens a second window, and declining there must lead back to the first
    // question.
    if (c.answer == VCWindow_Confirm::ID_NO) answer("Confirm_SecondChanceBuy", VCWindow_Confirm::ID_NO);
    EXPECT_EQ(playCount(), c.playCountAfter);
    if (c.open) EXPECT_TRUE(isOpen(c.open));
    for (const char* name :
         {"confirm_restart_health_is_empty", "Confirm_SecondChance", "Levels", "Level_Title"})
      game->hideWindow(name, true);
    settle();
    EXPECT_TRUE(bought.items.empty());
  }
}

TEST_F(SecondChanceTest, MissingWindowsNeverStallTheQuestion) {
  addPlayer(3, 100);
  // No item to sell: the wish to buy goes back to the question.
  lose();
  // The failed wish to buy has to leave a trace naming the item, so stderr is captured around this
  // one answer.
  testing::internal::CaptureStderr();
  answer("Confirm_SecondChance", VCWindow_Confirm::ID_NO);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("secondchance"), std::string::npos);
  EXPECT_TRUE(isOpen("Confirm_SecondChance"));

  // No purchase window: the same.
  sellSecondChance("30");
  // A window is looked up by name, so renaming it makes it missing for the game while it stays
  // loaded. The item is on sale by now, so the missing window is the one thing left to stop the
  // purchase.
  window("Confirm_SecondChanceBuy")->name = "Confirm_SecondChanceBuy_elsewhere";
  answer("Confirm_SecondChance", VCWindow_Confirm::ID_NO);
  EXPECT_TRUE(isOpen("Confirm_SecondChance"));
  EXPECT_EQ(game->currentPlayer()->statisticInt("money"), 100);

  // No question at all: no second chance is offered.
  answer("Confirm_SecondChance", VCWindow_Confirm::ID_CLOSE);
  // The question was closed just before, so the offer has to find it anew by name, fails and
  // reports false.
  window("Confirm_SecondChance")->name = "Confirm_SecondChance_elsewhere";
  EXPECT_FALSE(offerSecondChance(*game));
}

TEST_F(SecondChanceTest, APriceThatIsNoNumberSellsNothing) {
  struct Case {
    const char* price;
    int expected;
  };
  // -1 means that there is no usable price: empty, non-numeric and negative texts all give it. "0"
  // is a valid price, so that purchase succeeds and costs nothing.
  const Case cases[] = {{"25", 25}, {"0", 0}, {"", -1}, {"abc", -1}, {"-5", -1}};
  gcPlayer* player = addPlayer(3, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    // The store is emptied so that the lookup cannot meet the item of an earlier case.
    context->storeItems.clear();
    sellSecondChance(c.price);
    EXPECT_EQ(secondChancePrice(*game), c.expected);
    // The same player serves all cases, so the money goes back to 100 each time: a price of 25
    // leaves 75, a refused one leaves 100.
    player->statistics.setInt("money", 100);
    EXPECT_EQ(buySecondChance(*game), c.expected >= 0);
    EXPECT_EQ(player->statisticInt("money"), 100 - (c.expected >= 0 ? c.expected : 0));
  }
}

}  // namespace
