/*
 * Checks how a gcPlayer loses and regains hearts over time, keeps statistics with their record
 * values, and survives XML and copying. The fixture swaps the static gcPlayer::clock for one that
 * returns gNow; moving gNow changes nothing in the player until the test calls refreshHearts or
 * tickHearts. The heart tests start from fullPlayer, and a lost heart queues an entry in
 * health.lossTimes that a later refresh uses up.
 */
#include "game/shell/player.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>

namespace {

// The player's clock, set by each test.
std::int64_t gNow = 0;
std::int64_t testClock() { return gNow; }

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is shared by all players, so the previous one is kept here and put back in
    // TearDown; otherwise tests that run later would go on reading gNow.
    saved_ = gcPlayer::clock;
    gcPlayer::clock = &testClock;
    gNow = 0;
  }
  void TearDown() override { gcPlayer::clock = saved_; }

  // A player at full hearts: maximum 5, one heart per 600 s.
  static gcPlayer fullPlayer() {
    gcPlayer player;
    player.setItemCount("life", 5);
    player.health.count = 5;
    player.health.timeRefillHeart = 600;
    return player;
  }

  static std::string elementText(const gcPlayer& player) {
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("player");
    player.saveXml(element);
    std::ostringstream text;
    document.save(text, "", pugi::format_raw);
    return text.str();
  }

 private:
  gcPlayer::Clock saved_ = nullptr;
};

TEST_F(PlayerTest, HeartsRefillOnePerPeriodFromTheirLossTimes) {
  gcPlayer player = fullPlayer();
  EXPECT_TRUE(player.loseHeart());
  gNow = 100;
  EXPECT_TRUE(player.loseHeart());
  // The second heart was lost at 100 but is entered as 600, when the refill running since 0 ends:
  // hearts refill one after another, and each entry is the start of its own period.
  EXPECT_EQ(player.health.lossTimes, (std::vector<std::int64_t>{0, 600}));

  struct Step {
    std::int64_t now;
    std::int32_t count;
    bool increment;
    double countdown;
  };
  for (const Step& step : {Step{100, 3, true, 500.0}, Step{599, 3, true, 1.0}, Step{600, 4, true, 600.0},
                           Step{1199, 4, true, 1.0}, Step{1200, 5, false, 0.0}}) {
    SCOPED_TRACE(step.now);
    gNow = step.now;
    EXPECT_EQ(player.refreshHearts(), step.increment);
    EXPECT_EQ(player.health.count, step.count);
    EXPECT_EQ(player.health.increment, step.increment);
    EXPECT_DOUBLE_EQ(player.health.countdown, step.countdown);
  }
  EXPECT_TRUE(player.health.lossTimes.empty());
}

TEST_F(PlayerTest, ThePerFrameCountdownGrantsAHeartWhenItCrossesZero) {
  gcPlayer player = fullPlayer();
  player.loseHeart();
  player.loseHeart();
  gNow = 590;
  player.refreshHearts();
  // At 590 the first period has 10 s left. This tick leaves 0.5 and gives nothing; the next
  // reaches zero, and the countdown then starts again at 600 for the second lost heart.
  player.tickHearts(9.5f);
  EXPECT_EQ(player.health.count, 3);
  gNow = 600;
  player.tickHearts(0.5f);
  EXPECT_EQ(player.health.count, 4);
  EXPECT_DOUBLE_EQ(player.health.countdown, 600.0);
}

TEST_F(PlayerTest, AnAbsenceOfMoreThanTwoPeriodsReturnsTwoHeartsAtOnce) {
  gcPlayer player = fullPlayer();
  player.loseHeart();
  player.loseHeart();
  player.loseHeart();
  // The three losses at 0 are queued as 0, 600 and 1200. By 1300 the first two periods are over,
  // so the count goes from 2 to 4, and the third has 1200 + 600 - 1300 = 500 s left.
  gNow = 1300;
  EXPECT_TRUE(player.refreshHearts());
  EXPECT_EQ(player.health.count, 4);
  EXPECT_DOUBLE_EQ(player.health.countdown, 500.0);
  EXPECT_EQ(player.health.lossTimes, (std::vector<std::int64_t>{1200}));
}

TEST_F(PlayerTest, WithoutALifeItemHeartsNeverRefill) {
  gcPlayer player = fullPlayer();
  // The life item sets the maximum; without it a heart can still be lost, but no refill starts and
  // gainHeart refuses.
  player.items.clear();
  EXPECT_TRUE(player.loseHeart());
  EXPECT_EQ(player.health.count, 4);
  gNow = 100000;
  EXPECT_FALSE(player.refreshHearts());
  EXPECT_FALSE(player.gainHeart());
  EXPECT_EQ(player.health.count, 4);
  EXPECT_FALSE(player.health.increment);
  EXPECT_EQ(player.health.countdown, 0.0);

  player.health.count = 0;
  EXPECT_FALSE(player.loseHeart());  // none left: nothing changes
  EXPECT_EQ(player.health.count, 0);
}

