#include "game/gameplay/board_decoration.h"

#include <gtest/gtest.h>

#include "decoration_fixture.h"
#include "game/gameplay/game_events.h"

namespace {

using gameplay_test::ambientXml;
using gameplay_test::DecorationTest;
using gameplay_test::DrawnQuad;

class BoardDecorationTest : public DecorationTest {
 protected:
  // The decoration loaded over a board of that picture and activated.
  bool start(const gameplay_test::Picture& rows, int allowedErrors = 3,
             const std::string& xml = ambientXml()) {
    if (!loadBoard(rows) || !ambient.load_string(xml.c_str())) return false;
    if (!decoration.loadAmbient(board.settings, ambient.first_child())) return false;
    decoration.setAllowedErrors(allowedErrors);
    decoration.activate();
    takeDraws();
    return true;
  }
  // The x of every mark and every lock the error panel draws.
  std::vector<float> marks() { return xs(sized(panelQuads(), 20, 20)); }
  std::vector<float> locks() { return xs(sized(panelQuads(), 18, 18)); }
  std::vector<DrawnQuad> panelQuads() {
    decoration.errorPanel.draw();
    return drawn();
  }
  void wrong(int column) {
    board.dispatcher.fireElement(gcGameEvent::CELL_OPENED_WRONG, board.cell(column, 0));
  }
  void TearDown() override {
    decoration.clearErrors();
    decoration.deactivate();
    DecorationTest::TearDown();
  }
  void updatePanel(int frames, float dt = 0.25f) {
    gameplay_test::setFrame(dt);
    for (int i = 0; i < frames; ++i) decoration.update();
  }

