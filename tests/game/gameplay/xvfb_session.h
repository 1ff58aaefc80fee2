// The harness of the levels played on a real window under tests/support/run_with_xvfb.sh: a start
// folder of its own, the game's part of the frame, the application slots that drive it, xdotool
// drag scripts run by a driver thread, and the screenshots those scripts take.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/app_frame.h"
#include "engine/platform/image_decoder.h"
#include "level_fixture.h"
#include "tests/support/app_slots.h"

class gcBoardDecoration;
class gcBonusFlights;
class VCFontSet;

namespace gameplay_test {

// A temporary start folder with an empty Resources/, made current for the test. Skips unless the
// test runs on the private X server (the CTest entries set NONOGRAM_XVFB_TEST).
class XvfbPlay : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The entry of the source tree's Resources/ of that name, linked into the start folder's: the
  // engine only reads, and nothing lands in the source tree.
  void linkResource(const std::string& name);

  std::filesystem::path previous_;
  std::filesystem::path start_;
};

// The game's part of the frame, as the game object will play it.
struct XvfbGame {
  VCEventDispatcher dispatcher;
  FakeHost host;
  std::unique_ptr<gcGameplay> level;
  // Start-up's part, from the init slot once the frame is paced: repositories, level, resources.
  // False fails start-up.
  std::function<bool(XvfbGame&)> setUp;
  // What else holds engine resources gives them back here, after the level and before shutdown.
  std::function<void()> release;
  // The level's decoration and bonus flights while a decorated scene runs; owned by the level.
  gcBoardDecoration* decoration = nullptr;
  gcBonusFlights* bonusFlights = nullptr;
  // What the driver waits for: the first frame in which the condition holds creates the file. The
  // scene moves at the frame rate, which a busy machine lowers, so fixed pauses cannot tell.
  struct Moment {
    std::filesystem::path file;
    std::function<bool()> holds;
    bool reached = false;
  };
  std::vector<Moment> moments;
  std::atomic<bool> driverDone{false};
  // The loop ends this many frames after the driver.
  int framesToFinish = 60;
  int framesAfterDriver = 0;
  std::chrono::steady_clock::time_point deadline;
  bool loaded = false;
};

// The shipped gameplay settings: the names of the level scene's descriptions. False when missing.
bool readGameplaySettings(VCPropertyMap& names);
// Reads the shipped gameplay settings' descriptions into the level's settings and effects; false
// when the settings file is missing.
bool loadGameplaySettings(gcGameplay& level);
// The same for a level with the fonts (not owned), the board's decoration (from "ambient") and the
// bonus flights plugged in first, as the game builds its scene. False when the settings file
// or its "ambient" name is missing.
bool loadDecoratedScene(XvfbGame& game, const VCFontSet* fonts);

// The repositories the shipped data is read from: the main one, "data", every folder below
// "data/share" and the pack.
void openShippedRepositories();

// The engine running one game in a window of that title. One session at a time.
class XvfbSession {
 public:
  XvfbSession(XvfbGame& game, std::string title);
  ~XvfbSession();
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;

  // Fills the slots, installs the window, renderer and resource modules (and the sound module when
  // asked) and starts the engine: appInit's result.
  int start(bool withSound = false);
  // Runs the loop while a shell runs the commands with $wid set to the window's id; the loop ends
  // the game's framesToFinish after the shell, or when the time is up. The shell's exit status.
  int play(const std::string& commands, std::chrono::seconds limit);
  // Releases the level and the game's resources, shuts the engine down and gives the slots back.
  void stop();

 private:
  XvfbGame& game_;
  std::string title_;
  bool started_ = false;
  bool withSound_ = false;
  // The slots that drive the game while the session runs.
  std::unique_ptr<test_support::ScopedAppSlots> slots_;
};

// A point of the window, in window pixels (logical pixels in a 1024x768 window).
struct ScreenPoint {
  int x = 0;
  int y = 0;
};
using CellCentre = std::function<ScreenPoint(int column, int row)>;

// The pauses of a drag, in seconds: before the press, after it, after each step and after the
// release.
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
// The shell command that saves the window as it is now.
std::string screenshotCommand(const std::filesystem::path& file);
// The shell command that waits for the file of a moment, failing after the seconds.
std::string waitCommand(const std::filesystem::path& file, int seconds);

// A saved screenshot, read back.
struct Screenshot {
  bool load(const std::filesystem::path& file) { return decodeImageFile(file.string(), image); }
  bool covers(int width, int height) const { return image.width >= width && image.height >= height; }
  // The summed difference of the red, green and blue channels of two points inside the image.
  int difference(ScreenPoint a, ScreenPoint b) const;

  VS_IMAGE image;
};

// The small level both window tests play. Filled: row 0, column 4, and (2, 2) and (2, 4).
extern const Picture kSmallLevelPicture;
// Its cell centres in window pixels: origin (293, 265), cells of 64 pixels.
inline int smallLevelCellX(int column) { return 325 + 64 * column; }
inline int smallLevelCellY(int row) { return 297 + 64 * row; }
// Its level file; the three sprites name their textures with this prefix ("" for plain names).
std::string smallLevelFile(const std::string& texturePrefix);

}  // namespace gameplay_test
