// Symbols shared by the panel, effect, pack screen and window textures.
#include "tools/art/art_symbols.h"

#include <cmath>

#include "tools/art/art_style.h"

namespace {

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

constexpr int kWindowCardRadius = 18;

}  // namespace

void drawWindowCard(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double w = canvas.width(), h = canvas.height() - kWindowCardShadow;
  for (int i = kWindowCardShadow; i > 0; --i)
    fillRoundedRect(cr, 2 + i * 0.3, i, w - 4 - i * 0.6, h, kWindowCardRadius, faded(art::kInk, 0.025));
  fillRoundedRect(cr, 0, 0, w, h, kWindowCardRadius, art::kCellTile);
  strokeRoundedRectInside(cr, 0, 0, w, h, kWindowCardRadius, 1, art::kCellLine);
}

void drawCardTitleRule(cairo_t* cr, double centreX, double y) {
  fillRoundedRect(cr, centreX - 24, y, 48, 3, 1.5, art::kTeal);
}

void drawCoin(cairo_t* cr, double cx, double cy, double rx, double ry) {
  ellipse(cr, cx, cy, rx, ry);
  setColour(cr, art::kOchre);
  cairo_fill_preserve(cr);
  setColour(cr, art::kOchreDeep);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The embossed inner ring, left out while the coin is nearly edge-on.
  if (rx > 4) {
    ellipse(cr, cx, cy, rx * 0.55, ry * 0.55);
    setColour(cr, faded(art::kWhite, 0.45));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
}

void drawPadlock(cairo_t* cr, double cx, double cy, double scale, Rgba colour) {
  // A body 9 high at the bottom, the shackle's arc above it reaching the top edge.
  const double bodyTop = cy - scale, shackle = 3.6 * scale, arcY = bodyTop - 2.4 * scale;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx - shackle, bodyTop);
  cairo_line_to(cr, cx - shackle, arcY);
  cairo_arc(cr, cx, arcY, shackle, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + shackle, bodyTop);
  cairo_set_line_width(cr, 2 * scale);
  setColour(cr, colour);
  cairo_stroke(cr);
  fillRoundedRect(cr, cx - 6 * scale, bodyTop, 12 * scale, 9 * scale, 2 * scale, colour);
}

void starPath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 == 0 ? r : r * 0.48;
    const double angle = -M_PI / 2 + i * M_PI / 5;
    const double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}
