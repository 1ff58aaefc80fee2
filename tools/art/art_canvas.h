// A cairo image surface to draw one texture on, with the few shape helpers every texture shares.
#pragma once
#include <cairo.h>

#include <string>

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha of 0..1.
Rgba rgb(unsigned hex, double alpha = 1.0);
// The colour with its alpha multiplied by `factor`.
Rgba faded(Rgba colour, double factor);
// Straight mix of two colours, t = 0 gives `from`.
Rgba mix(Rgba from, Rgba to, double t);

class ArtCanvas {
 public:
  ArtCanvas(int width, int height);
  ~ArtCanvas();
  ArtCanvas(const ArtCanvas&) = delete;
  ArtCanvas& operator=(const ArtCanvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Writes the PNG (straight alpha, as the renderer blends); false when the file cannot be written.
  bool save(const std::string& path) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

void setColour(cairo_t* cr, Rgba colour);
void fillRect(cairo_t* cr, double x, double y, double w, double h, Rgba colour);
// Path of a rectangle with rounded corners; a radius of 0 gives square corners.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void fillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba colour);
// Strokes a rounded rectangle whose line covers exactly the `width` pixels inside the box (x, y, w, h),
// so that a whole-pixel box gives a crisp outline.
void strokeRoundedRectInside(cairo_t* cr, double x, double y, double w, double h, double radius, double width,
                             Rgba colour);
void fillCircle(cairo_t* cr, double cx, double cy, double radius, Rgba colour);
void strokeCircle(cairo_t* cr, double cx, double cy, double radius, double width, Rgba colour);
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgba colour,
                cairo_line_cap_t cap = CAIRO_LINE_CAP_ROUND);
// Radial fall-off from `inner` at the centre to transparent at `radius`.
void fillGlow(cairo_t* cr, double cx, double cy, double radius, Rgba inner);

// Draws `count` frames side by side; `draw` gets the frame number with the origin at the frame's
// top-left corner and drawing clipped to the frame.
template <typename DrawFrame>
void drawFrames(ArtCanvas& canvas, int frameWidth, int frameHeight, int count, DrawFrame draw) {
  cairo_t* cr = canvas.cr();
  for (int frame = 0; frame < count; ++frame) {
    cairo_save(cr);
    cairo_translate(cr, frame * frameWidth, 0);
    cairo_rectangle(cr, 0, 0, frameWidth, frameHeight);
    cairo_clip(cr);
    draw(frame);
    cairo_restore(cr);
  }
}
