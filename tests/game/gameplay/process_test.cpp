#include "game/gameplay/process.h"

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "game/gameplay/board_bots.h"

namespace {

using gameplay_test::BoardFixture;
using gameplay_test::EventLog;

std::vector<gcCellPos> positions(const std::vector<gcElement*>& cells) {
  std::vector<gcCellPos> out;
  for (const gcElement* cell : cells) out.push_back(cell->position());
  return out;
}

TEST(Board, CellsAreLaidOutWithTheGapBetweenBlocks) {
  BoardFixture f;
  ASSERT_TRUE(f.load(gameplay_test::Picture(10, "#.........")));
  // Origin (198, 98), cells of 40, 4 more pixels at every block boundary.
  struct Case {
    int column, row;
    float x, y;
  } cases[] = {{0, 0, 218, 118}, {4, 0, 378, 118}, {5, 0, 422, 118}, {9, 9, 582, 482}, {0, 5, 218, 322}};
  for (const Case& c : cases) {
    const gcElement* cell = f.cell(c.column, c.row);
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(cell->transform.position.x, c.x) << c.column << "," << c.row;
    EXPECT_FLOAT_EQ(cell->transform.position.y, c.y) << c.column << "," << c.row;
    EXPECT_FLOAT_EQ(cell->boundsLeft, c.x - 20.0f);
    EXPECT_EQ(cell->width, 40);
  }
  EXPECT_EQ(f.board.cells(gcProcess::LIST_FILLED).size(), 10u);
  EXPECT_EQ(f.board.cellAt(10, 0), nullptr);
  EXPECT_EQ(f.board.cellAtPoint(198.5f, 98.5f), f.cell(0, 0));
  EXPECT_EQ(f.board.cellAtPoint(190.0f, 90.0f), f.cell(0, 0))
      << "less than a cell before the origin truncates to 0";
  EXPECT_EQ(f.board.cellAtPoint(100.0f, 300.0f), nullptr);
}

TEST(Board, ALevelFileIsCheckedBeforeItIsUsed) {
  BoardFixture f;
  ASSERT_TRUE(f.load({"##", ".#"}));
  f.move({0, 0}, {1, 0}, GEElement::FILLED);
  ASSERT_EQ(f.board.history().count(), 1);

  // Five cells for a 2 x 2 grid, then three: refused, and the old board is gone.
  for (const char* elements : {"<gElements><a type='100'/><a/><a/><a/><a/></gElements>",
                               "<gElements><a type='100'/><a/><a/></gElements>"}) {
    pugi::xml_document document;
    document.load_string(elements);
    EXPECT_FALSE(f.board.load(document.first_child())) << elements;
    EXPECT_TRUE(f.board.cells(gcProcess::LIST_ALL).empty());
    EXPECT_TRUE(f.board.cells(gcProcess::LIST_FILLED).empty());
    EXPECT_TRUE(f.board.numbers().rows().empty() || f.board.numbers().rows()[0].empty());
    EXPECT_EQ(f.board.history().count(), 0);
    EXPECT_EQ(f.board.cellAt(0, 0), nullptr);
  }
  EXPECT_FALSE(f.board.load(pugi::xml_node()));
}

TEST(Board, UnloadingDropsTheMovesOfTheLevel) {
  BoardFixture f;
  ASSERT_TRUE(f.load({"##"}));
  f.move({0, 0}, {1, 0}, GEElement::FILLED);
  f.run(2);
  ASSERT_EQ(f.board.history().count(), 1);
  // The next level's load starts with an empty history: the undo finds nothing to take back.
  ASSERT_TRUE(f.load({"#."}));
  EXPECT_EQ(f.board.history().count(), 0);
  EventLog log(f.dispatcher);
  f.board.undo();
  EXPECT_TRUE(log.entries.empty());
}

TEST(Board, ADragSnapsToTheRowOrColumnOfTheLargerMovement) {
  struct Case {
    gcCellPos target;
    std::vector<gcCellPos> run;
  } cases[] = {
      {{5, 4}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}}, {{3, 6}, {{2, 3}, {2, 4}, {2, 5}, {2, 6}}},
      {{4, 5}, {{2, 3}, {3, 3}, {4, 3}}},  // a tie counts as the row
      {{0, 1}, {{2, 3}, {1, 3}, {0, 3}}},         {{2, 3}, {{2, 3}}},
  };
  for (const Case& c : cases) {
    BoardFixture f;
    ASSERT_TRUE(f.load(gameplay_test::Picture(8, "........")));
    ASSERT_TRUE(f.board.startSelectionAt(2, 3, GEElement::FILLED, false));
    f.board.updateSelection(GEElement::FILLED, 6, 6, false);
    f.board.updateSelection(GEElement::FILLED, c.target.x, c.target.y, false);
    EXPECT_EQ(positions(f.board.cells(gcProcess::LIST_SELECTED)), c.run) << c.target.x << "," << c.target.y;
  }
}

