// Test support for the level controller: a game host that records what the level asks of it, an
// input state the test sets, and a level loaded from a picture.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "game/gameplay/gameplay.h"
#include "game/gameplay/gameplay_host.h"
#include "game/gameplay/input_source.h"
#include "game/gameplay/level_result.h"

namespace gameplay_test {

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
    const auto found = items.find(item);
    return player && found != items.end() ? found->second : 0;
  }
  bool playerHasHearts() override { return hearts; }
  float musicVolume() override { return music; }
  float statistic(const std::string& key) override { return statistics[key]; }
  void addStatistic(const std::string& key, int n) override { statistics[key] += static_cast<float>(n); }
  void resetStatistic(const std::string& key) override { statistics[key] = 0.0f; }
  void setStatistic(const std::string& key, float value) override { statistics[key] = value; }
  void loseHeart() override { calls.push_back("loseHeart"); }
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

  bool called(const std::string& call) const {
    for (const std::string& made : calls)
      if (made == call) return true;
    return false;
  }
};

class FakeInput : public gcInputSource {
 public:
  VS_VECTOR2 pointer() const override { return position; }
  std::uint8_t keyState(int code) const override { return code >= 0 && code < 8 ? keys[code] : 0; }
  VS_VECTOR2 position;
  std::uint8_t keys[8] = {};
};

// Records the events of the level's frame: loaded, finishing, paused, resumed, hint started.
class LevelEvents : public VEL::gListener {
 public:
  explicit LevelEvents(VCEventDispatcher& dispatcher) {
    listen<&LevelEvents::loaded>(dispatcher, gcGameEvent::LEVEL_LOADED, this);
    listen<&LevelEvents::finishing>(dispatcher, gcGameEvent::LEVEL_FINISHING, this);
    listen<&LevelEvents::completed>(dispatcher, gcGameEvent::LEVEL_COMPLETED, this);
    listen<&LevelEvents::paused>(dispatcher, gcGameEvent::GAMEPLAY_PAUSED, this);
    listen<&LevelEvents::resumed>(dispatcher, gcGameEvent::GAMEPLAY_RESUMED, this);
    listen<&LevelEvents::hintStarted>(dispatcher, gcGameEvent::HINT_STARTED, this);
  }
  std::vector<std::string> entries;

 private:
  void loaded() { entries.push_back("loaded"); }
  void finishing() { entries.push_back("finishing"); }
  void completed() { entries.push_back("completed"); }
  void paused() { entries.push_back("paused"); }
  void resumed() { entries.push_back("resumed"); }
  void hintStarted() { entries.push_back("hint started"); }
};

struct LevelFixture {
  VCEventDispatcher dispatcher;
  FakeHost host;
  FakeInput input;
  std::unique_ptr<gcGameplay> level;
  pugi::xml_document document;

  explicit LevelFixture(bool inapp = false) {
    gameplayResources();
    host.inapp = inapp;
    level = std::make_unique<gcGameplay>(dispatcher, &host);
    level->setInput(&input);
    level->board().numbersResource = "numbers.xml";
  }
  bool load(const Picture& rows, const std::string& extra = "bonuses=\"0\"") {
    document.load_string(levelXml(rows, extra).c_str());
    return level->loadLevelDocument("test_level.xml", document.first_child());
  }
  gcProcess& board() { return level->board(); }
  gcElement* cell(int column, int row) { return board().cellAt(column, row); }
  void run(int frames, float dt = 0.1f) {
    setFrame(dt);
    for (int i = 0; i < frames; ++i) level->update();
  }
  void pointAt(gcCellPos at) {
    const gcElement* target = cell(at.x, at.y);
    input.position = {target->transform.position.x, target->transform.position.y};
  }
  // A drag as the player makes it: press on one cell, move to the other, release; then the opens.
  void drag(gcCellPos from, gcCellPos to, int button = 1) {
    pointAt(from);
    input.keys[button] = 1;
    level->onPointerDown(button);
    input.keys[button] = 2;
    pointAt(to);
    level->onPointerMove();
    input.keys[button] = 255;
    level->onPointerUp(button);
    input.keys[button] = 0;
    run(2);
  }
};

}  // namespace gameplay_test
