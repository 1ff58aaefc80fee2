// Board geometry per grid size (see level_layout.h).
#include "tools/levels/level_layout.h"

#include <algorithm>

namespace {

int blocksFor(int cells) { return (cells + gcLevelLayout::kBlockSide - 1) / gcLevelLayout::kBlockSide; }

int extentFor(int cells, int elSize) {
  int blocks = blocksFor(cells);
  return blocks * gcLevelLayout::kBlockSide * elSize - (blocks + 1) * gcLevelLayout::kShiftBlock;
}

// Room for the most clue numbers a line of that many cells can have: runs and gaps alternate.
int clueRoomFor(int cells) { return (cells + 1) / 2 * gcLevelLayout::kClueSlot + gcLevelLayout::kClueMargin; }

}  // namespace

// The cells' fill and cross marks are shared animations drawn at their frame size, so every level
// uses the cell size the art is drawn for; 24 lets a 20x20 grid and its clues fit the screen.
int gcLevelLayout::cellSizeFor(int) { return kCellSize; }

gcLevelLayout gcLevelLayout::forGrid(int columns, int rows) {
  gcLevelLayout layout;
  layout.columns = columns;
  layout.rows = rows;
  int longer = std::max(columns, rows);
  layout.elSize = cellSizeFor(longer);
  // Centre clues and grid together in the area left of the control strip: the grid's centre moves
  // right and down by half the room its clues take.
  layout.positionX = (kScreenWidth - kControlStrip) / 2 + clueRoomFor(columns) / 2;
  layout.positionY = kScreenHeight / 2 + clueRoomFor(rows) / 2;
  layout.bonuses = longer / kBlockSide;
  return layout;
}

int gcLevelLayout::gridWidth() const { return extentFor(columns, elSize); }

int gcLevelLayout::gridHeight() const { return extentFor(rows, elSize); }

int gcLevelLayout::blockSpriteSide() const { return kBlockSide * elSize - 2 * kShiftBlock; }
