// A small level played the way a player plays it: the engine runs with a real window on a private
// X server, xdotool drags across the cells with the left and the right button, and the level must
// open the cells in order, mark the finished clues, count the wrong marks and end won. Runs only
// under tests/support/run_with_xvfb.sh (the test game_gameplay_xvfb_play sets NONOGRAM_XVFB_TEST).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/app_frame.h"
#include "engine/platform/image_decoder.h"
#include "engine/render/render_modules.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"
#include "level_fixture.h"

namespace {

namespace fs = std::filesystem;

// Filled: row 0, column 4, and (2, 2) and (2, 4).
const gameplay_test::Picture kPicture = {"#####", "....#", "..#.#", "....#", "..#.#"};

// Cell centres of the level file below: origin (293, 265), cells of 64 pixels.
int cellX(int column) { return 325 + 64 * column; }
int cellY(int row) { return 297 + 64 * row; }

std::string levelFile() {
  std::string xml =
      "<level><settings elSize=\"64 64\" grid=\"5 5\" block=\"5 5\" shiftBlock=\"-4 -4\" position=\"453 "
      "425\" "
      "bonuses=\"0\"><block><FILE>block.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT><SIZE>328 328</SIZE></block>"
      "<selection_yes><FILE>selection_yes.png</FILE><HOT_SPOT>HS_MID</HOT_SPOT><SIZE>64 "
      "64</SIZE></selection_yes>"
      "<selection_no><FILE>selection_no.png</FILE><HOT_SPOT>HS_MID</HOT_SPOT><SIZE>64 "
      "64</SIZE></selection_no>"
      "</settings><gElements>";
  for (const std::string& row : kPicture)
    for (char c : row) xml += c == '#' ? "<c type=\"100\"/>" : "<c type=\"101\"/>";
  return xml + "</gElements></level>";
}

// What the level reported, in order.
class OpenLog : public VEL::gListener {
 public:
  explicit OpenLog(VCEventDispatcher& dispatcher) : mDispatcher(dispatcher) {
    listen<&OpenLog::right>(dispatcher, gcGameEvent::CELL_OPENED_RIGHT, this);
    listen<&OpenLog::wrong>(dispatcher, gcGameEvent::CELL_OPENED_WRONG, this);
  }
  ~OpenLog() { mDispatcher.removeListener(this); }
  std::vector<std::string> opened;

 private:
  void right(gcElement* cell) { opened.push_back(at(cell)); }
  void wrong(gcElement* cell) { opened.push_back(at(cell) + " wrong"); }
  static std::string at(const gcElement* cell) {
    return std::to_string(cell->column) + "," + std::to_string(cell->row);
  }
  VCEventDispatcher& mDispatcher;
};

// The game's part of the frame, as the game object will play it.
struct Game {
  VCEventDispatcher dispatcher;
  gameplay_test::FakeHost host;
  std::unique_ptr<gcGameplay> level;
  std::unique_ptr<OpenLog> log;
  std::atomic<bool> driverDone{false};
  int framesAfterDriver = 0;
  std::chrono::steady_clock::time_point deadline;
  bool loaded = false;
};
Game* gGame = nullptr;

int gameInit(std::intptr_t) {
  Game& game = *gGame;
  gAppSettings->updateCap = 60;
  gAppSettings->drawCap = 60;
  openRepository("");
  openRepository("data/share/gameplay");
  openRepository("data/share/main/other");
  openRepository("play");
  game.host.items["error"] = 3;
  game.host.background = "data/share/gameplay level_background.png";
  game.level = std::make_unique<gcGameplay>(game.dispatcher, &game.host);
  game.log = std::make_unique<OpenLog>(game.dispatcher);
  // The shipped gameplay settings name the level scene's descriptions.
  pugi::xml_document* names = getXmlResource("data/share/main/other gameplay.xml");
  if (!names) return -1;
  VCPropertyMap gameplaySettings;
  gameplaySettings.loadXml(names->first_child());
  releaseResource(names);
  game.level->loadSettings(gameplaySettings);
  game.level->loadEffects(gameplaySettings);
  game.loaded = game.level->loadLevel("play level01.xml");
  game.level->activateResources();
  return game.loaded ? 1 : -1;
}

int gameDraw(std::intptr_t) {
  Game& game = *gGame;
  game.level->update();
  game.level->draw();
  game.dispatcher.dispatchQueued();
  // A few frames after the last drag the opens and the end have all happened.
  if ((game.driverDone && ++game.framesAfterDriver > 60) || std::chrono::steady_clock::now() > game.deadline)
    gAppSettings->running = false;
  return 0;
}

int pointerDown(std::intptr_t button) { return gGame->level->onPointerDown(static_cast<int>(button)); }
int pointerUp(std::intptr_t button) {
  gGame->level->onPointerUp(static_cast<int>(button));
  return 0;
}
int pointerMove(std::intptr_t) { return gGame->level->onPointerMove(); }
int closeRequested(std::intptr_t) {
  gAppSettings->running = false;
  return 1;
}

// xdotool commands for a drag from one cell to another through the cells between, with the X
// button (1 left, 3 right).
std::string drag(int xButton, int c0, int r0, int c1, int r1) {
  std::string script = "mousemove --window $wid " + std::to_string(cellX(c0)) + " " +
                       std::to_string(cellY(r0)) + " sleep 0.15 mousedown " + std::to_string(xButton) +
                       " sleep 0.1";
  const int steps = std::max(std::abs(c1 - c0), std::abs(r1 - r0));
  for (int k = 1; k <= steps; ++k) {
    const int c = c0 + (c1 - c0) * k / steps;
    const int r = r0 + (r1 - r0) * k / steps;
    script += " mousemove --window $wid " + std::to_string(cellX(c)) + " " + std::to_string(cellY(r)) +
              " sleep 0.08";
  }
  return script + " mouseup " + std::to_string(xButton) + " sleep 0.6";
}

class XvfbPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("NONOGRAM_XVFB_TEST")) GTEST_SKIP() << "needs the private X server of run_with_xvfb.sh";
    previous_ = fs::current_path();
    char pattern[] = "/tmp/nonogram_play_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    start_ = pattern;
    // The shipped gameplay art, and the level in a folder of its own.
    fs::create_directories(start_ / "Resources");
    fs::create_directory_symlink(fs::path(NONOGRAM_SOURCE_DIR) / "Resources" / "data",
                                 start_ / "Resources" / "data");
    gameplay_test::writeText(start_ / "Resources" / "play" / "level01.xml", levelFile());
    fs::current_path(start_);
    clearAppPaths();
  }
  void TearDown() override {
    if (previous_.empty()) return;
    clearAppPaths();
    fs::current_path(previous_);
    std::error_code error;
    fs::remove_all(start_, error);
  }

  fs::path previous_;
  fs::path start_;
};

