// The board's own textures: everything drawn on or right around the grid of cells.
#include <algorithm>
#include <cmath>

#include "tools/art/art_style.h"
#include "tools/art/texture_list.h"

using namespace art;

namespace {

constexpr int kFillFrames = 5;
constexpr int kCrossFrames = 4;
constexpr int kClueMarkFrames = 4;
// The frame of the finished-clue mark under the large clue font of the larger cells.
constexpr int kLargeClueFrame = 34;
// A cell's tile leaves one pixel of line colour on each side, so neighbouring tiles sit two apart.
constexpr int kTileInset = 1;

// The cell textures of one cell size; every shape is drawn for that size, on whole pixels.
struct CellArt {
  int cell;
  int tile() const { return cell - 2 * kTileInset; }
  double radius() const { return std::max(3.0, std::round(3.0 * cell / kCell)); }
  // A length of the 24-pixel design at this size.
  double scaled(double length) const { return std::round(length * cell / kCell); }
  double stroke() const { return std::max(2.0, std::round(cell / 12.0)); }
};

void drawTile(cairo_t* cr, const CellArt& art, double size, Rgba colour) {
  const double offset = (art.cell - size) / 2.0;
  fillRoundedRect(cr, offset, offset, size, size, std::min(art.radius(), size / 4.0), colour);
}

// The fill mark grows from a small teal square into the full slate tile.
void drawFill(ArtCanvas& canvas, const CellArt& art) {
  static const int sizes[kFillFrames] = {8, 12, 16, 20, 0};
  static const double inked[kFillFrames] = {0.0, 0.35, 0.65, 0.9, 1.0};
  static const double alpha[kFillFrames] = {0.45, 0.65, 0.8, 0.95, 1.0};
  drawFrames(canvas, art.cell, art.cell, kFillFrames, [&](int f) {
    const double size = f == kFillFrames - 1 ? art.tile() : art.scaled(sizes[f]);
    drawTile(canvas.cr(), art, size, faded(mix(kTeal, kInk, inked[f]), alpha[f]));
  });
}

// Part of the diagonal from (x0, y0) to (x1, y1), drawn from its start.
void strokeDiagonal(cairo_t* cr, double x0, double y0, double x1, double y1, double fraction, double width) {
  if (fraction <= 0) return;
  strokeLine(cr, x0, y0, x0 + (x1 - x0) * fraction, y0 + (y1 - y0) * fraction, width, kCrossInk);
}

// The cross mark: the tile sinks to a muted shade, then the two strokes draw in one after the other.
void drawCross(ArtCanvas& canvas, const CellArt& art) {
  static const double tile[kCrossFrames] = {0.5, 0.8, 1.0, 1.0};
  static const double first[kCrossFrames] = {0.6, 1.0, 1.0, 1.0};
  static const double second[kCrossFrames] = {0.0, 0.0, 0.6, 1.0};
  const double lo = art.scaled(8), hi = art.cell - lo;
  drawFrames(canvas, art.cell, art.cell, kCrossFrames, [&](int f) {
    cairo_t* cr = canvas.cr();
    drawTile(cr, art, art.tile(), faded(kCrossTile, tile[f]));
    strokeDiagonal(cr, lo, lo, hi, hi, first[f], art.stroke());
    strokeDiagonal(cr, hi, lo, lo, hi, second[f], art.stroke());
  });
}

// Fill selection: a teal ring over a faint teal wash.
void drawSelectionYes(ArtCanvas& canvas, const CellArt& art) {
  cairo_t* cr = canvas.cr();
  fillRoundedRect(cr, 1, 1, art.tile(), art.tile(), art.radius(), faded(kTeal, 0.16));
  strokeRoundedRectInside(cr, 1, 1, art.tile(), art.tile(), art.radius() + 1, art.stroke(), kTeal);
}

// Cross selection: slate corner brackets, so it never reads as the fill selection.
void drawSelectionNo(ArtCanvas& canvas, const CellArt& art) {
  cairo_t* cr = canvas.cr();
  fillRoundedRect(cr, 1, 1, art.tile(), art.tile(), art.radius(), faded(kInkSoft, 0.10));
  const double lo = art.stroke(), hi = art.cell - art.stroke(), arm = art.scaled(6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_width(cr, art.stroke());
  setColour(cr, kInkSoft);
  for (int corner = 0; corner < 4; ++corner) {
    const double x = corner % 2 ? hi : lo;
    const double y = corner / 2 ? hi : lo;
    const double dx = corner % 2 ? -arm : arm;
    const double dy = corner / 2 ? -arm : arm;
    cairo_move_to(cr, x + dx, y);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x, y + dy);
  }
  cairo_stroke(cr);
}

// One 5x5 block: the gap colour all round (shared with the neighbour's), line colour between tiles.
void drawBlock(ArtCanvas& canvas, const CellArt& art) {
  cairo_t* cr = canvas.cr();
  setColour(cr, kGroove);
  cairo_paint(cr);
  const int inner = kBlockCells * art.cell;
  fillRect(cr, kBlockGap, kBlockGap, inner, inner, kCellLine);
  for (int row = 0; row < kBlockCells; ++row) {
    for (int column = 0; column < kBlockCells; ++column) {
      fillRoundedRect(cr, kBlockGap + column * art.cell + kTileInset, kBlockGap + row * art.cell + kTileInset,
                      art.tile(), art.tile(), art.radius(), kCellTile);
    }
  }
}

// A finished clue gets a short teal underline that grows from its middle; it sits in the gap below
// the clue's digits (the text centre is about a pixel above the frame centre).
void drawClueDone(ArtCanvas& canvas, int frame) {
  const double scale = frame / double(kCell);
  drawFrames(canvas, frame, frame, kClueMarkFrames, [&](int f) {
    const double width = std::round(3.0 * (f + 1) * scale);
    const double thickness = std::round(2 * scale);
    fillRoundedRect(canvas.cr(), (frame - width) / 2, std::round(20 * scale), width, thickness, thickness / 2,
                    faded(kTeal, 0.8));
  });
}

// Frame around the grid. Each slice is kBorderSlice square; its inner half lies over the grid's outer
// gap, its outer half outside: a one-pixel outline right outside the grid and a soft shadow beyond.
// `distance` counts pixels outward from the grid's edge, 1 to kBorderSlice / 2.
Rgba borderShade(int distance) {
  static const double shadow[] = {0, 0, 0.10, 0.06, 0.03};
  return distance == 1 ? faded(kInkSoft, 0.55) : faded(kInk, shadow[distance]);
}

// `side` 0..3 = top, right, bottom, left.
void drawBorderEdge(ArtCanvas& canvas, int side) {
  cairo_t* cr = canvas.cr();
  const int half = kBorderSlice / 2;
  for (int d = 1; d <= half; ++d) {
    switch (side) {
      case 0:
        fillRect(cr, 0, half - d, kBorderSlice, 1, borderShade(d));
        break;
      case 1:
        fillRect(cr, half + d - 1, 0, 1, kBorderSlice, borderShade(d));
        break;
      case 2:
        fillRect(cr, 0, half + d - 1, kBorderSlice, 1, borderShade(d));
        break;
      default:
        fillRect(cr, half - d, 0, 1, kBorderSlice, borderShade(d));
        break;
    }
  }
}

// Corner `index` 0..3 = upper left, upper right, lower right, lower left. The outline turns round the
// grid's corner with a small radius; the paper colour covers the square corner of the gap outside it.
void drawBorderCorner(ArtCanvas& canvas, int index) {
  cairo_t* cr = canvas.cr();
  const int s = kBorderSlice;
  cairo_save(cr);
  // Draw the upper left corner and mirror it into place.
  if (index == 1 || index == 2) {
    cairo_translate(cr, s, 0);
    cairo_scale(cr, -1, 1);
  }
  if (index == 2 || index == 3) {
    cairo_translate(cr, 0, s);
    cairo_scale(cr, 1, -1);
  }
  const double half = s / 2.0;
  const double radius = 4;
  const double cx = half + radius, cy = half + radius;  // centre of the rounded corner
  // Paper over the gap's square corner, outside the rounded outline.
  cairo_move_to(cr, half, half);
  cairo_line_to(cr, cx, half);
  cairo_arc_negative(cr, cx, cy, radius, -M_PI / 2, M_PI);
  cairo_close_path(cr);
  setColour(cr, kPaper);
  cairo_fill(cr);
  // Shadow rings and the outline, following the rounded corner.
  for (int d = static_cast<int>(half); d >= 1; --d) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius + d - 0.5, M_PI, 1.5 * M_PI);
    cairo_set_line_width(cr, 1);
    setColour(cr, borderShade(d));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Clue strips: thickest next to the grid, fading out towards the outer clues. Rows run from the far
// end (row 0) to the grid (last row), as the strip's sprite stands on the grid's edge.
void drawFadingColumn(ArtCanvas& canvas, Rgba colour, double power) {
  cairo_t* cr = canvas.cr();
  const int h = canvas.height();
  for (int y = 0; y < h; ++y) {
    const double t = (y + 0.5) / h;
    fillRect(cr, 0, y, canvas.width(), 1, faded(colour, std::pow(t, power)));
  }
}

void drawHighlight(ArtCanvas& canvas) {
  setColour(canvas.cr(), faded(kTeal, 0.12));
  cairo_paint(canvas.cr());
}

}  // namespace

