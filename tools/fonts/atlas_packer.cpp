// Shelf packing: good enough for a few hundred glyphs of similar height, and deterministic, so a
// regenerated atlas only changes when its glyphs do.
#include "tools/fonts/atlas_packer.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int kLargestPage = 4096;

int nextPowerOfTwo(int value) {
  int result = 1;
  while (result < value) result *= 2;
  return result;
}

// Packs into rows of the given width; returns the height used, or -1 when a glyph is wider than
// the page.
int packShelves(std::vector<RenderedGlyph>& glyphs, const std::vector<std::size_t>& order, int width,
                int spacing) {
  int x = spacing;
  int y = spacing;
  int shelfHeight = 0;
  for (std::size_t index : order) {
    RenderedGlyph& glyph = glyphs[index];
    if (glyph.width == 0 || glyph.height == 0) {
      glyph.atlasX = 0;
      glyph.atlasY = 0;
      continue;
    }
    if (glyph.width + 2 * spacing > width) return -1;
    if (x + glyph.width + spacing > width) {
      x = spacing;
      y += shelfHeight + spacing;
      shelfHeight = 0;
    }
    glyph.atlasX = x;
    glyph.atlasY = y;
    x += glyph.width + spacing;
    shelfHeight = std::max(shelfHeight, glyph.height);
  }
  return y + shelfHeight + spacing;
}

}  // namespace

AtlasSize packGlyphs(std::vector<RenderedGlyph>& glyphs, int spacing) {
  std::vector<std::size_t> order(glyphs.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (glyphs[a].height != glyphs[b].height) return glyphs[a].height > glyphs[b].height;
    return glyphs[a].code < glyphs[b].code;
  });
  for (int width = 64; width <= kLargestPage; width *= 2) {
    const int used = packShelves(glyphs, order, width, spacing);
    if (used < 0) continue;
    const int height = nextPowerOfTwo(used);
    if (height <= width) return {width, height};
  }
  return {};
}