TEST(Board, BlockedCellsStartNothingAndStopTheTargetButNotTheRun) {
  BoardFixture f;
  ASSERT_TRUE(f.load({"#####"}));
  f.cell(2, 0)->blocked = true;
  f.cell(4, 0)->blocked = true;
  EXPECT_FALSE(f.board.startSelectionAt(2, 0, GEElement::FILLED, false));
  ASSERT_TRUE(f.board.startSelectionAt(0, 0, GEElement::FILLED, false));
  EXPECT_TRUE(f.board.updateSelection(GEElement::FILLED, 3, 0, false));
  EXPECT_FALSE(f.board.updateSelection(GEElement::FILLED, 4, 0, false));
  EXPECT_EQ(f.board.cells(gcProcess::LIST_SELECTED).size(), 4u) << "the run passes over the blocked cell";
  // A non-silent reset whose first cell is blocked is refused; a silent one always empties.
  f.cell(0, 0)->blocked = true;
  EXPECT_FALSE(f.board.resetSelection(false));
  EXPECT_TRUE(f.board.isSelectionActive());
  EXPECT_FALSE(f.board.applySelection(GEElement::FILLED, false));
  EXPECT_TRUE(f.board.resetSelection(true));
  EXPECT_FALSE(f.board.isSelectionActive());
  EXPECT_TRUE(f.board.cells(gcProcess::LIST_SELECTED).empty());
  // The level-loaded event unblocks every cell.
  f.dispatcher.fire(gcGameEvent::LEVEL_LOADED);
  for (gcElement* cell : f.board.cells(gcProcess::LIST_ALL)) EXPECT_FALSE(cell->blocked);
}

TEST(Board, ProgressCountsOpenedFilledCellsAndUndoTakesThemBack) {
  BoardFixture f;
  ASSERT_TRUE(f.load({"##..", "##.."}));
  f.move({0, 0}, {3, 0}, GEElement::CROSSED);
  f.run(2);
  EXPECT_FLOAT_EQ(f.board.progress(), 0.5f) << "a filled cell counts however it was marked";
  f.board.openCell(0, 1);
  f.run(2);
  EXPECT_FLOAT_EQ(f.board.progress(), 0.75f);
  f.board.undo();
  EXPECT_FLOAT_EQ(f.board.progress(), 0.5f);
  EXPECT_EQ(positions(f.board.cells(gcProcess::LIST_FILLED_OPENED)),
            (std::vector<gcCellPos>{{0, 0}, {1, 0}}));

  BoardFixture empty;
  ASSERT_TRUE(empty.load({"..", ".."}));
  empty.move({0, 0}, {1, 0}, GEElement::CROSSED);
  empty.run(2);
  EXPECT_LT(empty.board.progress(), 1.0f) << "no filled cells: never solved by progress";
}

TEST(Board, AHintSkipsOpenedBlockedAndOpeningCells) {
  BoardFixture f;
  ASSERT_TRUE(f.load({"####"}, 1.0f));
  f.cell(0, 0)->opened = true;
  f.cell(1, 0)->blocked = true;
  f.board.openCell(2, 0);  // pending until the next update
  static std::uint32_t state = 0;
  f.board.nextRandom = [] { return state += 7; };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f.board.findHintCell(), f.cell(3, 0));
  f.cell(3, 0)->opened = true;
  EXPECT_EQ(f.board.findHintCell(), nullptr);
}

