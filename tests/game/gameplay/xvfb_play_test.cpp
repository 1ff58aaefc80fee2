// A small level played the way a player plays it: the engine runs with a real window on a private
// X server, xdotool drags across the cells with the left and the right button, and the level must
// open the cells in order, mark the finished clues, count the wrong marks and end won. Runs only
// under tests/support/run_with_xvfb.sh (the test game_gameplay_xvfb_play sets NONOGRAM_XVFB_TEST).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/resource_manager.h"
#include "xvfb_session.h"

namespace gameplay_test {
namespace {

namespace fs = std::filesystem;

int cellX(int column) { return smallLevelCellX(column); }
int cellY(int row) { return smallLevelCellY(row); }

// What the level reported, in order.
class OpenLog : public VEL::gListener {
 public:
  explicit OpenLog(VCEventDispatcher& dispatcher) {
    listen<&OpenLog::right>(dispatcher, gcGameEvent::CELL_OPENED_RIGHT, this);
    listen<&OpenLog::wrong>(dispatcher, gcGameEvent::CELL_OPENED_WRONG, this);
  }
  std::vector<std::string> opened;

 private:
  void right(gcElement* cell) { opened.push_back(at(cell)); }
  void wrong(gcElement* cell) { opened.push_back(at(cell) + " wrong"); }
  static std::string at(const gcElement* cell) {
    return std::to_string(cell->column) + "," + std::to_string(cell->row);
  }
};

// The cell centres of the level file above.
ScreenPoint cellCentre(int column, int row) { return {cellX(column), cellY(row)}; }

std::string drag(int xButton, int c0, int r0, int c1, int r1) {
  return dragCommands(&cellCentre, xButton, c0, r0, c1, r1);
}

TEST_F(XvfbPlay, DragsOpenCellsMarkCluesCountErrorsAndWin) {
  // The shipped gameplay art, and the level in a folder of its own.
  linkResource("data");
  writeText(start_ / "Resources" / "play" / "level01.xml", smallLevelFile(""));
  XvfbGame game;
  std::unique_ptr<OpenLog> log;
  game.setUp = [&log](XvfbGame& game) {
    openRepository("");
    openRepository("data/share/gameplay");
    openRepository("data/share/main/other");
    openRepository("play");
    game.host.items["error"] = 3;
    game.host.background = "data/share/gameplay level_background.png";
    game.level = std::make_unique<gcGameplay>(game.dispatcher, &game.host);
    log = std::make_unique<OpenLog>(game.dispatcher);
    // The shipped gameplay settings name the level scene's descriptions.
    if (!loadGameplaySettings(*game.level)) return false;
    const bool loaded = game.level->loadLevel("play level01.xml");
    game.level->activateResources();
    return loaded;
  };
  XvfbSession session(game, "xvfb play " + std::to_string(getpid()));
  const fs::path shot = start_ / "shot.png";
  ASSERT_GE(session.start(), 0);
  ASSERT_TRUE(game.loaded);

  // Fill row 0 with the left button; cross column 2 below it with the right, where two cells are
  // filled; then fill column 4 below row 0, the last filled cells.
  const std::string moves = "xdotool " + drag(1, 0, 0, 4, 0) + " " + drag(3, 2, 1, 2, 4) + " " +
                            drag(1, 4, 1, 4, 4) + " sleep 1.5 && " + screenshotCommand(shot);
  EXPECT_EQ(session.play(moves, std::chrono::seconds(40)), 0);

  const std::vector<std::string> expected = {"0,0", "1,0",       "2,0", "3,0", "4,0", "2,1", "2,2 wrong",
                                             "2,3", "2,4 wrong", "4,1", "4,2", "4,3", "4,4"};
  EXPECT_EQ(log->opened, expected);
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
  Screenshot image;
  ASSERT_TRUE(image.load(shot));
  ASSERT_TRUE(image.covers(1024, 768));
  EXPECT_GT(image.difference(cellCentre(0, 0), cellCentre(0, 2)), 60) << "the fill mark of (0, 0)";
  EXPECT_GT(image.difference(cellCentre(2, 1), cellCentre(0, 2)), 60) << "the cross mark of (2, 1)";
  EXPECT_LT(image.difference(cellCentre(1, 3), cellCentre(0, 2)), 20)
      << "two cells nobody touched look alike";

  session.stop();
  log.reset();
}

}  // namespace
}  // namespace gameplay_test
