// Symbols shared by the panel and effect textures.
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

}  // namespace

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