TEST(Board, BonusCellsAreAtMostTheFilledCells) {
  BoardFixture f;
  ASSERT_TRUE(f.load({"#.#", "..."}, 0.0f, "bonuses=\"5\""));
  for (gcElement* cell : f.board.cells(gcProcess::LIST_ALL)) EXPECT_EQ(cell->bonus, cell->isFilled());
  BoardFixture one;
  ASSERT_TRUE(one.load({"###"}, 0.0f, "bonuses=\"1\""));
  int bonuses = 0;
  for (gcElement* cell : one.board.cells(gcProcess::LIST_ALL)) bonuses += cell->bonus;
  EXPECT_EQ(bonuses, 1);
}

// Undoes the move from inside the delivery of its own events, as a tutorial listener may.
class UndoingListener : public VEL::gListener {
 public:
  UndoingListener(VCEventDispatcher& dispatcher, gcProcess& board) : mBoard(board) {
    listen<&UndoingListener::onDone>(dispatcher, gcGameEvent::COMMAND_DONE_WRONG, this);
    listen<&UndoingListener::onUndone>(dispatcher, gcGameEvent::COMMAND_UNDONE, this);
  }
  void onDone(const std::vector<gcElement*>* cells) {
    ++done;
    mBoard.undo();
    EXPECT_EQ(undone, 0) << "the undo waits for the end of the delivery";
    EXPECT_EQ(cells->size(), 2u);
  }
  void onUndone(const std::vector<gcElement*>*) {
    ++undone;
    mBoard.undo();  // a second request inside the undo's own delivery
  }
  int done = 0;
  int undone = 0;

 private:
  gcProcess& mBoard;
};

TEST(Board, AnUndoRequestedWhileAMoveIsReportedWaitsForTheDelivery) {
  BoardFixture f;
  ASSERT_TRUE(f.load({"#.#"}));
  f.move({0, 0}, {0, 0}, GEElement::FILLED);
  f.run(2);
  UndoingListener listener(f.dispatcher, f.board);
  f.move({1, 0}, {2, 0}, GEElement::FILLED);
  f.run(2);
  EXPECT_EQ(listener.done, 1);
  // The wrong move, then (asked for inside that undo) the first move.
  EXPECT_EQ(listener.undone, 2);
  EXPECT_EQ(f.board.history().count(), 0);
  for (gcElement* cell : f.board.cells(gcProcess::LIST_ALL)) EXPECT_FALSE(cell->opened);
  EXPECT_TRUE(f.board.cells(gcProcess::LIST_FILLED_OPENED).empty());
}

// Records what the board's commands ask of the bots.
class RecordingBots : public gcBoardBots {
 public:
  std::vector<std::string> calls;
  VEL::VC_BASE* createLineEffect(const std::vector<gcElement*>& cells, const std::string& animation, float a,
                                 float b) override {
    return record("line " + describe(cells) + animation + numbers({a, b}));
  }
  VEL::VC_BASE* createRandomEffect(float a, float b, float c, const std::vector<gcElement*>& cells, bool live,
                                   const std::string& animation) override {
    return record("random " + describe(cells) + (live ? "live " : "") + animation + numbers({a, b, c}));
  }
  VEL::VC_BASE* createCellEffect(float a, float b, float c, const std::vector<gcElement*>& cells,
                                 const std::string& animation) override {
    return record("cell " + describe(cells) + animation + numbers({a, b, c}));
  }
  VEL::VC_BASE* createFill(const gcCellPos& from, const gcCellPos& to, float a, float b, gcProcess*,
                           GEElement::Type mark) override {
    return record("fill " + pair(from) + pair(to) + std::to_string(mark) + numbers({a, b}));
  }
  VEL::VC_BASE* createSelection(const gcCellPos& from, const gcCellPos& to, float a, float b, gcProcess*,
                                GEElement::Type mark) override {
    return record("selection " + pair(from) + pair(to) + std::to_string(mark) + numbers({a, b}));
  }