TEST_F(XvfbPlay, DragsOpenCellsMarkCluesCountErrorsAndWin) {
  Game game;
  gGame = &game;
  const std::string title = "xvfb play " + std::to_string(getpid());
  const fs::path shot = start_ / "shot.png";
  VS_CALLBACK init, draw, down, up, move, close;
  init.function = &gameInit;
  draw.function = &gameDraw;
  down.function = &pointerDown;
  up.function = &pointerUp;
  move.function = &pointerMove;
  close.function = &closeRequested;
  gAppSettings = appInitGlobals();
  gAppEvents[AppEvent::INIT] = &init;
  gAppEvents[AppEvent::DRAW] = &draw;
  gAppEvents[AppEvent::KEY_DOWN] = &down;
  gAppEvents[AppEvent::KEY_UP] = &up;
  gAppEvents[AppEvent::MOUSE_MOVE] = &move;
  VS_CALLBACK* frameClose = gAppEvents[AppEvent::CLOSE];
  gAppEvents[AppEvent::CLOSE] = &close;
  installWindowAndRendererModules();
  installResourceManagerModule();
  ASSERT_GE(appInit(title), 0);
  ASSERT_TRUE(game.loaded);

  // Fill row 0 with the left button; cross column 2 below it with the right, where two cells are
  // filled; then fill column 4 below row 0, the last filled cells.
  const std::string moves = "xdotool " + drag(1, 0, 0, 4, 0) + " " + drag(3, 2, 1, 2, 4) + " " +
                            drag(1, 4, 1, 4, 4) + " sleep 1.5 && import -window \"$wid\" '" + shot.string() +
                            "'";
  const std::string script = "wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^" + title +
                             "$' | head -n 1) && [ -n \"$wid\" ] && " + moves;
  int status = -1;
  std::thread driver([&] {
    status = std::system(("sh -c '" +
                          [&] {
                            std::string quoted;
                            for (char c : script)
                              quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
                            return quoted;
                          }() +
                          "'")
                             .c_str());
    game.driverDone = true;
  });
  game.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  appRun();
  driver.join();
  EXPECT_EQ(status, 0);

  const std::vector<std::string> expected = {"0,0", "1,0",       "2,0", "3,0", "4,0", "2,1", "2,2 wrong",
                                             "2,3", "2,4 wrong", "4,1", "4,2", "4,3", "4,4"};
  EXPECT_EQ(game.log->opened, expected);
  gcProcess& board = game.level->board();
  const gcNumbers& clues = board.numbers();
  EXPECT_TRUE(clues.rows()[0][0]->done) << "row 0's 5";
  for (const auto& clue : clues.columns()[2])
    EXPECT_TRUE(clue->done) << "column 2 has every filled cell open";
  EXPECT_TRUE(clues.columns()[4][0]->done);
  EXPECT_EQ(game.level->result().errors, 2);
  EXPECT_TRUE(game.level->isEnding());
  EXPECT_TRUE(game.host.called("storeLevelWin 1"));

  // As the player sees it: a filled cell shows its mark, an empty cell never touched does not.
  VS_IMAGE image;
  ASSERT_TRUE(decodeImageFile(shot.string(), image));
  // The summed channel difference between two screen points.
  const auto difference = [&](int x0, int y0, int x1, int y1) {
    int sum = 0;
    for (int channel = 0; channel < 3; ++channel)
      sum += std::abs(image.rgba[(static_cast<std::size_t>(y0) * image.width + x0) * 4 + channel] -
                      image.rgba[(static_cast<std::size_t>(y1) * image.width + x1) * 4 + channel]);
    return sum;
  };
  ASSERT_GE(image.width, 1024);
  ASSERT_GE(image.height, 768);
  EXPECT_GT(difference(cellX(0), cellY(0), cellX(0), cellY(2)), 60) << "the fill mark of (0, 0)";
  EXPECT_GT(difference(cellX(2), cellY(1), cellX(0), cellY(2)), 60) << "the cross mark of (2, 1)";
  EXPECT_LT(difference(cellX(1), cellY(3), cellX(0), cellY(2)), 20) << "two cells nobody touched look alike";

  game.level->deactivateResources();
  game.log.reset();
  game.level.reset();
  appShutdown();
  gAppEvents[AppEvent::INIT] = gAppEvents[AppEvent::DRAW] = nullptr;
  gAppEvents[AppEvent::KEY_DOWN] = gAppEvents[AppEvent::KEY_UP] = gAppEvents[AppEvent::MOUSE_MOVE] = nullptr;
  gAppEvents[AppEvent::CLOSE] = frameClose;
  gGame = nullptr;
}

}  // namespace
