// The game's player profile: the engine's profile with the statistics, the hearts with their
// refill, and the purchase flag, and their part of the "player" element.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gamedata/player.h"
#include "engine/resources/property_map.h"

class gcPlayer;

// The hearts: how many, the refill period, the countdown to the next one and when each was lost.
struct gcHealth {
  bool increment = false;  // a refill countdown runs
  std::int32_t count = 0;
  std::int64_t timeRefillHeart = 0;  // seconds for one heart
  double countdown = 0.0;            // seconds until the next heart
  gcPlayer* owner = nullptr;
  std::vector<std::int64_t> lossTimes;  // seconds since 1970 (UTC), oldest first
};

class gcPlayer : public VCPlayer {
 public:
  // Seconds since 1970; replaced by tests.
  using Clock = std::int64_t (*)();
  static Clock clock;

  gcPlayer();
  // The copy's hearts belong to the copy.
  gcPlayer(const gcPlayer& other);
  gcPlayer& operator=(const gcPlayer& other);

  void loadXml(const pugi::xml_node& element) override;
  void saveXml(pugi::xml_node& element) const override;

  // Registers every statistic with its default.
  void initStatistics();
  void resetStatistic(const std::string& key);
  // statistic += n; its "_max" companion, when there is one, follows upwards.
  void addStatistic(const std::string& key, int n);
  // statistic -= n; "_max" untouched (purchases).
  void subtractStatistic(const std::string& key, int n);
  // 0 for an unknown key.
  std::int32_t statisticInt(const std::string& key) const;
  float statisticFloat(const std::string& key) const;

  // The item count "life" (0 without one).
  std::int32_t maxHearts() const;
  bool loseHeart();
  bool gainHeart();
  bool refreshHearts();
  // Every missing heart at once, the losses forgotten (a bought refill); false at full hearts.
  bool refillHearts();
  // Per frame while a countdown runs: the countdown falls and a heart comes at 0.
  void tickHearts(float seconds);

  VCPropertyMap statistics;
  gcHealth health;
  bool inappBought = false;
};

// The profile the player manager makes when it reads the players file.
std::unique_ptr<VCPlayer> makeGamePlayer();
