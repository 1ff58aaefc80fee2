// The board's decoration as the player sees it: a real window on a private X server with the
// shipped art, a wrong move made with xdotool, then a drag held over the grid while the window is
// photographed. The error panel shows the mark and the locks, and the highlight bars cross at the
// dragged-to cell. Runs only under tests/support/run_with_xvfb.sh (NONOGRAM_XVFB_TEST).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/render/font_set.h"
#include "engine/resources/resource_manager.h"
#include "game/gameplay/board_decoration.h"
#include "xvfb_game.h"

namespace gameplay_test {
namespace {

namespace fs = std::filesystem;

int cellX(int column) { return smallLevelCellX(column); }
int cellY(int row) { return smallLevelCellY(row); }

// A point of the screenshot from engine coordinates.
ScreenPoint at(float x, float y) { return {static_cast<int>(x), static_cast<int>(y)}; }

std::string moveTo(int column, int row) {
  return " mousemove --window $wid " + std::to_string(cellX(column)) + " " + std::to_string(cellY(row));
}

class XvfbDecoration : public XvfbPlay {};

TEST_F(XvfbDecoration, TheErrorPanelAndTheHighlightShowOnScreen) {
  linkResource("data");
  folder().put("play/level01.xml", smallLevelFile("data/share/gameplay "));
  XvfbGame game;
  game.setUp = [](XvfbGame& game) {
    for (const char* repository :
         {"", "data/share/gameplay", "data/share/font", "data/share/main/other", "play"})
      openRepository(repository);
    game.makeLevel();  // three errors allowed
    // The shipped gameplay settings name the level scene's descriptions.
    if (!loadDecoratedScene(game)) return false;
    const bool loaded = game.level->loadLevel("play level01.xml");
    game.level->activateResources();
    return loaded;
  };
  RealWindowSession session(game, "xvfb decoration");
  const fs::path shot = start_ / "shot.png";
  ASSERT_GE(session.start(), 0);
  ASSERT_TRUE(game.loaded);
  gcProcess& board = game.level->board();
  const fs::path filled = session.moment(start_ / "filled", [&game, &board] {
    return board.cellAt(1, 1)->opened && game.decoration->errorPanel.shownMarks().size() == 1 &&
           game.atRest();
  });
  // The drag held over three cells, the highlight at its end, and the error mark done playing.
  const fs::path held = session.moment(start_ / "held", [&game, &board] {
    return board.cells(gcProcess::LIST_SELECTED).size() == 3 && game.decoration->highlight.visible &&
           game.atRest(true);
  });
  const fs::path crossed = session.moment(start_ / "crossed", [&game] {
    return game.decoration->errorPanel.shownMarks().size() == 2 && game.atRest();
  });

  // A fill on the empty cell (1, 1); then a cross drag from (0, 2) to (2, 2), held while the
  // window is photographed, and let go.
  const std::string moves = "xdotool" + moveTo(1, 1) + " sleep 0.15 mousedown 1 sleep 0.1 mouseup 1 && " +
                            test_support::waitCommand(filled, 20) + " && xdotool" + moveTo(0, 2) +
                            " sleep 0.15 mousedown 3 sleep 0.1" + moveTo(1, 2) + " sleep 0.08" +
                            moveTo(2, 2) + " && " + test_support::photographCommand(held, shot) +
                            " && xdotool mouseup 3 && " + test_support::waitCommand(crossed, 20);
  EXPECT_EQ(session.play(moves, std::chrono::seconds(40), 30), 0);
  // The wrong fill, and the cross that was let go on the filled (2, 2).
  EXPECT_EQ(game.decoration->errorPanel.shownMarks().size(), 2u);

  Screenshot image;
  ASSERT_TRUE(image.load(shot));
  ASSERT_TRUE(image.covers(kLogicalScreenWidth, kLogicalScreenHeight));
  const auto difference = [&](float x0, float y0, float x1, float y1) {
    return image.difference(at(x0, y0), at(x1, y1));
  };
  // The bars lie over the row and the column of the cell dragged to; closed cells elsewhere do not
  // change.
  EXPECT_GT(difference(cellX(4), cellY(2), cellX(4), cellY(3)), 8) << "row 2 is highlighted";
  EXPECT_GT(difference(cellX(2), cellY(4), cellX(3), cellY(4)), 8) << "column 2 is highlighted";
  EXPECT_LT(difference(cellX(4), cellY(3), cellX(3), cellY(4)), 4) << "two plain closed cells";

  // When photographed, slot 0 held the mark, slots 1 and 2 were free and slots 3 to 5 locked (three
  // allowed errors). The mark is sampled beside its white cross, the lock on its body.
  const gcDecorationErrorPanel& panel = game.decoration->errorPanel;
  const VS_VECTOR2 mark = panel.slotPosition(0), free = panel.slotPosition(1),
                   otherFree = panel.slotPosition(2);
  const VS_VECTOR2 lock = panel.slotPosition(4);
  EXPECT_LT(difference(free.x, free.y, otherFree.x, otherFree.y), 8) << "two free slots";
  EXPECT_GT(difference(mark.x + 9.0f, mark.y, free.x + 9.0f, free.y), 60) << "the mark";
  EXPECT_GT(difference(lock.x, lock.y, free.x, free.y), 60) << "the lock";

  session.stop();
}

}  // namespace
}  // namespace gameplay_test