TEST_F(PlayerTest, ALargerLifeBoughtAtFullHeartsStartsTheRefill) {
  gcPlayer player = fullPlayer();
  player.refreshHearts();
  gNow = 50;
  player.setItemCount("life", 6);
  // No heart was lost, yet 5 is now below the maximum of 6, so this refresh starts a period at the
  // current time. The heart is due at 50 + 600 = 650.
  EXPECT_TRUE(player.refreshHearts());
  EXPECT_DOUBLE_EQ(player.health.countdown, 600.0);
  gNow = 650;
  player.refreshHearts();
  EXPECT_EQ(player.health.count, 6);
  EXPECT_FALSE(player.health.increment);
}

TEST_F(PlayerTest, StatisticsFollowTheirHighestValues) {
  gcPlayer player;
  player.statistics.setInt("money", 20);
  player.statistics.setInt("money_max", 60);
  player.statistics.setInt("fail_level_in_row", 4);
  player.statistics.setInt("fail_level_in_row_max", 7);

  struct Step {
    const char* action;
    const char* key;
    int n;
    std::int32_t value;
    std::int32_t highest;
  };
  // The _max value moves only when the new value passes it: 20 + 50 = 70 lifts money_max from 60
  // to 70, and 70 - 30 + 10 = 50 leaves it there. A reset zeroes the value but keeps the record of
  // 7 until 9 beats it.
  for (const Step& step : {Step{"add", "money", 50, 70, 70}, Step{"subtract", "money", 30, 40, 70},
                           Step{"add", "money", 10, 50, 70}, Step{"reset", "fail_level_in_row", 0, 0, 7},
                           Step{"add", "fail_level_in_row", 9, 9, 9}}) {
    SCOPED_TRACE(std::string(step.action) + " " + step.key);
    const std::string action = step.action;
    if (action == "add")
      player.addStatistic(step.key, step.n);
    else if (action == "subtract")
      player.subtractStatistic(step.key, step.n);
    else
      player.resetStatistic(step.key);
    EXPECT_EQ(player.statisticInt(step.key), step.value);
    EXPECT_EQ(player.statisticInt(std::string(step.key) + "_max"), step.highest);
  }
  // A key without a companion, and one that did not exist.
  player.addStatistic("hint_use", 2);
  player.addStatistic("unknown", 3);
  EXPECT_EQ(player.statisticInt("hint_use"), 2);
  EXPECT_EQ(player.statisticInt("unknown"), 3);
  EXPECT_EQ(gcPlayer().statisticFloat("level_time_min"), 9999.0f);
}

TEST_F(PlayerTest, AHealthElementGivesOneLossTimePerChildWhateverItsName) {
  pugi::xml_document document;
  ASSERT_TRUE(
      document.load_string("<player name=\"A\"><health increment=\"yes\" count=\"2\" countdown=\"12.5\" "
                           "time_refill_heart=\"600.9\">"
                           "<lost_name value=\"7\"/><x value=\"4102444800\"/><anything/></health></player>"));
  gcPlayer player;
  player.loadXml(document.first_child());
  EXPECT_TRUE(player.health.increment);
  EXPECT_EQ(player.health.count, 2);
  EXPECT_DOUBLE_EQ(player.health.countdown, 12.5);
  EXPECT_EQ(player.health.timeRefillHeart, 600);
  // The entries follow document order, and a child without a value attribute counts as 0. The
  // second value does not fit in 32 bits.
  EXPECT_EQ(player.health.lossTimes, (std::vector<std::int64_t>{7, 4102444800LL, 0}));
  EXPECT_EQ(player.health.owner, &player);
}

TEST_F(PlayerTest, APlayerElementSurvivesLoadSaveLoad) {
  gcPlayer player = fullPlayer();
  player.name = L"Zo\u00eb";
  player.inappBought = true;
  player.addStatistic("money", 125);
  player.statistics.setFloat("level_time_min", 42.5f);
  gNow = 4102444800LL;  // the year 2100: beyond 32 bits
  player.loseHeart();
  player.loseHeart();

  const std::string first = elementText(player);
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(first.c_str()));
  gcPlayer read;
  read.loadXml(document.first_child());
  EXPECT_EQ(elementText(read), first);
  EXPECT_EQ(read.health.lossTimes, (std::vector<std::int64_t>{4102444800LL, 4102445400LL}));
  EXPECT_EQ(read.statisticInt("money_max"), 125);
  EXPECT_EQ(read.statisticFloat("level_time_min"), 42.5f);
  EXPECT_TRUE(read.inappBought);
  EXPECT_EQ(read.name, player.name);
}

TEST_F(PlayerTest, ACopyOwnsItsHearts) {
  gcPlayer player = fullPlayer();
  player.loseHeart();
  const gcPlayer copy(player);
  // The owner pointer refers back to the player that holds the hearts, so a copy has to set it
  // anew; copied as it is, it would still point at the source player.
  EXPECT_EQ(copy.health.owner, &copy);
  EXPECT_EQ(copy.health.lossTimes, player.health.lossTimes);
  gcPlayer assigned;
  assigned = player;
  EXPECT_EQ(assigned.health.owner, &assigned);
  EXPECT_EQ(assigned.statisticInt("money"), 0);
}

}  // namespace
