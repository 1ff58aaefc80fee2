#include "game/gameplay/numbers.h"

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/platform/data_limits.h"
#include "game/gameplay/numbers_view.h"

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
  const auto at = [](const gcNumber& clue) {
    const VS_POINT3& position = clue.markAnimation.transform->position;
    return std::to_string(static_cast<int>(position.x)) + "," + std::to_string(static_cast<int>(position.y));
  };
  // Corner (194, 94). Left side: the first line at 94 + 20, 4 further down for the block gap;
  // a line's last clue at 194 - 10, each earlier one 24 further out; the next block 4 lower again.
  const gcNumbers& numbers = f.board.numbers();
  EXPECT_EQ(at(*numbers.rows()[0][1]), "184,118");
  EXPECT_EQ(at(*numbers.rows()[0][0]), "160,118");
  EXPECT_EQ(at(*numbers.rows()[1][0]), "184,158");
  EXPECT_EQ(at(*numbers.rows()[5][0]), "184,322");
  // Top side: the columns along x, the clues upward.
  EXPECT_EQ(at(*numbers.columns()[0][1]), "218,84");
  EXPECT_EQ(at(*numbers.columns()[0][0]), "218,60");
  EXPECT_EQ(at(*numbers.columns()[5][0]), "422,84");

  // The texts stand where the marks do; a done clue takes the cross colour, the font's
  // alignment comes back. Without a font nothing is printed.
  gameplay_test::DigitFonts fonts;
  VCFont& font = fonts.clue();
  font.alignment = 0;
  f.board.rowSide().drawTexts();
  EXPECT_EQ(font.quadCount(), 0) << "not bound yet";
  f.board.bindFonts(&fonts.set);
  f.move({0, 5}, {0, 5}, GEElement::FILLED);
  f.run(2);
  f.board.rowSide().drawTexts();
  EXPECT_EQ(font.quadCount(), 1);
  EXPECT_FLOAT_EQ(font.transform.position.x, 184.0f) << "the last text printed is row 5's";
  EXPECT_FLOAT_EQ(font.transform.position.y, 322.0f);
  EXPECT_EQ(font.color, 0x80FFFFFFu) << "row 5 is done";
  EXPECT_EQ(font.alignment, 0);
}

}  // namespace

namespace {

TEST(NumbersView, HugeStepsInTheDescriptionAreHeldToTheScreensScale) {
  const int limit = VE_DATA_LIMITS::kBoardPixels;
  struct Case {
    const char* interval;
    const char* shiftFirst;
    int readInterval;
    float readX, readY;
  };
  const Case cases[] = {
      {"24", "10 20", 24, 10.0f, 20.0f},
      {"2147483647", "3e9 -3e9", limit, static_cast<float>(limit), -static_cast<float>(limit)},
      {"-2147483648", "nan inf", -limit, 0.0f, 0.0f},  // words are no numbers: they read as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    const std::string xml =
        std::string("<numbersLeft font='clue' font_color='FF000000' font_cross='FF000000' interval='") +
        c.interval + "' shift_first='" + c.shiftFirst + "'/>";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(xml.c_str()));
    gcNumbersView view(gcNumbersView::ROWS_ON_LEFT);
    ASSERT_TRUE(view.load(document.first_child(), -4, 24, 15, 5));
    EXPECT_EQ(view.interval, c.readInterval);
    EXPECT_FLOAT_EQ(view.shiftFirst.x, c.readX);
    EXPECT_FLOAT_EQ(view.shiftFirst.y, c.readY);
  }
}

}  // namespace
