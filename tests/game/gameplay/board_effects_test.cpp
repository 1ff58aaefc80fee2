#include "game/gameplay/board_effects.h"

#include <gtest/gtest.h>

#include <map>

#include "board_fixture.h"
#include "game/gameplay/board_bot_factory.h"

namespace {

using gameplay_test::BoardFixture;

// A board whose effect commands build real bots over a looping "pulse" of 4 frames at 8 fps.
struct EffectBoard : BoardFixture {
  gcBoardBotFactory factory{&settings};

  bool start(const gameplay_test::Picture& rows) {
    VEL::G_ANIMATION pulse;
    pulse.count = 4;
    pulse.fps = 8.0f;
    pulse.loop = true;
    settings.animations["pulse"] = pulse;
    board.bots = &factory;
    return load(rows);
  }
  void command(const std::string& text) { board.executeCommand(splitStringAt(text, "::")); }
  int playing() const {
    int n = 0;
    for (const gcElement* cell : board.cells(gcProcess::LIST_ALL)) n += cell->effectAnimation.playing ? 1 : 0;
    return n;
  }
};

TEST(BoardEffects, ACellEffectPlaysOnceOrRepeats) {
  EffectBoard f;
  ASSERT_TRUE(f.start({"##.", "..."}));
  f.command("effect_start::cell::filled::1::0::0::pulse");
  f.run(1, 0.1f);
  EXPECT_EQ(f.playing(), 2);
  f.run(4, 0.1f);
  EXPECT_EQ(f.playing(), 2) << "0.4 s of a 0.5 s animation";
  f.run(1, 0.1f);
  EXPECT_EQ(f.playing(), 0) << "stopped after frame count / fps";
  EXPECT_TRUE(f.board.effects().empty());

  // Time 0: again and again, the length plus the pause apart, until the effect ends.
  f.command("effect_start::cell::all::0::0::0.5::pulse");
  f.run(1, 0.1f);
  EXPECT_EQ(f.playing(), 6);
  for (gcElement* cell : f.board.cells(gcProcess::LIST_ALL)) cell->effectAnimation.playing = false;
  f.run(9, 0.1f);
  EXPECT_EQ(f.playing(), 0);
  f.run(1, 0.1f);
  EXPECT_EQ(f.playing(), 6) << "restarted after 1 s";
  EXPECT_EQ(f.board.effects().size(), 1u);
  f.command("effect_end");
  EXPECT_EQ(f.playing(), 0);
  EXPECT_TRUE(f.board.effects().empty());
}

TEST(BoardEffects, TheLineSweepsFromTheUpperLeftAndPlaysEachCellOnce) {
  EffectBoard f;
  ASSERT_TRUE(f.start({"...", "...", "..."}));
  auto line = std::make_unique<gcBot_ElementsEffect_Line>(f.board.cells(gcProcess::LIST_ALL),
                                                          f.settings.findAnimation("pulse"), 1.0f, 0.0f);
  // The anti-diagonal through the first cell, reaching two cells either way.
  const VS_POINT3 first = f.cell(0, 0)->transform.position;
  EXPECT_FLOAT_EQ(line->endA().x, first.x - 80.0f);
  EXPECT_FLOAT_EQ(line->endA().y, first.y + 80.0f);
  EXPECT_FLOAT_EQ(line->endB().x, first.x + 80.0f);
  EXPECT_FLOAT_EQ(line->endB().y, first.y - 80.0f);
  f.board.effects().add(line.release());

  std::map<gcElement*, int> firstPlay;
  for (int frame = 0; frame < 30 && !f.board.effects().empty(); ++frame) {
    f.run(1, 0.05f);
    for (gcElement* cell : f.board.cells(gcProcess::LIST_ALL)) {
      if (!cell->effectAnimation.playing || firstPlay.count(cell)) continue;
      firstPlay[cell] = frame;
    }
  }
  EXPECT_TRUE(f.board.effects().empty()) << "ended with its sweep";
  ASSERT_EQ(firstPlay.size(), 9u) << "every cell of a square grid is crossed";
  for (gcElement* a : f.board.cells(gcProcess::LIST_ALL))
    for (gcElement* b : f.board.cells(gcProcess::LIST_ALL))
      if (a->column + a->row < b->column + b->row) {
        // A cell plays once the line reaches its upper left corner, the next diagonal with it.
        EXPECT_LE(firstPlay[a], firstPlay[b]);
        if (a->column + a->row + 1 < b->column + b->row) {
          EXPECT_LT(firstPlay[a], firstPlay[b]);
        }
      }
  EXPECT_EQ(firstPlay[f.cell(0, 0)], 1) << "the start, then the first tick";
}

TEST(BoardEffects, CrossingIsProper) {
  const VS_VECTOR2 a{0, 0}, b{10, 10};
  EXPECT_TRUE(segmentsCross(a, b, {0, 10}, {10, 0}));
  EXPECT_FALSE(segmentsCross(a, b, {5, 5}, {10, 0})) << "touching is not crossing";
  EXPECT_FALSE(segmentsCross(a, b, {20, 0}, {30, 10}));
}

TEST(BoardEffects, TheRandomEffectEndsWithThePassOrNever) {
  EffectBoard f;
  ASSERT_TRUE(f.start({"##########"}));
  // Ten cells half a second apart: the first pass takes 5 s, past the duration of 2.
  f.command("effect_start::random::all::2::0::0.5::pulse");
  f.run(1, 0.5f);  // the start
  for (int played = 1; played <= 9; ++played) {
    f.run(1, 0.5f);
    EXPECT_EQ(f.playing(), played);
  }
  EXPECT_EQ(f.board.effects().size(), 1u) << "a pass is never cut short";
  f.run(1, 0.5f);
  EXPECT_TRUE(f.board.effects().empty()) << "ended with the first pass";
  EXPECT_EQ(f.playing(), 0) << "and stopped every cell";

  // Duration 0: pass after pass.
  auto* endless = new gcBot_ElementsEffect_Random(0.0f, 0.0f, 0.5f, f.board.cells(gcProcess::LIST_ALL), true,
                                                  f.settings.findAnimation("pulse"));
  EXPECT_TRUE(endless->endless());
  f.board.effects().add(endless);
  f.run(101, 0.5f);
  ASSERT_EQ(f.board.effects().size(), 1u);
  EXPECT_FLOAT_EQ(endless->totalTime(), 50.0f);
  EXPECT_EQ(endless->cellsLeft(), 10u) << "ten passes done, the eleventh begun";
}

TEST(BoardEffects, EffectsOverAnEmptyGroupEndQuietly) {
  EffectBoard f;
  ASSERT_TRUE(f.start({"...", "..."}));
  // Nothing is selected or opened yet.
  f.command("effect_start::line::selected::1::0::pulse");
  f.command("effect_start::random::filled_and_opened::0::0::0.1::pulse");
  f.command("effect_start::random::cell::9 9::0::0::0.1::pulse");
  f.command("effect_start::cell::selected::1::0::0::pulse");
  ASSERT_EQ(f.board.effects().size(), 4u);
  f.run(3, 0.1f);
  EXPECT_EQ(f.board.effects().size(), 1u) << "only the cell effect waits for its length";
  f.run(3, 0.1f);
  EXPECT_TRUE(f.board.effects().empty());

  // A live group that empties while the effect runs.
  ASSERT_TRUE(f.board.startSelectionAt(0, 0, GEElement::FILLED, false));
  ASSERT_TRUE(f.board.updateSelection(GEElement::FILLED, 2, 0, false));
  f.command("effect_start::random::selected::0::0::0.1::pulse");
  f.run(3, 0.1f);
  EXPECT_EQ(f.playing(), 2);
  ASSERT_TRUE(f.board.resetSelection(true));
  f.run(5, 0.1f);
  EXPECT_TRUE(f.board.effects().empty()) << "the pass ran out and nothing was left to refill";
  EXPECT_EQ(f.playing(), 0) << "also the cells that left the selection";

  // An unknown animation starts nothing.
  f.command("effect_start::cell::all::1::0::0::missing");
  EXPECT_TRUE(f.board.effects().empty());
}

}  // namespace
