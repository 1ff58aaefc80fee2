/*
 * Runs the question after a lost level as a chain of confirm windows, in which each answer handler
 * opens the next window or ends the chain. From the purchase windows the chain returns to the
 * question unless the payment succeeds. The question may still be hiding at that moment, so its
 * return can be left to a bot that waits for it to go. The handlers carry nothing but the game
 * pointer, so price and money are read for the offer and again for the payment.
 */
#include "game/windows/second_chance.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/base_object.h"
#include "engine/gamedata/store_item.h"
#include "engine/platform/trace.h"
#include "engine/windows/confirm_window.h"
#include "engine/windows/window_manager.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/windows/hearts_gate.h"
#include "game/windows/shop_item.h"
#include "game/windows/window_steps.h"

namespace {

const char* const kQuestion = "Confirm_SecondChance";
const char* const kPurchase = "Confirm_SecondChanceBuy";
const char* const kShortOfMoney = "Confirm_SecondChanceNoMoney";
constexpr float kQuestionDelay = 2.0f;

bool isOpen(const VCWindowManager& manager, const VCWindow* window) {
  for (const VCWindow* open : manager.openWindows)
    if (open == window) return true;
  return false;
}

// Opens a window once it has left the screen and the open list: a window that is still hiding
// ignores an open, which would leave the level paused with no question on screen.
class gcBot_OpenWhenGone : public VEL::VC_BASE {
 public:
  // The manager and the window are held by reference and must outlive the bot.
  gcBot_OpenWhenGone(VCWindowManager& manager, VCWindow& window, std::function<void()> open)
      : mManager(manager), mWindow(window), mOpen(std::move(open)) {}

  int handleMessage(int message, float, float, float, std::intptr_t) override {
    if (message != MSG_UPDATE) return 0;
    // Either sign is enough to keep waiting: the window is still shown, or it is still listed as
    // open. The test is repeated at the next update.
    if (mWindow.shown || isOpen(mManager, &mWindow)) return 0;
    mOpen();
    return RESULT_FINISHED;
  }

 private:
  VCWindowManager& mManager;
  VCWindow& mWindow;
  std::function<void()> mOpen;
};

// Declared ahead because the functions form a circle: the question's handler leads to the
// purchase, whose handlers ask the question again.
void onQuestionAnswer(void* game, int answer);

void askQuestion(gcGame& game, VCWindow_Confirm& question, float delay) {
  // The delay is written at every asking, since the same window serves the first question with 2 s
  // and the repeated one with 0.
  question.showDelay = delay;
  question.showFinishedHook = {&game, [](void* data) { static_cast<gcGame*>(data)->gameplay.pause(); }};
  askAnswer(kQuestion, &game, &onQuestionAnswer);
}

// Back to the question, at once when it has gone, else as soon as it has.
void askQuestionAgain(gcGame& game) {
  VCWindow_Confirm* question = findConfirm(kQuestion);
  if (!question) {
    // With no question to return to, the level is left instead of waiting for an answer that
    // cannot come.
    game.gameplay.leaveLevel(false, false);
    return;
  }
  VCWindowManager& manager = game.context.windowManager;
  if (!question->shown && !isOpen(manager, question)) {
    askQuestion(game, *question, 0.0f);
    return;
  }
  game.gameplay.levelBots().add(std::make_unique<gcBot_OpenWhenGone>(
      manager, *question, [&game, question] { askQuestion(game, *question, 0.0f); }));
}

int playerMoney(gcGame& game) {
  gcPlayer* player = game.currentPlayer();
  return player ? player->statisticInt("money") : 0;
}

void onPurchaseAnswer(void* data, int answer) {
  auto& game = *static_cast<gcGame*>(data);
  // The payment makes its own checks, and a refusal there goes back to the question just as a no
  // does.
  if (answer == 1 && buySecondChance(game)) return;
  askQuestionAgain(game);
}

void onShortOfMoneyAnswer(void* data, int) { askQuestionAgain(*static_cast<gcGame*>(data)); }

void offerPurchase(gcGame& game) {
  const int price = secondChancePrice(game);
  if (price < 0) {
    traceWarning("no store item \"secondchance\"; the step is skipped");
    askQuestionAgain(game);
    return;
  }
  const int money = playerMoney(game);
  // At a price of 100, a player with 100 coins gets the purchase window and one with 99 the window
  // about the missing money.
  const bool affordable = money >= price;
  VCWindow_Confirm* offer = findConfirm(affordable ? kPurchase : kShortOfMoney);
  if (!offer) {
    askQuestionAgain(game);
    return;
  }
  offer->setMessage(price, money);
  if (affordable)
    askAnswer(kPurchase, &game, &onPurchaseAnswer);
  else
    askAnswer(kShortOfMoney, &game, &onShortOfMoneyAnswer);
}

// An answer of 1 is the yes and -1 the no; any other value counts as closing the question and
// leaves the level.
void onQuestionAnswer(void* data, int answer) {
  auto& game = *static_cast<gcGame*>(data);
  if (answer == 1) {
    if (heartsAllowRestart())
      game.gameplay.restart();
    else
      game.offerRestart(false);
  } else if (answer == -1) {
    offerPurchase(game);
  } else {
    game.gameplay.leaveLevel(false, false);
  }
}

}  // namespace

bool offerSecondChance(gcGame& game) {
  VCWindow_Confirm* question = findConfirm(kQuestion);
  if (!question) return false;
  askQuestion(game, *question, kQuestionDelay);
  return true;
}

int secondChancePrice(gcGame& game) {
  VCStoreItem* item = game.findStoreItem("secondchance");
  return item ? storeItemPrice(*item) : -1;
}

bool buySecondChance(gcGame& game) {
  gcPlayer* player = game.currentPlayer();
  const int price = secondChancePrice(game);
  // The price of -1 needs its own test: a balance of 0 is not below -1, so the money test alone
  // would let it pass.
  if (!player || price < 0 || player->statisticInt("money") < price) return false;
  player->subtractStatistic("money", price);
  game.saveGameState();
  game.executeCommand("gameplay::buy::secondchance");
  return true;
}
