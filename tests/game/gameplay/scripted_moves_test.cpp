#include "game/gameplay/scripted_moves.h"

#include <gtest/gtest.h>

#include "board_fixture.h"

namespace {

using gameplay_test::BoardFixture;

std::vector<gcCellPos> selected(const BoardFixture& f) {
  std::vector<gcCellPos> out;
  for (const gcElement* cell : f.board.cells(gcProcess::LIST_SELECTED)) out.push_back(cell->position());
  return out;
}

int completions = 0;
int countCompletion(std::intptr_t) { return ++completions; }

TEST(ScriptedMoves, FillSnapsToTheRowStepsEveryThirdAndAppliesAfterTheEnd) {
  BoardFixture f;
  ASSERT_TRUE(f.load({"#####", "#####"}));
  auto* fill = new gcBot_ElementsFill({0, 0}, {3, 1}, 3.0f, 0.0f, &f.board, GEElement::FILLED);
  EXPECT_EQ(fill->end(), (gcCellPos{3, 0})) << "the end moves onto the row";
  EXPECT_FLOAT_EQ(fill->stepTime(), 1.0f) << "three cells between start and end";
  f.board.effects().add(fill);

  // Frames of 0.5 s: the start, then a step every second frame.
  f.run(1, 0.5f);
  EXPECT_EQ(selected(f), (std::vector<gcCellPos>{{0, 0}}));
  f.run(1, 0.5f);
  EXPECT_EQ(selected(f).size(), 1u) << "half a step time: nothing";
  const std::vector<std::vector<gcCellPos>> steps = {
      {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}};
  for (const auto& expected : steps) {
    f.run(2, 0.5f);
    EXPECT_EQ(selected(f), expected);
    EXPECT_EQ(f.board.history().count(), 0);
  }
  EXPECT_FALSE(f.cell(0, 1)->opened);
  // One step after reaching the end the selection is applied as a move.
  f.run(2, 0.5f);
  EXPECT_EQ(f.board.history().count(), 1);
  EXPECT_TRUE(f.board.effects().empty());
  f.run(3, 0.5f);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(f.cell(x, 0)->opened, x <= 3) << x;
  EXPECT_FALSE(f.cell(3, 1)->opened);
}

TEST(ScriptedMoves, AFillOnOneCellAppliesAfterTheWholeTime) {
  BoardFixture f;
  ASSERT_TRUE(f.load({"###"}));
  auto* fill = new gcBot_ElementsFill({1, 0}, {1, 0}, 2.0f, 1.0f, &f.board, GEElement::CROSSED);
  EXPECT_FLOAT_EQ(fill->stepTime(), 2.0f);
  f.board.effects().add(fill);
  f.run(1, 0.5f);  // half the delay
  EXPECT_TRUE(selected(f).empty());
  f.run(4, 0.5f);  // the start, then 1.5 s
  EXPECT_EQ(selected(f), (std::vector<gcCellPos>{{1, 0}}));
  EXPECT_EQ(f.board.history().count(), 0);
  f.run(1, 0.5f);  // 2 s after the start
  EXPECT_EQ(f.board.history().count(), 1);
  EXPECT_EQ(f.board.mark(), GEElement::CROSSED);
}

TEST(ScriptedMoves, ASelectionStaysAndAForcedFinishRunsOnce) {
  BoardFixture f;
  ASSERT_TRUE(f.load({"####", "####", "####"}));
  completions = 0;
  auto* selection = new gcBot_ElementsSelection({0, 0}, {1, 2}, 1.0f, 0.0f, &f.board, GEElement::FILLED);
  selection->setCompletion(&countCompletion, 0);
  EXPECT_EQ(selection->end(), (gcCellPos{0, 2})) << "the larger difference is down the column";
  f.board.effects().add(selection);
  f.run(1, 0.1f);
  // Cut short: the selection jumps to the end and stays; a second finish changes nothing.
  f.board.effects().broadcast(VEL::VC_BASE::MSG_FINISH, 0, 0, 0, 0, 0);
  f.board.effects().broadcast(VEL::VC_BASE::MSG_FINISH, 0, 0, 0, 0, 0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(selected(f), (std::vector<gcCellPos>{{0, 0}, {0, 1}, {0, 2}}));
  f.run(1, 0.1f);
  EXPECT_TRUE(f.board.effects().empty());
  EXPECT_TRUE(f.board.isSelectionActive());
  EXPECT_EQ(f.board.history().count(), 0);

  // A blocked cell does not stop a scripted move.
  f.board.setAllBlocked(true, "");
  f.board.resetSelection(true);
  f.board.effects().add(new gcBot_ElementsFill({3, 0}, {3, 1}, 0.2f, 0.0f, &f.board, GEElement::FILLED));
  f.run(6, 0.1f);
  EXPECT_EQ(f.board.history().count(), 1);
}

}  // namespace
