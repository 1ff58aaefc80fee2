/*
 * Checks how trophies are won and how they are restored for a player. checkTrophies compares the
 * registered trophies with packs and statistics, pays their money, logs them and announces them in
 * the notice window, whereas restoreTrophies sets the achieved flags and logs without paying or
 * opening windows. The flags live in the context and are shared by all players, which is why a
 * change of player has to bring them into line. The fixture makes Anna current before each test,
 * and a fake window records the announcements.
 */
#include <gtest/gtest.h>

#include "game/shell/trophy_notice.h"
#include "tests/game/shell/game_object/game_fixture.h"

namespace {

using game_test::GameTest;

const int kBool = VS_TROPHY_CONDITION::TYPE_BOOL;
const int kFloat = VS_TROPHY_CONDITION::TYPE_FLOAT;
const int kUint = VS_TROPHY_CONDITION::TYPE_UINT;

// The trophy-notice window: remembers what it is asked to announce.
class FakeNotice : public VCWindow, public gcTrophyNotice {
 public:
  // The name is the key under which the window is found, so it must match the one looked up in the
  // tests.
  FakeNotice() {
    name = "Trophy_Get";
    showEffect = SH_MOMENTAL;
    hideEffect = SH_MOMENTAL;
  }
  void addTrophy(VEL::G_TROPHY* trophy) override { announced.push_back(trophy->name); }
  void onCommand(int) override {}
  std::vector<std::string> announced;
};

class GameTrophies : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player = addPlayer(L"Anna");
    // Writes the field directly instead of calling setCurrentPlayer, so the setup itself does not
    // go through a player change, which would restore trophies.
    context->playerManager.currentPlayer = player;
  }
  FakeNotice* addNotice() {
    auto owned = std::make_unique<FakeNotice>();
    // The raw pointer is taken before the move, since the window list then owns the object; it
    // stays valid while the list keeps the window.
    FakeNotice* notice = owned.get();
    notice->manager = &context->windowManager;
    context->windowManager.allWindows.push_back(std::move(owned));
    return notice;
  }
  int money() const { return player->statisticInt("money"); }

  gcPlayer* player = nullptr;
};

TEST_F(GameTrophies, APackTrophyPaysOnceWhenItsPackIsComplete) {
  // The second level has no stars, so the pack is incomplete and the first check pays nothing. A
  // single star there is enough to complete it.
  VCPack& pack = addPack("pack01", {2, 0});
  addTrophy("achievements_txt_pack01_name", kFloat, 1.0, 30);

  game().checkTrophies();
  EXPECT_EQ(money(), 0);
  setStars(pack, 1, 1);
  game().checkTrophies();
  EXPECT_EQ(money(), 30);
  EXPECT_EQ(log->trophies, std::vector<std::string>{"achievements_txt_pack01_name"});
  game().checkTrophies();  // won again in the completed pack
  EXPECT_EQ(money(), 30);
  EXPECT_EQ(log->trophies.size(), 1u);
}

TEST_F(GameTrophies, TheLastTrophyBringsTheAllTrophiesTrophyInTheSameAward) {
  FakeNotice* notice = addNotice();
  addPack("pack01", {3});
  // The last argument is the reward: 5 here, 100 for all trophies and 20 for the pack.
  addTrophy("achievements_txt_currency01_name", kUint, 1000, 5);
  addTrophy("achievements_txt_alltrophies_name", kBool, 1, 100);
  addTrophy("achievements_txt_pack01_name", kFloat, 1.0, 20);

  game().checkTrophies();  // the pack trophy alone: not all
  EXPECT_EQ(notice->announced, std::vector<std::string>{"achievements_txt_pack01_name"});
  EXPECT_EQ(money(), 20);

  // Only the maximum is raised, so the balance stays at 20 and the final sum shows the rewards
  // alone.
  player->statistics.setInt("money_max", 1000);
  game().checkTrophies();
  EXPECT_EQ(notice->announced,
            (std::vector<std::string>{"achievements_txt_pack01_name", "achievements_txt_currency01_name",
                                      "achievements_txt_alltrophies_name"}));
  // 20 from the first check, then 5 for the currency trophy and 100 for the all-trophies one, both
  // in the second call.
  EXPECT_EQ(money(), 125);
  EXPECT_TRUE(context->trophies.find("achievements_txt_alltrophies_name")->achieved);
  EXPECT_EQ(context->windowManager.findOpenWindow("Trophy_Get"), notice);
  // One queue entry for each of the three announcements, though they share a single window.
  EXPECT_EQ(context->windowManager.queue.size(), 3u);
}

TEST_F(GameTrophies, WithoutTheNoticeWindowTrophiesPayButNeverBringTheAllTrophiesTrophy) {
  addPack("pack01", {1});
  addTrophy("achievements_txt_pack01_name", kFloat, 1.0, 20);
  addTrophy("achievements_txt_alltrophies_name", kBool, 1, 100);
  game().checkTrophies();
  EXPECT_EQ(money(), 20);
  EXPECT_FALSE(context->trophies.find("achievements_txt_alltrophies_name")->achieved);
  // The condition for the last trophy is met, so the absent window is what held it back.
  EXPECT_TRUE(game().allTrophiesButOneAchieved());
}

