// Shelf packing: good enough for a few hundred glyphs of similar height or a few dozen textures, and
// deterministic, so a regenerated page only changes when its contents do.
#include "tools/common/shelf_packer.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int kSmallestPage = 64;
constexpr int kLargestPage = 4096;

int nextPowerOfTwo(int value) {
  int result = 1;
  while (result < value) result *= 2;
  return result;
}

// Packs into rows of the given width; returns the height used, or -1 when a rectangle is wider than
// the page.
int packRows(std::vector<ShelfRect>& rects, const std::vector<std::size_t>& order, int width, int gap) {
  int x = gap;
  int y = gap;
  int shelfHeight = 0;
  for (std::size_t index : order) {
    ShelfRect& rect = rects[index];
    if (rect.width == 0 || rect.height == 0) {
      rect.x = 0;
      rect.y = 0;
      continue;
    }
    if (rect.width + 2 * gap > width) return -1;
    if (x + rect.width + gap > width) {
      x = gap;
      y += shelfHeight + gap;
      shelfHeight = 0;
    }
    rect.x = x;
    rect.y = y;
    x += rect.width + gap;
    shelfHeight = std::max(shelfHeight, rect.height);
  }
  return y + shelfHeight + gap;
}

}  // namespace

PageSize packShelves(std::vector<ShelfRect>& rects, int gap) {
  std::vector<std::size_t> order(rects.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return rects[a].height > rects[b].height; });
  for (int width = kSmallestPage; width <= kLargestPage; width *= 2) {
    const int used = packRows(rects, order, width, gap);
    if (used < 0) continue;
    const int height = nextPowerOfTwo(used);
    if (height <= width) return {width, height};
  }
  return {};
}