 private:
  class Idle : public VEL::VC_BASE {
    int handleMessage(int, float, float, float, std::intptr_t) override { return 0; }
  };
  VEL::VC_BASE* record(const std::string& call) {
    calls.push_back(call);
    return new Idle;
  }
  static std::string pair(const gcCellPos& at) {
    return std::to_string(at.x) + "," + std::to_string(at.y) + " ";
  }
  static std::string describe(const std::vector<gcElement*>& cells) {
    std::string text;
    for (const gcElement* cell : cells) text += pair(cell->position());
    return text;
  }
  static std::string numbers(std::initializer_list<float> values) {
    std::string text;
    for (float value : values) text += " " + std::to_string(static_cast<int>(value * 10.0f));
    return text;
  }
};

TEST(Board, CommandsParseTheirArguments) {
  BoardFixture f;
  ASSERT_TRUE(f.load({"#..", ".#.", "..#"}));
  RecordingBots bots;
  f.board.bots = &bots;
  const struct {
    const char* command;
    const char* call;
  } cases[] = {
      {"effect_start::random::cell::1 1|2 2|7 7::0.5::0.1::3::shine", "random 1,1 2,2 shine 5 1 30"},
      {"effect_start::line::filled::2::0.5::end_level", "line 0,0 1,1 2,2 end_level 20 5"},
      {"effect_start::cell::selected::1::0::0::pop", "cell pop 10 0 0"},
      {"effect_start::odd::odd::x", "random 0,0 1,0 2,0 0,1 1,1 2,1 0,2 1,2 2,2 live  0 0 0"},
      {"fill::0 0::3 1::1.5::0.5::cross", "fill 0,0 3,1 101 15 5"},
      {"selection::0 0::0 2::1::0", "selection 0,0 0,2 100 10 0"},
      {"block::0 0|1 0::true::lock", "cell 0,0 1,0 lock 10 0 0"},
  };
  for (const auto& c : cases) {
    bots.calls.clear();
    f.board.executeCommand(splitStringAt(c.command, "::"));
    EXPECT_EQ(bots.calls, std::vector<std::string>{c.call}) << c.command;
  }
  EXPECT_EQ(f.board.effects().size(), 7u);
  EXPECT_TRUE(f.cell(1, 0)->blocked);
  f.board.executeCommand(splitStringAt("effect_end", "::"));
  EXPECT_TRUE(f.board.effects().empty());
  f.board.executeCommand(splitStringAt("is_block::0", "::"));
  EXPECT_FALSE(f.cell(0, 0)->blocked);
  f.board.executeCommand(splitStringAt("make_bonus::2 2", "::"));
  EXPECT_TRUE(f.cell(2, 2)->bonus);
  f.board.executeCommand(splitStringAt("unknown::1", "::"));
}

}  // namespace

namespace {

TEST(Board, TheSelectionCountIsDrawnFromTwoCellsAndOnlyWithItsFont) {
  BoardFixture f;
  ASSERT_TRUE(f.load({"....."}));
  gameplay_test::DigitFonts fonts;
  VCFont& font = fonts.clue();
  font.color = 0xFF000000;
  pugi::xml_document effects;
  effects.load_string("<font_selected fntName=\"clue\" fntColor=\"FF00FF00\" fntHotSpot=\"HS_MID\"/>");
  ASSERT_TRUE(f.settings.countStyle.load(effects.first_child(), &fonts.set));
  ASSERT_TRUE(f.board.startSelectionAt(1, 0, GEElement::FILLED, false));
  f.board.draw();
  EXPECT_EQ(font.quadCount(), 0) << "one cell: no count";
  f.board.updateSelection(GEElement::FILLED, 3, 0, false);
  f.board.draw();
  EXPECT_EQ(font.quadCount(), 1);
  EXPECT_FLOAT_EQ(font.transform.position.x, 440.0f) << "the last count stands on the third cell";
  EXPECT_FLOAT_EQ(font.transform.position.y, 220.0f);
  EXPECT_EQ(font.color, 0xFF000000u) << "the shared font gets its colour back";

  // "font_selected" names a font the set does not hold: the count stays undrawn.
  effects.load_string("<font_selected fntName=\"missing\" fntColor=\"FFFFFFFF\"/>");
  EXPECT_FALSE(f.settings.countStyle.load(effects.first_child(), &fonts.set));
  EXPECT_EQ(f.settings.countStyle.font, nullptr);
  font.transform.position = {};
  f.board.draw();
  EXPECT_FLOAT_EQ(font.transform.position.x, 0.0f);
}

}  // namespace
