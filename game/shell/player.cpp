/*
 * Keeps a profile's statistics and hearts and writes them to and reads them from its XML element.
 * The hearts rest on a list of loss times: loseHeart appends to it, gainHeart removes the oldest,
 * and refreshHearts works out from the clock which hearts are due and how long the next one takes.
 * Between refreshes tickHearts only counts the remaining seconds down. Owner in the health record
 * must point at the profile that holds it, so construction and copying set it anew.
 */
#include "game/shell/player.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <pugixml.hpp>

namespace {

std::int64_t systemSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

const char* boolText(bool value) { return value ? "true" : "false"; }

std::string int64Text(std::int64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
  return text;
}

// A tampered file can hold any count; the sum stays inside the statistic's range.
std::int32_t clampedSum(std::int32_t value, std::int64_t change) {
  // Adding in 64 bits avoids signed overflow: 2147483647 plus 1 is computed correctly and then cut
  // back to 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(value) + change;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

gcPlayer::Clock gcPlayer::clock = &systemSeconds;

gcPlayer::gcPlayer() {
  health.owner = this;
  initStatistics();
}

gcPlayer::gcPlayer(const gcPlayer& other)
    : VCPlayer(other), statistics(other.statistics), health(other.health), inappBought(other.inappBought) {
  // The member copy above also copied the other profile's owner pointer, so it is replaced here.
  health.owner = this;
}

gcPlayer& gcPlayer::operator=(const gcPlayer& other) {
  if (this == &other) return *this;
  VCPlayer::operator=(other);
  statistics = other.statistics;
  health = other.health;
  health.owner = this;
  inappBought = other.inappBought;
  return *this;
}

void gcPlayer::initStatistics() {
  for (const char* key :
       {"money", "money_max", "hint_use", "without_hint_in_row", "without_hint_in_row_max",
        "without_error_in_row", "without_error_in_row_max", "fail_level_in_row", "fail_level_in_row_max"})
    statistics.setInt(key, 0);
  // A new profile thus reports a time of 9999 for the in-time trophy, where 0 would look like a
  // perfect time.
  statistics.setFloat("level_time_min", 9999.0f);
}

void gcPlayer::loadXml(const pugi::xml_node& element) {
  VCPlayer::loadXml(element);

  const pugi::xml_node hearts = element.child("health");
  health.increment = hearts.attribute("increment").as_bool(false);
  health.count = hearts.attribute("count").as_int(0);
  health.countdown = hearts.attribute("countdown").as_float(0.0f);
  health.timeRefillHeart = static_cast<std::int64_t>(hearts.attribute("time_refill_heart").as_double(0.0));
  // The element is the whole record: its children, whatever their names, are the loss times.
  health.lossTimes.clear();
  for (const pugi::xml_node loss : hearts.children()) {
    if (loss.type() != pugi::node_element) continue;
    health.lossTimes.push_back(loss.attribute("value").as_llong(0));
  }

  statistics.loadXml(element.child("statistic"));
  inappBought = element.attribute("inapp_bought").as_bool(false);
}

void gcPlayer::saveXml(pugi::xml_node& element) const {
  VCPlayer::saveXml(element);

  pugi::xml_node hearts = element.append_child("health");
  hearts.append_attribute("increment").set_value(boolText(health.increment));
  hearts.append_attribute("count").set_value(int64Text(health.count).c_str());
  char countdown[32];
  std::snprintf(countdown, sizeof countdown, "%g", health.countdown);
  hearts.append_attribute("countdown").set_value(countdown);
  // Whole seconds since 1970: 32 bits run out in 2038.
  hearts.append_attribute("time_refill_heart").set_value(int64Text(health.timeRefillHeart).c_str());
  for (const std::int64_t loss : health.lossTimes)
    hearts.append_child("lost_name").append_attribute("value").set_value(int64Text(loss).c_str());

  pugi::xml_node statisticNode = element.append_child("statistic");
  statistics.saveXml(statisticNode);
  element.append_attribute("inapp_bought").set_value(boolText(inappBought));
}

// Sets the running value to 0 but keeps its record: a "_max" of 7 stays 7, and a negative one from
// a damaged file is lifted to 0.
void gcPlayer::resetStatistic(const std::string& key) {
  statistics.setInt(key, 0);
  if (const VCProperty* highest = statistics.find(key + "_max"))
    statistics.setInt(key + "_max", std::max(highest->i, 0));
}

// With a value of 4, a record of 4 and n = 1 both become 5; with a record of 9 the record stays 9.
// A negative n lowers the value and never the record.
void gcPlayer::addStatistic(const std::string& key, int n) {
  const std::int32_t value = clampedSum(statisticInt(key), n);
  statistics.setInt(key, value);
  if (const VCProperty* highest = statistics.find(key + "_max"))
    statistics.setInt(key + "_max", std::max(highest->i, value));
}

void gcPlayer::subtractStatistic(const std::string& key, int n) {
  // Widened before the sign is turned, since the negative of the smallest int does not fit an int.
  statistics.setInt(key, clampedSum(statisticInt(key), -static_cast<std::int64_t>(n)));
}

std::int32_t gcPlayer::statisticInt(const std::string& key) const {
  const VCProperty* value = statistics.find(key);
  return value ? value->i : 0;
}

float gcPlayer::statisticFloat(const std::string& key) const {
  const VCProperty* value = statistics.find(key);
  return value ? value->f : 0.0f;
}

std::int32_t gcPlayer::maxHearts() const { return itemCount("life"); }

bool gcPlayer::loseHeart() {
  if (health.count <= 0) return false;
  --health.count;
  // Each further heart starts its refill when the one before it has come back.
  const std::int64_t loss =
      health.lossTimes.empty() ? clock() : health.lossTimes.back() + health.timeRefillHeart;
  health.lossTimes.push_back(loss);
  // Starts the countdown for the first missing heart. With no refill period it gives the heart
  // back at once.
  refreshHearts();
  return true;
}

bool gcPlayer::gainHeart() {
  if (health.count >= maxHearts()) return false;
  ++health.count;
  // The oldest loss belongs to the heart that comes back next; the list can be empty when the
  // maximum was raised.
  if (!health.lossTimes.empty()) health.lossTimes.erase(health.lossTimes.begin());
  refreshHearts();
  return true;
}

// Credits the hearts that fell due since the last look, also while the game was closed, and
// returns true while a countdown remains. With a maximum of 3, a count of 1, a period of 600,
// losses at 1000 and 1600 and the clock at 1900, the first loss is due and the count becomes 2;
// the second has 300 seconds left.
bool gcPlayer::refreshHearts() {
  const std::int64_t now = clock();
  // A loop rather than gain-and-refresh-again: a long list of old losses must not nest calls.
  for (;;) {
    if (health.count >= maxHearts()) {
      health.increment = false;
      health.countdown = 0.0;
      return false;
    }
    // Without a refill period every missing heart is due at once.
    if (health.timeRefillHeart <= 0) {
      health.count = maxHearts();
      health.lossTimes.clear();
      // Goes round once more so that the branch for full hearts stops the countdown and returns.
      continue;
    }
    // Below the maximum with no loss on record (a larger "life" bought at full hearts): the
    // missing heart starts its refill now.
    if (health.lossTimes.empty()) health.lossTimes.push_back(now);
    const std::int64_t oldest = health.lossTimes.front();
    if (now - oldest < health.timeRefillHeart) {
      health.increment = true;
      health.countdown = static_cast<double>(oldest + health.timeRefillHeart - now);
      return true;
    }
    ++health.count;
    health.lossTimes.erase(health.lossTimes.begin());
  }
}

bool gcPlayer::refillHearts() {
  if (health.count >= maxHearts()) return false;
  health.count = maxHearts();
  health.lossTimes.clear();
  // The hearts are full by now, so this call just clears the increment flag and the countdown.
  refreshHearts();
  return true;
}

void gcPlayer::tickHearts(float seconds) {
  if (!health.increment) return;
  health.countdown -= seconds;
  // gainHeart does not look at the clock, so the countdown alone decides here; the refresh inside
  // it sets the countdown for the next heart from the clock again.
  if (health.countdown <= 0.0) gainHeart();
}

std::unique_ptr<VCPlayer> makeGamePlayer() { return std::make_unique<gcPlayer>(); }