  gcBoardDecoration decoration{board.dispatcher, &fonts, "unused"};
};

TEST_F(BoardDecorationTest, LocksStandOnTheSlotsBeyondTheAllowedErrors) {
  ASSERT_TRUE(start({"#####"}));
  // Slot n at 100 + n x (interval 4 + mark width 20).
  EXPECT_EQ(locks(), (std::vector<float>{196, 172})) << "from the last slot back to slot 3";
  EXPECT_TRUE(marks().empty());
  const std::vector<DrawnQuad> background = sized(panelQuads(), 150, 40);
  ASSERT_EQ(background.size(), 1u);
  EXPECT_FLOAT_EQ(background[0].x, 90.0f);

  // Four wrong cells: three marks, a ping (0.5 s) apart; the fourth adds none.
  for (int column = 0; column < 4; ++column) wrong(column);
  EXPECT_EQ(decoration.errorPanel.markCount(), 3);
  const std::vector<std::vector<float>> shown = {{100}, {100, 124}, {100, 124, 148}};
  updatePanel(2);
  EXPECT_TRUE(marks().empty());
  for (const auto& expected : shown) {
    updatePanel(1);
    EXPECT_EQ(marks(), expected);
    updatePanel(1);
    EXPECT_EQ(marks(), expected) << "the next one waits its ping";
  }
  updatePanel(4);
  EXPECT_EQ(marks().size(), 3u);
  EXPECT_EQ(locks().size(), 2u);

  decoration.clearErrors();
  EXPECT_EQ(decoration.errorPanel.markCount(), 0);
  EXPECT_TRUE(marks().empty());
}

TEST_F(BoardDecorationTest, UndoRemovesThePendingMarkFirst) {
  ASSERT_TRUE(start({"....."}, 5));
  // One wrong move of one cell, shown; then a move of two wrong cells, the second still waiting.
  board.move({0, 0}, {0, 0}, GEElement::FILLED);
  board.run(2);
  updatePanel(3);
  ASSERT_EQ(marks().size(), 1u);
  board.move({1, 0}, {2, 0}, GEElement::FILLED);
  board.run(3);
  ASSERT_EQ(decoration.errorPanel.markCount(), 3);
  updatePanel(3);
  ASSERT_EQ(marks().size(), 2u);
  EXPECT_EQ(decoration.errorPanel.pendingMarks(), 1u);

  board.board.undo();
  EXPECT_EQ(decoration.errorPanel.pendingMarks(), 0u) << "the waiting mark went first";
  EXPECT_EQ(marks(), (std::vector<float>{100})) << "then the newest shown one";
  EXPECT_EQ(decoration.errorPanel.markCount(), 1);
  updatePanel(10);
  EXPECT_EQ(marks().size(), 1u);

  // Right cells of an undone move take no mark away.
  ASSERT_TRUE(start({"##..."}, 5));
  board.move({0, 0}, {1, 0}, GEElement::FILLED);
  board.run(3);
  board.board.undo();
  EXPECT_EQ(marks().size(), 1u);
}

TEST_F(BoardDecorationTest, TheAmbientCommandHidesAndShowsThePanel) {
  ASSERT_TRUE(start({"#####"}));
  wrong(0);
  updatePanel(3);
  const struct {
    const char* command;
    std::size_t quads;
  } cases[] = {{"errors::is_visible::0", 0u},     {"errors::is_visible::1", 4u},
               {"errors::is_visible::false", 0u}, {"errors::is_visible::true", 4u},
               {"other::is_visible::0", 4u},      {"errors::other::0", 4u}};
  for (const auto& c : cases) {
    decoration.command(splitStringAt(c.command, "::"));
    // Background, one mark, two locks.
    EXPECT_EQ(panelQuads().size(), c.quads) << c.command;
  }
}

TEST_F(BoardDecorationTest, TheHighlightFollowsTheSelection) {
  ASSERT_TRUE(start({"#####", "#####", "#####"}));
  gcDecorationHighlight& highlight = decoration.highlight;
  const auto bars = [this] {
    decoration.drawHighlight();
    return drawn();
  };
  EXPECT_FALSE(highlight.visible);
  EXPECT_TRUE(bars().empty());

  ASSERT_TRUE(board.board.startSelectionAt(1, 0, GEElement::FILLED, false));
  EXPECT_FALSE(highlight.visible) << "the press alone shows nothing";
  ASSERT_TRUE(board.board.updateSelection(GEElement::FILLED, 3, 0, false));
  ASSERT_TRUE(board.board.updateSelection(GEElement::FILLED, 1, 2, false));
  ASSERT_TRUE(highlight.visible);
  // The bars cross at the selection's last cell: its row across the grid, its column down it.
  const gcElement* last = board.cell(1, 2);
  const gcGridSettings& grid = board.settings;
  const std::vector<DrawnQuad> drawnBars = bars();
  ASSERT_EQ(drawnBars.size(), 2u);
  EXPECT_FLOAT_EQ(drawnBars[0].x, grid.origin.x);
  EXPECT_FLOAT_EQ(drawnBars[0].y, last->transform.position.y - 20.0f);
  EXPECT_FLOAT_EQ(drawnBars[0].width, static_cast<float>(grid.size.x));
  EXPECT_FLOAT_EQ(drawnBars[0].height, 40.0f);
  EXPECT_FLOAT_EQ(drawnBars[1].x, last->transform.position.x - 20.0f);
  EXPECT_FLOAT_EQ(drawnBars[1].y, grid.origin.y);
  EXPECT_FLOAT_EQ(drawnBars[1].height, static_cast<float>(grid.size.y));
  EXPECT_EQ(highlight.shift.x, 3) << "kept";
  // The bar's 5-pixel texture is tiled along the row, not stretched.
  EXPECT_FLOAT_EQ(highlight.horizontal.vertices[2].u, grid.size.x / 5.0f);
  EXPECT_TRUE(highlight.horizontal.state & VE_RENDER_STATE::WRAP_U);

  ASSERT_TRUE(board.board.resetSelection(false));
  EXPECT_FALSE(highlight.visible) << "the selection is reset";
  ASSERT_TRUE(board.board.updateSelection(GEElement::FILLED, 0, 0, false));
  EXPECT_TRUE(highlight.visible) << "hovering a cell";
  board.dispatcher.fire(gcGameEvent::POINTER_OFF_GRID);
  EXPECT_FALSE(highlight.visible) << "the pointer left the grid";
  EXPECT_TRUE(bars().empty());
}

TEST_F(BoardDecorationTest, BlocksEarsBorderAndMoneyFollowTheGrid) {
  ASSERT_TRUE(start(gameplay_test::Picture(10, "##########")));
  const gcGridSettings& grid = board.settings;
  ASSERT_FLOAT_EQ(grid.origin.x, 198.0f);
  ASSERT_FLOAT_EQ(grid.origin.y, 98.0f);

  // One 208-pixel background per block, (block shift + sprite width) apart from the origin.
  decoration.drawBlocks();
  const std::vector<DrawnQuad> blocks = sized(drawn(), 208, 208);
  ASSERT_EQ(blocks.size(), 4u);
  const float corners[4][2] = {{198, 98}, {198, 302}, {402, 98}, {402, 302}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(blocks[i].x, corners[i][0]) << i;
    EXPECT_FLOAT_EQ(blocks[i].y, corners[i][1]) << i;
  }
  EXPECT_FLOAT_EQ(decoration.blockSprite.transform->position.x, 0.0f) << "its own transform restored";

  // The upper strip: its background along the grid, above it, and a stick at every line; a
  // block's stick takes the block gap (half a shift before and after it).
  decoration.drawEars();
  const std::vector<DrawnQuad> ears = drawn();
  const std::vector<DrawnQuad> upBackground = sized(ears, 412, 50);
  ASSERT_EQ(upBackground.size(), 1u);
  EXPECT_FLOAT_EQ(upBackground[0].x, 198.0f);
  EXPECT_FLOAT_EQ(upBackground[0].y, 48.0f);
  std::vector<float> blockSticks;
  for (const DrawnQuad& quad : sized(ears, 6, 40)) blockSticks.push_back(quad.x + 3.0f);
  EXPECT_EQ(blockSticks, (std::vector<float>{200, 404, 608})) << "the up strip's block sticks";
  const std::vector<DrawnQuad> sticks = sized(ears, 2, 30);
  ASSERT_EQ(sticks.size(), 8u);
  EXPECT_FLOAT_EQ(sticks[0].x + 1.0f, 198.0f + 44.0f);
  EXPECT_FLOAT_EQ(sticks[4].x + 1.0f, 198.0f + 248.0f);
  // The left strip is the same turned a quarter to the left: it stands left of the grid.
  const std::vector<DrawnQuad> leftBackground = sized(ears, 50, 412);
  ASSERT_EQ(leftBackground.size(), 1u);
  EXPECT_NEAR(leftBackground[0].x, 148.0f, 1e-3f);
  EXPECT_NEAR(leftBackground[0].y, 98.0f, 1e-3f);
  EXPECT_EQ(sized(ears, 40, 6).size(), 3u);

  // The frame around the grid, half a corner wider than it.
  EXPECT_FLOAT_EQ(decoration.border.transform.position.x, 198.0f + 206.0f);
  EXPECT_FLOAT_EQ(decoration.border.requestedWidth, 412.0f + 16.0f);
  EXPECT_FLOAT_EQ(decoration.border.requestedHeight, 412.0f + 16.0f);

  // The money text over the border and the panel.
  decoration.addMoney(12);
  decoration.addMoney(3);
  decoration.draw();
  const std::vector<DrawnQuad> glyphs = sized(drawn(), 8, 10);
  ASSERT_EQ(glyphs.size(), 2u) << "15";
  EXPECT_FLOAT_EQ(glyphs[0].x, 600.0f);
  EXPECT_EQ(fonts.find("font_test")->color, 0xFF102030u);
  EXPECT_EQ(fonts.find("font_test")->alignment, 3);
  decoration.resetMoney();
  EXPECT_EQ(decoration.money, 0);
}

TEST_F(BoardDecorationTest, AMissingOrBadPartFailsTheLoad) {
  const struct {
    const char* name;
    std::string from, to;
  } cases[] = {
      {"a grid without columns", "grid='5 1'", "grid='0 1'"},
      {"a grid of negative columns", "grid='5 1'", "grid='-2 1'"},
      {"no ping", "ping='0.5'", ""},
      {"no lock", "<sprite_lock>", "<other>"},
      {"no highlight shift", "shift='3 3'", ""},
      {"no up ear size", "<up_ear size='50'>", "<up_ear>"},
      {"a font the set lacks", "font_test", "font_none"},
      {"no left ear", "left_ear", "right_ear"},
  };
  for (const auto& c : cases) {
    std::string xml = ambientXml();
    const std::size_t at = xml.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.name;
    xml.replace(at, c.from.size(), c.to);
    if (c.from == "left_ear") xml.replace(xml.find(c.from), c.from.size(), c.to);
    EXPECT_FALSE(start({"#####"}, 3, xml)) << c.name;
  }
  // The frame and the panel's background are optional.
  std::string plain = ambientXml();
  plain.erase(plain.find("<border"), plain.find("<left_ear") - plain.find("<border"));
  plain.erase(plain.find("<background><FILE>art panel"),
              plain.find("</error_panel>") - plain.find("<background><FILE>art panel"));
  ASSERT_TRUE(start({"#####"}, 3, plain));
  EXPECT_FALSE(decoration.hasBorder);
  decoration.draw();
  EXPECT_TRUE(sized(drawn(), 150, 40).empty());
}

}  // namespace
