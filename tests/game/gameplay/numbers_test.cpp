#include "game/gameplay/numbers.h"

#include <gtest/gtest.h>

#include "board_fixture.h"

namespace {

using gameplay_test::BoardFixture;

std::string lengths(const gcNumberLine& clues) {
  std::string text;
  for (const auto& clue : clues) text += (text.empty() ? "" : " ") + std::to_string(clue->length);
  return text;
}

std::string doneFlags(const gcNumberLine& clues) {
  std::string text;
  for (const auto& clue : clues) text += clue->done ? '1' : '0';
  return text;
}

// Opens cells the way a finished move does: flag and event, one by one.
void openCells(BoardFixture& f, const std::vector<gcCellPos>& cells,
               GEElement::Type mark = GEElement::FILLED) {
  for (const gcCellPos& at : cells) {
    f.move(at, at, mark);
    f.run(2);
  }
}

TEST(Numbers, CluesAreTheRunsOfEveryLineAndAnEmptyLineHasOneZero) {
  BoardFixture f;
  ASSERT_TRUE(f.load({"##.#.", ".....", "#####"}));
  const gcNumbers& numbers = f.board.numbers();
  ASSERT_EQ(numbers.rows().size(), 3u);
  ASSERT_EQ(numbers.columns().size(), 5u);
  EXPECT_EQ(lengths(numbers.rows()[0]), "2 1");
  EXPECT_EQ(lengths(numbers.rows()[1]), "0");
  EXPECT_EQ(lengths(numbers.rows()[2]), "5");
  EXPECT_EQ(lengths(numbers.columns()[0]), "1 1");
  EXPECT_EQ(lengths(numbers.columns()[2]), "1");
  const gcNumber& run = *numbers.rows()[0][0];
  EXPECT_EQ(run.start, (gcCellPos{0, 0}));
  EXPECT_EQ(run.end, (gcCellPos{1, 0}));
  const gcNumber& empty = *numbers.rows()[1][0];
  EXPECT_EQ(empty.start, (gcCellPos{0, 1}));
  EXPECT_EQ(empty.end, (gcCellPos{4, 1}));
  EXPECT_TRUE(empty.contains({2, 1}));
  EXPECT_FALSE(empty.contains({2, 0}));
  const gcNumber& column = *numbers.columns()[3][0];
  EXPECT_EQ(column.start, (gcCellPos{3, 0}));
  EXPECT_EQ(column.end, (gcCellPos{3, 0}));
}

TEST(Numbers, TheZeroOfAnEmptyRowIsDoneOnlyWhenTheWholeRowIsOpen) {
  BoardFixture f;
  ASSERT_TRUE(f.load({"...", "#.."}));
  openCells(f, {{0, 0}, {1, 0}}, GEElement::CROSSED);
  EXPECT_EQ(doneFlags(f.board.numbers().rows()[0]), "0");
  openCells(f, {{2, 0}}, GEElement::CROSSED);
  EXPECT_EQ(doneFlags(f.board.numbers().rows()[0]), "1");
}

TEST(Numbers, TheRuleMarksAClueOnlyWhenItsPlaceIsCertain) {
  // Clues 2 1 2 over seven cells.
  BoardFixture f;
  ASSERT_TRUE(f.load({"##.#.##"}));
  const gcNumberLine& row = f.board.numbers().rows()[0];
  openCells(f, {{3, 0}});
  EXPECT_EQ(doneFlags(row), "000") << "the 1 could still lie on either side";
  f.move({5, 0}, {6, 0}, GEElement::FILLED);
  f.run(2);
  EXPECT_EQ(doneFlags(row), "011") << "the last 2 has nothing beyond it, then the 1 has a done neighbour";
  f.move({0, 0}, {1, 0}, GEElement::FILLED);
  f.run(2);
  EXPECT_EQ(doneFlags(row), "111");
}

TEST(Numbers, OnlyAUniqueLongestClueIsMarkedByItsLength) {
  struct Case {
    const char* row;
    gcCellPos from, to;
    const char* done;
  };
  const Case cases[] = {
      {"##..##..##", {4, 0}, {5, 0}, "000"},  // 2 2 2: the middle run could be any of them
      {"#..###..#", {3, 0}, {5, 0}, "010"},   // 1 3 1: only one clue is that long
      {"..###...", {2, 0}, {4, 0}, "1"},      // a single clue
  };
  for (const Case& c : cases) {
    BoardFixture f;
    ASSERT_TRUE(f.load({c.row}));
    f.move(c.from, c.to, GEElement::FILLED);
    f.run(2);
    EXPECT_EQ(doneFlags(f.board.numbers().rows()[0]), c.done) << c.row;
  }
}

TEST(Numbers, UndoUnmarksOnlyTheCluesOfTheUndoneCells) {
  BoardFixture f;
  ASSERT_TRUE(f.load({"##.#.##"}));
  const gcNumberLine& row = f.board.numbers().rows()[0];
  openCells(f, {{3, 0}});
  f.move({5, 0}, {6, 0}, GEElement::FILLED);
  f.run(2);
  ASSERT_EQ(doneFlags(row), "011");
  // The 1 was marked because of the undone cells, but holds none of them: it stays.
  f.board.undo();
  EXPECT_EQ(doneFlags(row), "010");
  const gcNumberLine& column = f.board.numbers().columns()[5];
  EXPECT_EQ(doneFlags(column), "0");
}

}  // namespace

namespace {

TEST(NumbersView, CluesStandOutwardFromTheGridLineByLine) {
  BoardFixture f;
  // Row 0 has clues 1 1 (columns 0 and 2), row 5 the single 1 after the block gap.
  gameplay_test::Picture rows(6, "......");
  rows[0] = "#.#...";
  rows[5] = "#.....";
  ASSERT_TRUE(f.load(rows));
  gameplay_test::RecordingFont font;
  gameplay_test::OneFont fonts(&font);
  f.board.bindFonts(&fonts);
  f.board.rowSide().drawTexts();
  // Corner (194, 94). Left side: the first line at 94 + 20, 4 further down for the block gap;
  // a line's last clue at 194 - 10, each earlier one 24 further out; the next block 4 lower again.
  ASSERT_EQ(font.prints.size(), 7u);
  EXPECT_EQ(font.prints[0], "184,118:1");
  EXPECT_EQ(font.prints[1], "160,118:1");
  EXPECT_EQ(font.prints[2], "184,158:0");
  EXPECT_EQ(font.prints.back(), "184,322:1");
  EXPECT_EQ(font.alignments[0], 4) << "centred on the point";
  EXPECT_EQ(font.colors[0], 0xFFFFCC00u);
  EXPECT_EQ(font.alignment(), 0) << "the font's alignment is restored";
  const VS_POINT3& mark = f.board.numbers().rows()[0][1]->markAnimation.transform->position;
  EXPECT_FLOAT_EQ(mark.x, 184.0f);
  EXPECT_FLOAT_EQ(mark.y, 118.0f);

  // Top side: the columns along x, the clues upward; a done clue takes the cross colour.
  f.move({0, 5}, {0, 5}, GEElement::FILLED);
  f.run(2);
  font.prints.clear();
  font.colors.clear();
  f.board.columnSide().drawTexts();
  EXPECT_EQ(font.prints[0], "218,84:1");
  EXPECT_EQ(font.prints[1], "218,60:1");
  EXPECT_EQ(font.colors[0], 0x80FFFFFFu) << "the last clue of column 0 is done";
  EXPECT_EQ(font.colors[1], 0xFFFFCC00u);
}

}  // namespace
