// Draws text from one of the game's bitmap fonts onto a cairo surface, placing glyphs as the game's
// font does (pen, offsets, hot-spot alignment), for the count badge and the scene mock-up.
#pragma once
#include <cairo.h>

#include <map>
#include <string>

#include "tools/art/art_canvas.h"

class BitmapFont {
 public:
  BitmapFont() = default;
  ~BitmapFont();
  BitmapFont(const BitmapFont&) = delete;
  BitmapFont& operator=(const BitmapFont&) = delete;

  // Reads the BMFont description and its atlas; false when either is missing or unreadable.
  bool load(const std::string& xmlPath, const std::string& pngPath);

  int lineHeight() const { return lineHeight_; }
  int lineWidth(const std::string& text) const;
  // One line of ASCII text aligned by a hot spot (0..8) on (x, y), tinted with `colour`.
  void draw(cairo_t* cr, double x, double y, const std::string& text, Rgba colour, int hotSpot) const;

 private:
  struct Glyph {
    int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
  };
  std::map<int, Glyph> glyphs_;
  int lineHeight_ = 0;
  cairo_surface_t* atlas_ = nullptr;
};