std::string cellTextureName(const std::string& base, int cell) {
  return cell == kCell ? base + ".png" : base + "_" + std::to_string(cell) + ".png";
}

std::vector<TextureRecipe> boardTextures() {
  std::vector<TextureRecipe> recipes;
  for (int cell : kCellSizes) {
    const CellArt art{cell};
    const int block = kBlockCells * cell + 2 * kBlockGap;
    recipes.push_back({cellTextureName("cell_fill", cell), cell * kFillFrames, cell,
                       [art](ArtCanvas& c) { drawFill(c, art); }});
    recipes.push_back({cellTextureName("cell_cross", cell), cell * kCrossFrames, cell,
                       [art](ArtCanvas& c) { drawCross(c, art); }});
    recipes.push_back({cellTextureName("selection_yes", cell), cell, cell,
                       [art](ArtCanvas& c) { drawSelectionYes(c, art); }});
    recipes.push_back({cellTextureName("selection_no", cell), cell, cell,
                       [art](ArtCanvas& c) { drawSelectionNo(c, art); }});
    recipes.push_back(
        {cellTextureName("block", cell), block, block, [art](ArtCanvas& c) { drawBlock(c, art); }});
  }
  std::vector<TextureRecipe> shared = {
      {"clue_done.png", kCell * kClueMarkFrames, kCell, [](ArtCanvas& c) { drawClueDone(c, kCell); }},
      // Below the large clue font.
      {"clue_done_large.png", kLargeClueFrame * kClueMarkFrames, kLargeClueFrame,
       [](ArtCanvas& c) { drawClueDone(c, kLargeClueFrame); }},
      {"border_up.png", kBorderSlice, kBorderSlice, [](ArtCanvas& c) { drawBorderEdge(c, 0); }},
      {"border_rt.png", kBorderSlice, kBorderSlice, [](ArtCanvas& c) { drawBorderEdge(c, 1); }},
      {"border_dn.png", kBorderSlice, kBorderSlice, [](ArtCanvas& c) { drawBorderEdge(c, 2); }},
      {"border_lt.png", kBorderSlice, kBorderSlice, [](ArtCanvas& c) { drawBorderEdge(c, 3); }},
      {"border_ul.png", kBorderSlice, kBorderSlice, [](ArtCanvas& c) { drawBorderCorner(c, 0); }},
      {"border_ur.png", kBorderSlice, kBorderSlice, [](ArtCanvas& c) { drawBorderCorner(c, 1); }},
      {"border_dr.png", kBorderSlice, kBorderSlice, [](ArtCanvas& c) { drawBorderCorner(c, 2); }},
      {"border_dl.png", kBorderSlice, kBorderSlice, [](ArtCanvas& c) { drawBorderCorner(c, 3); }},
      {"ear_background.png", kRepeatedLength, kEarSize,
       [](ArtCanvas& c) { drawFadingColumn(c, kPaperShade, 2.2); }},
      {"ear_stick.png", 2, kEarSize, [](ArtCanvas& c) { drawFadingColumn(c, kCellLine, 2.0); }},
      {"ear_stick_block.png", kBlockGap, kEarSize, [](ArtCanvas& c) { drawFadingColumn(c, kGroove, 2.4); }},
      {"highlight_horizontal.png", kRepeatedLength, kLargestCell, drawHighlight},
      {"highlight_vertical.png", kLargestCell, kRepeatedLength, drawHighlight},
  };
  recipes.insert(recipes.end(), shared.begin(), shared.end());
  return recipes;
}
