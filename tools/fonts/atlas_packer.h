// Places glyph bitmaps on one power-of-two texture page, shelf by shelf, tallest first.
#pragma once
#include <vector>

#include "tools/fonts/glyph_set.h"

struct AtlasSize {
  int width = 0;
  int height = 0;
};

// Sets every glyph's atlas position with `spacing` empty pixels around each bitmap (so that a scaled,
// filtered draw never picks up a neighbour) and returns the smallest page that holds them all, no
// taller than it is wide; {0, 0} when even the largest page is too small.
AtlasSize packGlyphs(std::vector<RenderedGlyph>& glyphs, int spacing);
