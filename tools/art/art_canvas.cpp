// Cairo surface and shape helpers for the generated textures.
#include "tools/art/art_canvas.h"

#include <algorithm>
#include <cmath>

Rgba rgb(unsigned hex, double alpha) {
  return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, alpha};
}

Rgba faded(Rgba colour, double factor) {
  colour.a *= factor;
  return colour;
}

Rgba mix(Rgba from, Rgba to, double t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

ArtCanvas::ArtCanvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

ArtCanvas::~ArtCanvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool ArtCanvas::save(const std::string& path) const {
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void setColour(cairo_t* cr, Rgba colour) {
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, Rgba colour) {
  cairo_rectangle(cr, x, y, w, h);
  setColour(cr, colour);
  cairo_fill(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  radius = std::min({radius, w / 2, h / 2});
  cairo_new_sub_path(cr);
  if (radius <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  const double quarter = M_PI / 2;
  cairo_arc(cr, x + w - radius, y + radius, radius, -quarter, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, quarter);
  cairo_arc(cr, x + radius, y + h - radius, radius, quarter, 2 * quarter);
  cairo_arc(cr, x + radius, y + radius, radius, 2 * quarter, 3 * quarter);
  cairo_close_path(cr);
}

void fillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba colour) {
  roundedRect(cr, x, y, w, h, radius);
  setColour(cr, colour);
  cairo_fill(cr);
}

void strokeRoundedRectInside(cairo_t* cr, double x, double y, double w, double h, double radius, double width,
                             Rgba colour) {
  const double half = width / 2;
  roundedRect(cr, x + half, y + half, w - width, h - width, std::max(0.0, radius - half));
  setColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void fillCircle(cairo_t* cr, double cx, double cy, double radius, Rgba colour) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  setColour(cr, colour);
  cairo_fill(cr);
}

void strokeCircle(cairo_t* cr, double cx, double cy, double radius, double width, Rgba colour) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_set_line_width(cr, width);
  setColour(cr, colour);
  cairo_stroke(cr);
}

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgba colour,
                cairo_line_cap_t cap) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_cap(cr, cap);
  cairo_set_line_width(cr, width);
  setColour(cr, colour);
  cairo_stroke(cr);
}

void fillGlow(cairo_t* cr, double cx, double cy, double radius, Rgba inner) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(glow, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(glow, 0.5, inner.r, inner.g, inner.b, inner.a * 0.45);
  cairo_pattern_add_color_stop_rgba(glow, 1, inner.r, inner.g, inner.b, 0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
}