TEST_F(GameTrophies, ARestoreRaisesEveryReachedTrophyWithoutMoneyOrWindows) {
  FakeNotice* notice = addNotice();
  addPack("pack01", {3, 3});
  // One of two levels is done, so this pack falls short of 1.0 and its trophy must stay out of the
  // restored list.
  addPack("pack02", {1, 0});
  addTrophy("achievements_txt_pack01_name", kFloat, 1.0, 10);
  addTrophy("achievements_txt_pack02_name", kFloat, 1.0, 10);
  addTrophy("achievements_txt_training01_name", kBool, 1, 10);
  addTrophy("achievements_txt_lives01_buy_name", VS_TROPHY_CONDITION::TYPE_INT, 6, 10);
  addTrophy("achievements_txt_stars01_name", kUint, 2, 10);
  addTrophy("achievements_txt_currency01_name", kUint, 100, 10);
  addTrophy("achievements_txt_hints01_name", kUint, 5, 10);
  addTrophy("achievements_txt_alltrophies_name", kBool, 1, 10);
  player->passedTutorial = true;
  // Exactly the 6 the trophy asks for, so reaching the target is enough. The hint count below is
  // one short of its 5.
  player->setItemCount("life", 6);
  player->statistics.setInt("money_max", 150);
  player->statistics.setInt("hint_use", 4);
  context->trophies.find("achievements_txt_hints01_name")->achieved = true;  // from another player

  game().restoreTrophies(player);
  // The order is that in which the trophies were added. The all-trophies one is missing because
  // pack02 and hints are not reached.
  EXPECT_EQ(log->trophies,
            (std::vector<std::string>{"achievements_txt_pack01_name", "achievements_txt_training01_name",
                                      "achievements_txt_lives01_buy_name", "achievements_txt_stars01_name",
                                      "achievements_txt_currency01_name"}));
  // A restore also lowers flags: one left by another player is cleared when this player has not
  // earned it.
  EXPECT_FALSE(context->trophies.find("achievements_txt_hints01_name")->achieved);
  EXPECT_EQ(money(), 0);
  EXPECT_TRUE(notice->announced.empty());
  EXPECT_TRUE(context->windowManager.openWindows.empty());

  log->trophies.clear();
  // Nothing is raised again, because the game object remembers which players it has restored. A
  // null player is ignored likewise.
  game().restoreTrophies(player);  // the same player again
  EXPECT_TRUE(log->trophies.empty());
  game().restoreTrophies(nullptr);
  EXPECT_TRUE(log->trophies.empty());
}

TEST_F(GameTrophies, APlayerChangeRestoresOncePerPlayerAndAForgottenPlayerAfresh) {
  addTrophy("achievements_txt_training01_name", kBool, 1);
  gcPlayer* bob = addPlayer(L"Bob");
  player->passedTutorial = true;
  bob->passedTutorial = true;

  context->playerManager.setCurrentPlayer(player);
  // The repeated call adds no second entry. Bob then gets his own, although the shared trophy was
  // already achieved for Anna.
  context->playerManager.setCurrentPlayer(player);
  EXPECT_EQ(log->trophies.size(), 1u);
  context->playerManager.setCurrentPlayer(bob);
  EXPECT_EQ(log->trophies.size(), 2u);

  // A deleted profile whose address a new one takes must not pass for the old one.
  game().forgetPlayer(bob);
  game().restoreTrophies(bob);
  EXPECT_EQ(log->trophies.size(), 3u);
}

TEST_F(GameTrophies, TrainingIsReportedOnlyWhenEveryTutorialIsComplete) {
  struct Case {
    const char* label;
    std::vector<std::vector<unsigned>> tutorials;
    bool achieved;
  };
  // With no tutorials at all the condition holds trivially. One level at 0 stars, as in {0, 3}, is
  // enough to make the whole set incomplete.
  for (const Case& c : {Case{"no tutorials", {}, true}, Case{"all complete", {{1}, {2, 3}}, true},
                        Case{"one incomplete", {{1}, {0, 3}}, false}}) {
    SCOPED_TRACE(c.label);
    freshGame();
    for (std::size_t i = 0; i < c.tutorials.size(); ++i)
      addPack("tutorial" + std::to_string(i), c.tutorials[i], VCPack::KIND_TUTORIAL);
    addTrophy("achievements_txt_training01_name", kBool, 1, 7);
    game().checkTrophies();
    // The test never sets passedTutorial, so a true value here was written by checkTrophies.
    EXPECT_EQ(player->passedTutorial, c.achieved);
    EXPECT_EQ(money(), c.achieved ? 7 : 0);
  }
}

}  // namespace
