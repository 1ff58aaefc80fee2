// The level scene's palette and the pixel sizes its textures are drawn at. The descriptions under
// Resources/data/share/gameplay name these sizes; the shipped-data test checks that they agree.
#pragma once
#include "tools/art/art_canvas.h"

namespace art {

// Warm paper, slate ink, one teal accent; clay for errors and ochre for money.
const Rgba kPaper = rgb(0xF3EEE5);
const Rgba kPaperShade = rgb(0xE9E2D5);
const Rgba kCellTile = rgb(0xFCFAF6);
const Rgba kCellLine = rgb(0xE1D9CB);
const Rgba kGroove = rgb(0xC7BCAA);
const Rgba kInk = rgb(0x3D4856);
const Rgba kInkSoft = rgb(0x6B7684);
const Rgba kCrossInk = rgb(0x98A1AC);
const Rgba kCrossTile = rgb(0xEBE6DD);
const Rgba kTeal = rgb(0x2E8C85);
const Rgba kTealDeep = rgb(0x1F6A64);
const Rgba kTealPale = rgb(0xBFE0DB);
const Rgba kClay = rgb(0xC4705E);
const Rgba kOchre = rgb(0xD2A24C);
const Rgba kOchreDeep = rgb(0xA77A2C);
const Rgba kWhite = rgb(0xFFFFFF);

// The cell sizes the levels use, chosen by their grid (tools/levels/level_layout.cpp): the cells'
// marks, selection frames and block backgrounds are drawn for each, so that nothing is scaled. The
// first is the base size, whose textures carry no size in their names.
constexpr int kCell = 24;
constexpr int kLargestCell = 64;
constexpr int kCellSizes[] = {kCell, 32, 40, kLargestCell};
constexpr int kBlockCells = 5;
// The extra gap at every block boundary (the levels' "shiftBlock" is minus this).
constexpr int kBlockGap = 4;
// A block background covers its 5x5 cells and the whole gap on each side: the decoration draws it
// from the grid's corner and steps it by its own size minus the gap, so neighbours share the gap.
constexpr int kBlockSprite = kBlockCells * kCell + 2 * kBlockGap;
// Corner slices of the frame around the grid; half of each lies over the grid's outer gap.
constexpr int kBorderSlice = 8;
// Thickness of the clue strips above and left of the grid: room for ten clues a line.
constexpr int kEarSize = 248;
// The length of one copy of the textures repeated along the board (clue strips, highlight bars):
// each is the same along that length, and the longer a copy, the fewer tiles the atlas cuts.
constexpr int kRepeatedLength = 128;
// Error panel slots, hint orb, coin.
constexpr int kErrorMark = 32;
constexpr int kEffectFrame = 32;
constexpr int kParticle = 16;
// On-screen controls.
constexpr int kRoundButton = 48;
constexpr int kHintButton = 56;
constexpr int kHintCountBadge = 20;
constexpr int kSwitchHeight = 44;
constexpr int kSwitchWidth = 92;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

}  // namespace art
