// The board at each size a level takes, laid out by the level maker and drawn by the shipped clue
// descriptions and fonts: a grid with the most clues its lines can hold stays on the screen and
// clear of the on-screen controls at the right.
#include <gtest/gtest.h>

#include <algorithm>
#include <pugixml.hpp>
#include <string>

#include "game/gameplay/grid_settings.h"
#include "game/gameplay/numbers_view.h"
#include "tools/levels/level_layout.h"

namespace {

const std::string kGameplay = std::string(NONOGRAM_SOURCE_DIR) + "/Resources/data/share/gameplay/";
const std::string kFonts = std::string(NONOGRAM_SOURCE_DIR) + "/Resources/data/share/font/";

std::string pair(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }

// The level file's settings the level maker writes for that layout.
bool loadSettings(const gcLevelLayout& layout, gcGridSettings& settings) {
  pugi::xml_document document;
  pugi::xml_node node = document.append_child("settings");
  node.append_attribute("elSize") = pair(layout.elSize, layout.elSize).c_str();
  node.append_attribute("grid") = pair(layout.columns, layout.rows).c_str();
  node.append_attribute("block") = "5 5";
  node.append_attribute("shiftBlock") = pair(gcLevelLayout::kShiftBlock, gcLevelLayout::kShiftBlock).c_str();
  node.append_attribute("position") = pair(layout.positionX, layout.positionY).c_str();
  node.append_attribute("bonuses") = layout.bonuses;
  for (const char* sprite : {"block", "selection_yes", "selection_no"})
    node.append_child(sprite).append_child("FILE").text().set("x.png");
  return settings.load(node);
}

// The widest clue text of a font (two digits) and its line height, from its description.
struct ClueText {
  int width = 0;
  int height = 0;
};
ClueText clueText(const std::string& font) {
  pugi::xml_document document;
  document.load_file((kFonts + font + ".xml").c_str());
  ClueText text;
  for (pugi::xml_node glyph : document.document_element().child("chars").children("char")) {
    const int code = glyph.attribute("id").as_int();
    if (code >= '0' && code <= '9')
      text.width = std::max(text.width, 2 * glyph.attribute("xadvance").as_int());
  }
  text.height = document.document_element().child("common").attribute("lineHeight").as_int();
  return text;
}

// The left edge of the on-screen controls: the error panel's card and each button's middle less
// half the widest control (the 92-pixel input tool).
int controlsLeft() {
  pugi::xml_document ambient;
  ambient.load_file((kGameplay + "gameplay_ambient.xml").c_str());
  const std::string panel =
      ambient.document_element().child("error_panel").child("background").child_value("POS");
  int left = std::stoi(panel);
  for (const char* control :
       {"control_hint_button", "control_pause_button", "control_reset_selection", "control_store_button"}) {
    pugi::xml_document document;
    document.load_file((kGameplay + control + ".xml").c_str());
    left = std::min(left, std::stoi(document.document_element().child_value("TRANSFORM")) - 46);
  }
  return left;
}

TEST(LevelSizes, TheMostCluesFitTheScreenAndKeepClearOfTheControls) {
  pugi::xml_document numbers;
  ASSERT_TRUE(numbers.load_file((kGameplay + "gameplay_numbers.xml").c_str()));
  const int strip = controlsLeft();
  EXPECT_GE(strip, gcLevelLayout::kScreenWidth - gcLevelLayout::kControlStrip);
  // The board's frame reaches half its slice beyond the grid.
  const int frame = 4;
  struct Size {
    int cells;
    int cellSize;  // what a grid of that many cells is given
  };
  for (const Size& size : {Size{5, 64}, Size{10, 40}, Size{15, 32}, Size{20, 24}}) {
    SCOPED_TRACE(std::to_string(size.cells) + "x" + std::to_string(size.cells));
    const gcLevelLayout layout = gcLevelLayout::forGrid(size.cells, size.cells);
    EXPECT_EQ(layout.elSize, size.cellSize);
    gcGridSettings settings;
    ASSERT_TRUE(loadSettings(layout, settings));
    gcNumbersView rows(gcNumbersView::ROWS_ON_LEFT), columns(gcNumbersView::COLUMNS_ON_TOP);
    const pugi::xml_node root = numbers.document_element();
    ASSERT_TRUE(rows.load(root.child("numbersLeft"), settings.shiftBlock.y, settings.elSize.y,
                          settings.grid.y, settings.block.y));
    ASSERT_TRUE(columns.load(root.child("numbersUp"), settings.shiftBlock.x, settings.elSize.x,
                             settings.grid.x, settings.block.x));
    // A chequered line holds the most clues: every other cell.
    const int most = (size.cells + 1) / 2;
    const ClueText rowText = clueText(rows.fontName), columnText = clueText(columns.fontName);
    ASSERT_GT(rowText.width, 0) << rows.fontName;
    ASSERT_GT(columnText.height, 0) << columns.fontName;
    // The outermost clue of a row, and of a column, as the clue drawing places them.
    const int rowLeft = static_cast<int>(settings.corner.x - rows.shiftFirst.x) - (most - 1) * rows.interval;
    const int columnTop =
        static_cast<int>(settings.corner.y - columns.shiftFirst.y) - (most - 1) * columns.interval;
    EXPECT_GE(rowLeft - rowText.width / 2, 0) << "row clues run off the left edge";
    EXPECT_GE(columnTop - columnText.height / 2, 0) << "column clues run off the top";
    // Neighbouring clues of a line keep apart: a row's one-digit clues, a column's lines.
    EXPECT_GE(rows.interval, rowText.width / 2 + 4);
    EXPECT_GE(columns.interval, columnText.height - 2);
    EXPECT_LE(settings.corner.x + settings.size.x + frame, strip) << "the board runs into the controls";
    EXPECT_LE(settings.corner.y + settings.size.y + frame, gcLevelLayout::kScreenHeight);
    // Larger cells take the larger clue font.
    EXPECT_EQ(rows.fontName,
              size.cellSize >= gcLevelLayout::kLargeClueCell ? "font_clue_large" : "font_clue");
  }
}

}  // namespace
