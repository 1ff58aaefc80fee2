// The tutorial under test: the level windows' bench with a tutorial pack of three levels, step
// files written into the levels' tutorial folders and loaded by a sequencer of the test's own (the
// game's hooks reach it), a running level and the moves a player makes on its 3x3 board.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/element.h"
#include "game/gameplay/game_events.h"
#include "game/windows/tutorial_manager.h"
#include "game/windows/tutorial_step_window.h"
#include "tests/game/windows/level_windows_fixture.h"

namespace tutorial_test {

using level_windows_test::LevelWindowsTest;

inline std::string param(const std::string& key, const std::string& value) {
  return "<param key=\"" + key + "\" value=\"" + value + "\"/>";
}
inline std::string message(const std::string& command, float delay = 0.0f) {
  return "<m value=\"" + command + "\" delay=\"" + std::to_string(delay) + "\"/>";
}
inline std::string startMessages(const std::string& messages) {
  return "<messages_start>" + messages + "</messages_start>";
}
inline std::string endMessages(const std::string& messages) {
  return "<messages_end>" + messages + "</messages_end>";
}
inline std::string finishCells(const std::string& cells) {
  return "<finish><elements value=\"" + cells + "\"/></finish>";
}
inline std::string finishAction(const std::string& action) {
  return "<finish><action value=\"" + action + "\"/></finish>";
}

// The error image (id 7) flashes from opaque red to transparent red and back, 0.2 s each half.
constexpr const char* kErrorImage =
    "<GUI><IMAGE ID=\"7\"><FILE>error.png</FILE><ANIMATION grid=\"1 1\" frames=\"1\"/></IMAGE></GUI>";
inline std::string errorSettings() {
  return param("error_time", "0.2") + param("error_color_start", "FFFF0000") +
         param("error_color_end", "00FF0000") + param("error_id", "7");
}

// A step window file: shown and hidden at once, the given body and settings.
inline std::string stepFile(const std::string& name, const std::string& body,
                            const std::string& settings = "") {
  return "<window _name=\"" + name +
         "\" _type=\"TWindow_TutorialStep\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\">" + body +
         "<settings>" + settings + "</settings></window>";
}

class TutorialTest : public LevelWindowsTest {
 protected:
  void SetUp() override {
    LevelWindowsTest::SetUp();
    addPack(VCPack::KIND_TUTORIAL);
    player = addPlayer(3);
    // A tutorial counts no errors, but a level with none allowed is lost at the first.
    player->setItemCount("error", 3);
    gcGame::tutorialSteps = &sequencer;
  }
  void TearDown() override {
    gcGame::tutorialSteps = &gcTutorialManager::instance();
    LevelWindowsTest::TearDown();
  }

  VCPack& pack() { return *context->packManager.currentPack; }
  VCLevel* level(int index) { return pack().levels()[static_cast<std::size_t>(index)]; }

  // The files into the level's tutorial folder, then the sequencer loads every tutorial level.
  void putSteps(int levelIndex, const std::vector<std::pair<std::string, std::string>>& files) {
    const std::string folder = std::string("tut/") + static_cast<char>('a' + levelIndex);
    for (const auto& [file, text] : files) put(folder + "/" + file, text);
    level(levelIndex)->loadTutorialFolder(folder);
  }
  void loadSteps(const std::string& postfix = "") {
    sequencer.load(context->packManager, context->windowManager, postfix);
  }
  // The first level selected, loaded and its tutorial started as the game starts a tutorial level.
  void startTutorialLevel() {
    pack().selectedLevel = level(0);
    startLevel();
    sequencer.showStep("pack01.a", 0);
    frames(1);
  }

  gcWindow_TutorialStep* step(const std::string& name) { return window<gcWindow_TutorialStep>(name); }
  // The name of the step on screen, "" when none is.
  std::string shownStep() {
    for (VCWindow* open : context->windowManager.openWindows)
      if (dynamic_cast<gcWindow_TutorialStep*>(open) && !open->hiding) return open->name;
    return "";
  }

  // Whole game frames: the level, the windows, then the queued events.
  void frames(int count) {
    for (int i = 0; i < count; ++i) game->update();
  }
  // A drag from one cell to another with that mark, released; then frames until it has opened.
  void move(int fromColumn, int fromRow, int toColumn, int toRow, GEElement::Type mark) {
    gcProcess& board = game->gameplay.board();
    ASSERT_TRUE(board.startSelectionAt(fromColumn, fromRow, mark, false));
    board.updateSelection(mark, toColumn, toRow, false);
    ASSERT_TRUE(board.applySelection(mark, false));
    frames(3);
  }
  bool opened(int column, int row) { return game->gameplay.board().cellAt(column, row)->opened; }
  int money() {
    const VCProperty* value = player->statistics.find("money");
    return value ? value->i : 0;
  }

  gcTutorialManager sequencer;
  gcPlayer* player = nullptr;
};

}  // namespace tutorial_test
