// The levels played on a real window: the game's part of the frame as a scene of the real-window
// session, the shipped scene's descriptions, xdotool drags and the small level the window tests
// play.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/font_set.h"
#include "level_fixture.h"
#include "tests/support/real_window_session.h"

class gcBoardDecoration;
class gcBonusFlights;

namespace gameplay_test {

using test_support::RealWindowSession;
using test_support::ScreenPoint;
using test_support::Screenshot;

// A fresh start folder with an empty Resources/ (start_), skipped off the private X server.
class XvfbPlay : public test_support::RealWindowTest {
 protected:
  // The entry of the source tree's Resources/ of that name, linked into the start folder's.
  void linkResource(const std::string& name) { folder().linkShipped(name); }
};

// The game's part of the frame, as the game object will play it.
struct XvfbGame : test_support::VIRealWindowScene {
  VCEventDispatcher dispatcher;
  FakeHost host;
  std::unique_ptr<gcGameplay> level;
  // Start-up's part, from the init slot once the frame is paced: repositories, level, resources.
  // False fails start-up.
  std::function<bool(XvfbGame&)> setUp;
  // What else holds engine resources gives them back here, after the level and before shutdown.
  std::function<void()> onRelease;
  // The shipped fonts of a decorated scene; released with the level.
  VCFontSet fonts;
  // The level's decoration and bonus flights while a decorated scene runs; owned by the level.
  gcBoardDecoration* decoration = nullptr;
  gcBonusFlights* bonusFlights = nullptr;
  bool loaded = false;

  // The level, on the shipped level background.
  void makeLevel();

  bool start() override;
  void frame() override;
  void keyDown(int button) override { level->onPointerDown(button); }
  void keyUp(int button) override { level->onPointerUp(button); }
  void pointerMoved() override { level->onPointerMove(); }
  void release() override;

  // Nothing moves: no open pending, no mark or effect playing, no flight, and no selection unless
  // one is held.
  bool atRest(bool selectionHeld = false);
};

// The shipped gameplay settings: the names of the level scene's descriptions. False when missing.
bool readGameplaySettings(VCPropertyMap& names);
// Reads the shipped gameplay settings' descriptions into the level's settings and effects; false
// when the settings file is missing.
bool loadGameplaySettings(gcGameplay& level);
// The same for the game's level with the shipped fonts (into game.fonts), the board's decoration
// (from "ambient") and the bonus flights plugged in first, as the game builds its scene. False
// when the fonts, the settings file or its "ambient" name are missing.
bool loadDecoratedScene(XvfbGame& game);

// The repositories the shipped data is read from: the main one, "data", every folder below
// "data/share" and the pack.
void openShippedRepositories();

using CellCentre = std::function<ScreenPoint(int column, int row)>;

// The pauses of a drag, in seconds: before the press, after it, after each step and after the
// release. They pace the player's hand; what the tests look at waits for a moment instead.
struct DragPace {
  double settle = 0.15;
  double press = 0.1;
  double step = 0.08;
  double release = 0.6;
};

// xdotool commands (after "xdotool") for a drag from one cell to another through the cells
// between, with the X button (1 left, 3 right).
std::string dragCommands(const CellCentre& centre, int xButton, int c0, int r0, int c1, int r1,
                         const DragPace& pace = {});

// The small level both window tests play. Filled: row 0, column 4, and (2, 2) and (2, 4).
extern const Picture kSmallLevelPicture;
// Its cell centres in window pixels: origin (293, 265), cells of 64 pixels.
inline int smallLevelCellX(int column) { return 325 + 64 * column; }
inline int smallLevelCellY(int row) { return 297 + 64 * row; }
// Its level file; the three sprites name their textures with this prefix ("" for plain names).
std::string smallLevelFile(const std::string& texturePrefix);

}  // namespace gameplay_test
