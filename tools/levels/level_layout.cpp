// Board geometry per grid size (see level_layout.h).
#include "tools/levels/level_layout.h"

#include <algorithm>

namespace {

int blocksFor(int cells) { return (cells + gcLevelLayout::kBlockSide - 1) / gcLevelLayout::kBlockSide; }

int extentFor(int cells, int elSize) {
  int blocks = blocksFor(cells);
  return blocks * gcLevelLayout::kBlockSide * elSize - (blocks + 1) * gcLevelLayout::kShiftBlock;
}

}  // namespace

// 24 lets a 20x20 grid and its ten clues a line fit the screen; smaller grids take larger cells.
int gcLevelLayout::cellSizeFor(int longerSide) {
  if (longerSide <= 5) return 64;
  if (longerSide <= 10) return 40;
  if (longerSide <= 15) return 32;
  return 24;
}

int gcLevelLayout::clueSlotFor(int cellSize) {
  return cellSize >= kLargeClueCell ? kLargeClueSlot : kClueSlot;
}

// Runs and gaps alternate, so a line of n cells holds at most (n + 1) / 2 clues.
int gcLevelLayout::clueRoomFor(int cells, int cellSize) {
  return (cells + 1) / 2 * clueSlotFor(cellSize) + kClueMargin;
}

std::string gcLevelLayout::cellTexture(const std::string& base, int cellSize) {
  return cellSize == 24 ? base + ".png" : base + "_" + std::to_string(cellSize) + ".png";
}

gcLevelLayout gcLevelLayout::forGrid(int columns, int rows) {
  gcLevelLayout layout;
  layout.columns = columns;
  layout.rows = rows;
  int longer = std::max(columns, rows);
  layout.elSize = cellSizeFor(longer);
  // Centre clues and grid together in the area left of the control strip: the grid's centre moves
  // right and down by half the room its clues take.
  layout.positionX = (kScreenWidth - kControlStrip) / 2 + clueRoomFor(columns, layout.elSize) / 2;
  layout.positionY = kScreenHeight / 2 + clueRoomFor(rows, layout.elSize) / 2;
  layout.bonuses = longer / kBlockSide;
  return layout;
}

int gcLevelLayout::gridWidth() const { return extentFor(columns, elSize); }

int gcLevelLayout::gridHeight() const { return extentFor(rows, elSize); }

int gcLevelLayout::blockSpriteSide() const { return kBlockSide * elSize - 2 * kShiftBlock; }
