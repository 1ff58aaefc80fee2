// The game shell's GUI textures: the game's pointer, the letterbox bars and the panel that covers
// the screen while the screens change.
#include <cmath>

#include "tools/art/art_style.h"
#include "tools/art/texture_list.h"

using namespace art;

namespace {

constexpr int kCursorSize = 32;
// The bar tile repeats in both directions, so its pattern has a whole number of periods.
constexpr int kLetterboxTile = 64;
constexpr int kLetterboxStripe = 16;
// The rule along the picture's edge is drawn at the texture's width (or height) in either
// orientation, so its texture is a small square of one colour.
constexpr int kLetterboxLine = 3;

// An arrow whose tip is the texture's upper left pixel: slate ink with a light outline, so it reads
// on the paper and on filled cells alike.
void drawCursor(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double points[][2] = {{1.5, 1.5}, {1.5, 21},    {6.5, 16.5}, {10, 24.5},
                              {13.5, 23}, {10.2, 15.2}, {16.5, 15.2}};
  cairo_move_to(cr, points[0][0], points[0][1]);
  for (const auto& point : points) cairo_line_to(cr, point[0], point[1]);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, kInk);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  setColour(cr, kCellTile);
  cairo_stroke(cr);
}

// Shaded paper with faint diagonal stripes, seamless at every edge.
void drawLetterboxTile(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  fillRect(cr, 0, 0, kLetterboxTile, kLetterboxTile, kPaperShade);
  cairo_rectangle(cr, 0, 0, kLetterboxTile, kLetterboxTile);
  cairo_clip(cr);
  for (int start = -kLetterboxTile; start <= kLetterboxTile; start += kLetterboxStripe) {
    strokeLine(cr, start, kLetterboxTile, start + kLetterboxTile, 0, 1.5, faded(kGroove, 0.35),
               CAIRO_LINE_CAP_SQUARE);
  }
}

void drawLetterboxLine(ArtCanvas& canvas) {
  fillRect(canvas.cr(), 0, 0, kLetterboxLine, kLetterboxLine, faded(kInkSoft, 0.45));
}

void drawFadePanel(ArtCanvas& canvas) { fillRect(canvas.cr(), 0, 0, kScreenWidth, kScreenHeight, kPaper); }

}  // namespace

std::vector<TextureRecipe> shellTextures() {
  return {
      {"cursor.png", kCursorSize, kCursorSize, drawCursor},
      {"letterbox_tile.png", kLetterboxTile, kLetterboxTile, drawLetterboxTile},
      {"letterbox_line.png", kLetterboxLine, kLetterboxLine, drawLetterboxLine},
      {"fade_panel.png", kScreenWidth, kScreenHeight, drawFadePanel},
  };
}
