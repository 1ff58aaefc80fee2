/*
 * Puts recording networks into the ad manager's wrapper map and checks which of them the game's ad
 * hooks reach, in what order and with what placement. Each call becomes one line of text in the
 * fixture's list, so a test compares whole sequences. The manager is a process-wide instance, so
 * networks added by one test would stay for the next unless they are destroyed. Authentication
 * answers matter too: interstitials reach a network only after one has arrived.
 */
#include <gtest/gtest.h>

#include "tests/game/shell/game_object/game_fixture.h"

namespace {

using game_test::GameTest;

// A network that has started up: it records what it is asked.
class RecordingNetwork : public VCAdWrapperTest {
 public:
  // The list is held by reference, so the fixture that owns it must outlive the network.
  explicit RecordingNetwork(std::vector<std::string>& calls, std::string name)
      : VCAdWrapperTest(nullptr), calls_(calls), name_(std::move(name)) {}
  void showAd(std::int32_t kind, const std::string& placement) override {
    calls_.push_back(name_ + " show " + std::to_string(kind) + " " + placement);
  }
  void hideAd(std::int32_t kind, const std::string&) override {
    calls_.push_back(name_ + " hide " + std::to_string(kind));
  }
  void playVideo(const std::string&) override { calls_.push_back(name_ + " video"); }

 private:
  std::vector<std::string>& calls_;
  std::string name_;
};

class GameAds : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    addSoundGroups();
    player = addPlayer(L"Anna");
    context->playerManager.currentPlayer = player;
  }
  // Emptying the manager first drops the networks while the list they write to still exists.
  void TearDown() override {
    VCAdManager::instance().destroy();
    GameTest::TearDown();
  }
  void addNetwork(std::int32_t id, const std::string& name) {
    VCAdManager::instance().wrappers[id] = std::make_unique<RecordingNetwork>(calls, name);
  }
  int money() const { return player->statisticInt("money"); }
  // Every placement, and the network answers that change nothing without a network.
  void runEveryHook() {
    game().showInterstitial("start_game");
    game().showBanner();
    game().hideBanners();
    game().prepareVideoAd();
    // In the records below, kind 0 goes with banners and kind 2 with interstitials.
    for (int kind : {0, 2}) {
      game().onAdReady(VCAdManager::ADMOB, kind);
      game().onAdFailed(VCAdManager::ADMOB, kind);
    }
    game().onAdShown();
    game().onOfferwallValue(VCAdManager::TAPJOY);
    game().onAdEvent();
  }

  gcPlayer* player = nullptr;
  std::vector<std::string> calls;
};

TEST_F(GameAds, WithoutRegisteredNetworksNoHookDoesAnythingVisible) {
  context->soundBank.findGroup("music")->setGain(0.5f);
  player->statistics.setInt("money", 12);
  runEveryHook();
  game().onAuthenticated();
  game().showInterstitial("pause");
  EXPECT_TRUE(context->windowManager.openWindows.empty());
  EXPECT_EQ(gain("music"), 0.5f);
  EXPECT_EQ(money(), 12);
  EXPECT_TRUE(log->properties.empty());
  EXPECT_TRUE(log->trophies.empty());
}

TEST_F(GameAds, AnInterstitialAskedForBeforeItIsAllowedIsOnlyRemembered) {
  addNetwork(VCAdManager::CHARTBOOST, "chartboost");
  // The placement is kept along with the request: the later answer shows "start_game" without a
  // second call.
  game().showInterstitial("start_game");
  EXPECT_TRUE(calls.empty());
  game().onAuthenticationFailed();  // either answer of the service allows them
  EXPECT_EQ(calls, std::vector<std::string>{"chartboost show 2 start_game"});
  game().showInterstitial("pause_menu");  // admob and iad_fs are absent and were dropped
  EXPECT_EQ(calls.back(), "chartboost show 2 pause_menu");
}

TEST_F(GameAds, PlacementsAskTheLastPresentNetworkOfTheirList) {
  addNetwork(VCAdManager::ADMOB, "admob");
  addNetwork(VCAdManager::FLURRY, "flurry");
  addNetwork(VCAdManager::ADCOLONY, "adcolony");
  game().onAuthenticated();
  game().showInterstitial("levels");
  game().showBanner();
  game().prepareVideoAd();
  // One showBanner gives two records, hiding flurry before showing admob. The banner has no
  // placement, hence the trailing space in "admob show 0 ".
  EXPECT_EQ(calls, (std::vector<std::string>{"admob show 2 levels", "flurry hide 0", "admob show 0 ",
                                             "adcolony video"}));

  calls.clear();
  game().playerTemplate.inappBought = true;  // bought: no banner, and chartboost alone for interstitials
  game().showBanner();
  EXPECT_TRUE(calls.empty());
}

TEST_F(GameAds, ARewardPaysTheCurrentPlayerAtOnce) {
  game().reward(15);
  EXPECT_EQ(money(), 15);
  // With nobody to pay, the second reward is dropped: the balance stays 15 instead of reaching 30.
  context->playerManager.currentPlayer = nullptr;
  game().reward(15);
  EXPECT_EQ(money(), 15);
}

}  // namespace
