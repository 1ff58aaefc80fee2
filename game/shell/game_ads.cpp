// The game object's ad placements and its answers to the ad networks and a game-center service.
// Every network is looked up in the ad manager and skipped when it is not registered.
#include "engine/gamedata/ad_manager.h"
#include "engine/windows/window.h"
#include "game/shell/app_context.h"
#include "game/shell/edition_flag.h"
#include "game/shell/game.h"
#include "game/shell/offerwall_notice.h"
#include "game/shell/settings.h"

namespace {

// The kinds of ad a network shows.
enum : std::int32_t { kBannerAd = 0, kInterstitialAd = 2 };

VIAdWrapper* network(std::int32_t id) { return VCAdManager::instance().findWrapper(id); }

// From the end of the list: absent networks are dropped until one is present; that one is returned
// and stays in the list.
VIAdWrapper* lastPresentNetwork(std::vector<std::int32_t>& networks) {
  while (!networks.empty()) {
    if (VIAdWrapper* wrapper = network(networks.back())) return wrapper;
    networks.pop_back();
  }
  return nullptr;
}

}  // namespace

void gcGame::showInterstitial(const std::string& placement) {
  if (!mInterstitialsAllowed) {
    mInterstitialAsked = true;
    return;
  }
  if (mInterstitialNetworks.empty()) {
    mInterstitialNetworks.push_back(VCAdManager::CHARTBOOST);
    if (!playerTemplate.inappBought) {
      mInterstitialNetworks.push_back(VCAdManager::ADMOB);
      mInterstitialNetworks.push_back(VCAdManager::IAD_FS);
    }
  }
  if (VIAdWrapper* wrapper = lastPresentNetwork(mInterstitialNetworks))
    wrapper->showAd(kInterstitialAd, placement);
}

void gcGame::showBanner() {
  if (playerTemplate.inappBought) return;
  hideBanners();
  if (mBannerNetworks.empty()) {
    mBannerNetworks.push_back(VCAdManager::ADMOB);
    if (editionPlatformKind() == 2) mBannerNetworks.push_back(VCAdManager::IAD);
  }
  if (VIAdWrapper* wrapper = lastPresentNetwork(mBannerNetworks)) wrapper->showAd(kBannerAd, "");
}

void gcGame::hideBanners() {
  for (const std::int32_t id : {VCAdManager::FLURRY, VCAdManager::IAD})
    if (VIAdWrapper* wrapper = network(id)) wrapper->hideAd(kBannerAd, "");
}

void gcGame::prepareVideoAd() {
  if (VIAdWrapper* wrapper = network(VCAdManager::ADCOLONY)) wrapper->playVideo("");
}

// ---- what the networks report

void gcGame::reward(int amount) {
  gcPlayer* player = currentPlayer();
  if (!player) return;
  player->addStatistic("money", amount);
  saveGameState();
}

void gcGame::onAdWillShow() {
  hideBanners();
  setGroupGain("music", 0.0f);
  setGroupGain("sounds", 0.0f);
}

void gcGame::onAdShown() { hideBanners(); }

void gcGame::onAdDismissed(int id) {
  gameplay.resume();
  if (VIAdWrapper* wrapper = network(id)) wrapper->onAdDismissed();
  showBanner();
  prepareVideoAd();
  restoreSoundVolumes();
}

void gcGame::onAdReady(int id, int kind) {
  VIAdWrapper* wrapper = network(id);
  if (!wrapper) return;
  const bool levelActive = gameplay.isActive();
  if (kind == kBannerAd && (!levelActive || editionFlagSet("gameplay_ad")))
    wrapper->cacheAd(kBannerAd, "");
  else if (kind == kInterstitialAd && !levelActive)
    wrapper->cacheAd(kInterstitialAd, "");
}

void gcGame::onAdFailed(int, int kind) {
  if (kind != kBannerAd) return;
  if (mBannerNetworks.empty()) {
    showBanner();
    return;
  }
  const std::int32_t next = mBannerNetworks.back();
  mBannerNetworks.pop_back();
  if (VIAdWrapper* wrapper = network(next)) wrapper->showAd(kBannerAd, "");
}

void gcGame::onOfferwallValue(int value) {
  if (auto* offerwall = dynamic_cast<gcOfferwallNotice*>(context.windowManager.getWindow("Offerwall")))
    offerwall->addPendingNetwork(value);
}

// ---- a game-center service: none exists here

void gcGame::onAuthenticated() {
  mInterstitialsAllowed = true;
  if (mInterstitialAsked) showInterstitial("start_game");
}

void gcGame::onAuthenticationFailed() { onAuthenticated(); }
