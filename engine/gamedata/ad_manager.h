// The ad and offer-wall networks, one wrapper per network id, kept only when the wrapper starts
// up; the only wrapper here never does, so callers find no network and skip the call.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/resources/property_map.h"

namespace pugi {
class xml_node;
}

// What the networks report to the game.
class VIAdDelegate {
 public:
  virtual ~VIAdDelegate() = default;
  virtual void reward(int amount) = 0;
  virtual void onAdWillShow() = 0;
  virtual void onAdShown() = 0;
  virtual void onAdDismissed(int network) = 0;
  virtual void onAdReady(int network, int kind) = 0;
  virtual void onAdFailed(int network, int kind) = 0;
  virtual void onOfferwallValue(int value) = 0;
  virtual void onAdEvent() = 0;
};

class VIAdWrapper {
 public:
  virtual ~VIAdWrapper() = default;
  virtual bool init(const VCPropertyMap& description) = 0;
  virtual void showOfferwall() = 0;
  virtual void showAd(std::int32_t kind, const std::string& placement) = 0;
  virtual void cacheAd(std::int32_t kind, const std::string& placement) = 0;
  virtual void hideAd(std::int32_t kind, const std::string& placement) = 0;
  virtual void onAdDismissed() = 0;
  virtual void playVideo(const std::string& placement) = 0;
  virtual void showOffers(const std::string& placement) = 0;
};

class VCAdManager;

// A network stand-in whose start-up always fails.
class VCAdWrapperTest : public VIAdWrapper {
 public:
  explicit VCAdWrapperTest(VCAdManager* manager) : manager(manager) {}
  bool init(const VCPropertyMap& description) override { return false; }
  void showOfferwall() override {}
  void showAd(std::int32_t, const std::string&) override {}
  void cacheAd(std::int32_t, const std::string&) override {}
  void hideAd(std::int32_t, const std::string&) override {}
  void onAdDismissed() override {}
  void playVideo(const std::string&) override {}
  void showOffers(const std::string&) override {}

  VCAdManager* manager;
  std::uint32_t word = 0;
};

class VCAdManager {
 public:
  enum : std::int32_t {
    IAD = 0,
    IAD_FS = 1,
    ADMOB = 2,
    CHARTBOOST = 3,
    ADBUDDIZ = 4,
    ADCOLONY = 5,
    GAMEHOUSE = 6,
    FLURRY = 7,
    SPONSORPAY = 8,
    TAPJOY = 9,
    UNKNOWN = 11
  };

  static VCAdManager& instance();
  // Exact comparison; any other name is UNKNOWN.
  static std::int32_t networkId(const std::string& name);

  // Every child of the element as one network's description; always true.
  bool loadXml(const pugi::xml_node& element);
  bool addWrapper(const VCPropertyMap& description);
  // A new stand-in for ids 0 to 9, null otherwise.
  std::unique_ptr<VIAdWrapper> createWrapper(std::int32_t id);
  VIAdWrapper* findWrapper(std::int32_t id) const;
  void destroy();

  std::map<std::int32_t, std::unique_ptr<VIAdWrapper>> wrappers;
  VIAdDelegate* delegate = nullptr;  // not owned
};
