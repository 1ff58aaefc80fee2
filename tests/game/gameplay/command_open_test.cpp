/*
 * Checks how one cell opens after a delay, and how a reveal move opens several cells in turn,
 * reports them and is undone. The cell tests drive gcElement directly: open() accepts a request
 * with an owner and a callback, and repeated updateOpens() calls run the timer that ends in that
 * callback. The move tests push a gcCommand_Open into the history of a BoardFixture, run frames
 * and compare what an EventLog wrote down. Timing is counted in frames, so the frame length has to
 * be set before the updates that depend on it.
 */
#include "game/gameplay/command_open.h"

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "game/gameplay/element.h"

namespace {

using gameplay_test::BoardFixture;
using gameplay_test::EventLog;

// record() is static because open() takes a plain function, so the owner pointer carries the
// Opened back in. calls shows that the callback ran once, right keeps the last verdict.
struct Opened {
  int calls = 0;
  bool right = false;
  static void record(void* owner, gcElement*, bool right) {
    auto* self = static_cast<Opened*>(owner);
    ++self->calls;
    self->right = right;
  }
};

TEST(Element, OpenIsRefusedOnAnOpenedOrPendingCell) {
  gcElement cell(0, 0, GEElement::FILLED);
  Opened first, second;
  ASSERT_TRUE(cell.open(GEElement::FILLED, &first, &Opened::record, 0.5f));
  EXPECT_TRUE(cell.isPending());
  EXPECT_FALSE(cell.open(GEElement::CROSSED, &second, &Opened::record, 0.0f)) << "pending";
  EXPECT_EQ(cell.owner, &first);
  EXPECT_TRUE(cell.openedRight) << "the refused cross changed nothing";

  // The timer starts in its first update and counts from the second.
  gameplay_test::setFrame(0.25f);
  cell.updateOpens();
  cell.updateOpens();
  // With a delay of 0.5 s the second update has counted 0.25 s and the cell is still closed; the
  // third reaches 0.5 s.
  EXPECT_FALSE(cell.opened);
  cell.updateOpens();
  EXPECT_TRUE(cell.opened);
  EXPECT_FALSE(cell.isPending());
  EXPECT_EQ(first.calls, 1);
  EXPECT_FALSE(cell.open(GEElement::CROSSED, &second, &Opened::record, 0.0f)) << "opened";
  EXPECT_EQ(second.calls, 0);
}

TEST(Element, AFilledCellCrossedReportsWrongAndANoDelayOpenWaitsForTheUpdate) {
  gcElement cell(3, 1, GEElement::FILLED);
  Opened opened;
  ASSERT_TRUE(cell.open(GEElement::CROSSED, &opened, &Opened::record, 0.0f));
  EXPECT_FALSE(cell.opened) << "never during the request";
  gameplay_test::setFrame(0.016f);
  cell.updateOpens();
  cell.updateOpens();
  EXPECT_TRUE(cell.opened) << "at the timer's first tick";
  EXPECT_EQ(opened.calls, 1);
  EXPECT_FALSE(opened.right);
  EXPECT_FALSE(cell.openedRight);
  EXPECT_TRUE(cell.fillMark.playing) << "the true content shows, not the move's mark";
  EXPECT_FALSE(cell.crossMark.playing);

  // The cell still reports opened, so the missing mark is not just a cell that failed to open.
  gcElement odd(0, 0, 7);
  ASSERT_TRUE(odd.open(GEElement::FILLED, &opened, &Opened::record, 0.0f));
  odd.updateOpens();
  odd.updateOpens();
  EXPECT_TRUE(odd.opened);
  EXPECT_FALSE(odd.fillMark.playing || odd.crossMark.playing) << "a type of its own starts no mark";
}

TEST(Element, OnlyTheWordCrossNamesTheCrossMark) {
  EXPECT_EQ(markTypeFromName("cross"), GEElement::CROSSED);
  for (const char* name : {"Cross", "fill", "", "crossed"})
    EXPECT_EQ(markTypeFromName(name), GEElement::FILLED) << name;
}

TEST(RevealCommand, TheKthAcceptedCellOpensAfterKDelaysAndOpenCellsLeaveTheMove) {
  BoardFixture f;
  ASSERT_TRUE(f.load({"#####"}, 0.25f));
  // Opened before the move is built, so the move keeps 4 of the 5 cells and column 2 is the next
  // to open after column 0.
  f.cell(1, 0)->opened = true;
  EventLog log(f.dispatcher);
  auto owned =
      std::make_unique<gcCommand_Open>(f.dispatcher, 0.25f, f.board.cells(gcProcess::LIST_ALL), GEElement::FILLED);
  // The push hands the command over to the history, so the plain pointer is taken first.
  gcCommand_Open* command = owned.get();
  ASSERT_TRUE(f.board.history().push(std::move(owned)));
  EXPECT_EQ(command->cells().size(), 4u);

  // Frames of 0.125 s, so one step delay is two frames.
  std::vector<int> openedAt(5, -1);
  gameplay_test::setFrame(0.125f);
  for (int frame = 1; frame <= 10; ++frame) {
    f.board.update();
    for (int column : {0, 2, 3, 4})
      if (f.cell(column, 0)->opened && openedAt[column] < 0) openedAt[column] = frame;
    EXPECT_EQ(command->canUndo(), openedAt[4] > 0) << frame;
  }
  // Each timer starts in its first update and counts from the second: no delay opens in frame 2,
  // and cell k once k delays (2k frames) have been counted after that start.
  EXPECT_EQ(openedAt[0], 2);
  // Column 2 has k = 1 and opens in frame 1 + 2 = 3, column 3 in frame 1 + 4 = 5 and column 4 in
  // frame 1 + 6 = 7.
  EXPECT_EQ(openedAt[2], 3);
  EXPECT_EQ(openedAt[3], 5);
  EXPECT_EQ(openedAt[4], 7);
  EXPECT_EQ(log.entries,
            (std::vector<std::string>{"right 0,0", "right 2,0", "right 3,0", "right 4,0", "done right 4"}));
}

TEST(RevealCommand, AMoveOverOpenCellsOnlyIsDropped) {
  BoardFixture f;
  ASSERT_TRUE(f.load({"##"}));
  for (gcElement* cell : f.board.cells(gcProcess::LIST_ALL)) cell->opened = true;
  EventLog log(f.dispatcher);
  // A move left with no cell makes push() return false; it gets no history entry and fires
  // nothing, not even a done event.
  EXPECT_FALSE(f.board.history().push(
      std::make_unique<gcCommand_Open>(f.dispatcher, 0.0f, f.board.cells(gcProcess::LIST_ALL), GEElement::FILLED)));
  f.run(3);
  EXPECT_EQ(f.board.history().count(), 0);
  EXPECT_TRUE(log.entries.empty());
}

TEST(RevealCommand, AWrongCellMakesTheMoveWrongAndUndoClosesTheMoveForALaterOne) {
  BoardFixture f;
  ASSERT_TRUE(f.load({"#.#"}));
  EventLog log(f.dispatcher);
  // The middle cell is empty, so filling it is wrong, yet the move goes on to the third cell. The
  // number after "done wrong" counts the cells.
  f.move({0, 0}, {2, 0}, GEElement::FILLED);
  f.run(2);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"right 0,0", "wrong 1,0", "right 2,0", "done wrong 3"}));

  log.entries.clear();
  f.board.undo();
  EXPECT_EQ(log.entries, std::vector<std::string>{"undone 3"});
  EXPECT_EQ(f.board.history().count(), 0);
  for (gcElement* cell : f.board.cells(gcProcess::LIST_ALL)) EXPECT_FALSE(cell->opened);

  log.entries.clear();
  // This cell was opened by the undone move and is accepted again; crossing an empty cell is
  // right.
  f.move({1, 0}, {1, 0}, GEElement::CROSSED);
  f.run(2);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"right 1,0", "done right 1"}));
}

}  // namespace
