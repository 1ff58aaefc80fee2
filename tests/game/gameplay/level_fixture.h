// Test support for the level controller: an input state the test sets and a level loaded from a
// picture, with the fake game host.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "game/gameplay/gameplay.h"
#include "game/gameplay/input_source.h"
#include "game/gameplay/level_result.h"
#include "tests/support/fake_game_host.h"

namespace gameplay_test {

using test_support::FakeHost;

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
    select(from, to, button);
    run(2);
  }
  // The same drag without the frames that open its cells.
  void select(gcCellPos from, gcCellPos to, int button = 1) {
    pointAt(from);
    input.keys[button] = 1;
    level->onPointerDown(button);
    input.keys[button] = 2;
    pointAt(to);
    level->onPointerMove();
    input.keys[button] = 255;
    level->onPointerUp(button);
    input.keys[button] = 0;
  }
};

}  // namespace gameplay_test
