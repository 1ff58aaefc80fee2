// A game host for the level controller that records what the level asks of it and answers from
// fields the test sets.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/gameplay/gameplay_host.h"
#include "game/gameplay/level_result.h"

namespace test_support {

// Answers the level's questions from public fields and writes its requests into calls as text, in
// the order they came, so a test can drive a level and then check what it asked for. An argument
// that is kept follows the name after a space, as in "storeLevelWin 3". Statistics and the play
// count work as small stores instead: changes land in the fields, later queries see them, and
// calls gets no entry.
class FakeHost : public gcGameplayHost {
 public:
  bool inapp = false;
  bool player = true;
  bool tutorial = false;
  bool hearts = true;
  bool secondChanceWindow = false;
  float music = 50.0f;
  std::string background = "background.png";
  int playCount = 0;
  std::map<std::string, int> items{{"error", 3}, {"hint_start", 0}};
  std::map<std::string, float> statistics{{"level_time_min", 9999.0f}};
  std::vector<std::string> calls;
  gcLevelResult finishResult;

  bool inappSwitch() override { return inapp; }
  bool hasCurrentPlayer() override { return player; }
  int playerItem(const std::string& item) override {
    // find leaves items as it was for an unknown name, which counts as 0, as does every item while
    // player is false.
    const auto found = items.find(item);
    return player && found != items.end() ? found->second : 0;
  }
  bool playerHasHearts() override { return hearts; }
  float musicVolume() override { return music; }
  // operator[] adds a missing key with 0, so merely asking for a statistic puts it into the map.
  float statistic(const std::string& key) override { return statistics[key]; }
  void addStatistic(const std::string& key, int n) override { statistics[key] += static_cast<float>(n); }
  void resetStatistic(const std::string& key) override { statistics[key] = 0.0f; }
  void setStatistic(const std::string& key, float value) override { statistics[key] = value; }
  void loseHeart() override { calls.push_back("loseHeart"); }
  void refillHearts() override { calls.push_back("refillHearts"); }
  bool isTutorialMode() override { return tutorial; }
  std::string packBackground() override { return background; }
  int levelPlayCount() override { return playCount; }
  void incrementLevelPlayCount() override { ++playCount; }
  void storeLevelWin(int stars, float) override { calls.push_back("storeLevelWin " + std::to_string(stars)); }
  void setFinishResult(const gcLevelResult& result) override {
    finishResult = result;
    calls.push_back("setFinishResult");
  }
  void showFinishWindow() override { calls.push_back("showFinishWindow"); }
  bool offerSecondChance() override {
    calls.push_back("offerSecondChance");
    return secondChanceWindow;
  }
  // to_string turns the bool into a digit: true is recorded as "offerRestart 1", false as
  // "offerRestart 0".
  void offerRestart(bool hasHearts) override { calls.push_back("offerRestart " + std::to_string(hasHearts)); }
  void leaveToLevels(bool shop) override { calls.push_back("leaveToLevels " + std::to_string(shop)); }
  void closeTutorial() override { calls.push_back("closeTutorial"); }
  void restartTutorial() override { calls.push_back("restartTutorial"); }
  void nextTutorialStep() override { calls.push_back("nextTutorialStep"); }
  void checkHintTrophy(int hintUse) override {
    calls.push_back("checkHintTrophy " + std::to_string(hintUse));
  }
  void checkWonLevelTrophies() override { calls.push_back("checkWonLevelTrophies"); }
  void saveGameState() override { calls.push_back("saveGameState"); }

  // Compares whole entries, argument included: "offerRestart" alone does not match "offerRestart
  // 1".
  bool called(const std::string& call) const {
    for (const std::string& made : calls)
      if (made == call) return true;
    return false;
  }
};

}  // namespace test_support
