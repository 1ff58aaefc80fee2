// Where and how large a level's board stands on the 1024x768 screen, chosen from its grid size.
#pragma once
#include <string>

class gcLevelLayout {
 public:
  static constexpr int kScreenWidth = 1024;
  static constexpr int kScreenHeight = 768;
  // The on-screen controls stand in a strip at the right; board and clues are centred left of it.
  static constexpr int kControlStrip = 200;
  // Room for one clue number beside a row or above a column (two digits of the 20-pixel clue font;
  // of the 28-pixel one from kLargeClueCell on), and the margin beyond the last one.
  static constexpr int kClueSlot = 24;
  static constexpr int kLargeClueSlot = 34;
  static constexpr int kLargeClueCell = 40;
  static constexpr int kClueMargin = 10;
  static constexpr int kBlockSide = 5;
  // Negative: every block boundary widens the gap by this many pixels.
  static constexpr int kShiftBlock = -4;

  // The layout of a grid of that many columns and rows (each 5 to 20).
  static gcLevelLayout forGrid(int columns, int rows);

  // Cell side in pixels for a grid whose longer side has that many cells: the largest that lets the
  // grid and its clues fit; the cell art is drawn in each of these sizes.
  static int cellSizeFor(int longerSide);
  // Room for one clue of a line of cells of that size.
  static int clueSlotFor(int cellSize);
  // Room for the most clues a line of that many cells can hold, and the margin.
  static int clueRoomFor(int cells, int cellSize);
  // The textures the level names for its cells' size: "block.png" at 24 pixels, "block_32.png"...
  static std::string cellTexture(const std::string& base, int cellSize);

  int columns = 0;
  int rows = 0;
  int elSize = 0;
  int positionX = 0;  // centre of the grid
  int positionY = 0;
  int bonuses = 0;

  // Pixel size of the grid as the board computes it: whole blocks, gaps included.
  int gridWidth() const;
  int gridHeight() const;
  // Side of the block background sprite: steps of (sprite side + shiftBlock) must match the cells'
  // block pitch (block side * elSize - shiftBlock).
  int blockSpriteSide() const;
};
