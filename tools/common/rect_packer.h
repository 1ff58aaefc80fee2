// Places rectangles on one power-of-two texture page, tallest first: the layout shared by the glyph
// pages and the level scene's atlas.
#pragma once
#include <vector>

struct PackedRect {
  int width = 0;
  int height = 0;
  int x = 0;  // set by the packer: the rectangle's top-left corner on the page
  int y = 0;
};

struct PageSize {
  int width = 0;
  int height = 0;
};

// Places every rectangle with `gap` empty pixels between any two and along the page's edges, tallest
// first (equal heights keep their order in `rects`); empty ones take no room and stay at (0, 0).
// Returns the smallest page that holds them all, no taller than it is wide, or {0, 0} when even the
// largest page is too small. Deterministic: the same rectangles always get the same places.
PageSize packRects(std::vector<PackedRect>& rects, int gap);
