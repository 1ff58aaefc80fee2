// Two placements, both deterministic: shelves (rows, one after the other) suit a few hundred glyphs of
// similar height; a skyline (each rectangle as low as it goes, then as far left) fills the gaps that
// mixed sizes leave beside a tall one. For each page width the one that needs the lower power-of-two
// page wins, shelves on a tie, so pages that shelves already fit keep their layout.
#include "tools/common/rect_packer.h"

#include <algorithm>

namespace {

constexpr int kSmallestPage = 64;
constexpr int kLargestPage = 4096;

int nextPowerOfTwo(int value) {
  int result = 1;
  while (result < value) result *= 2;
  return result;
}

bool isEmpty(const PackedRect& rect) { return rect.width == 0 || rect.height == 0; }

// Packs into rows of the given width; returns the height used, or -1 when a rectangle is wider than
// the page.
int packShelves(std::vector<PackedRect>& rects, const std::vector<std::size_t>& order, int width, int gap) {
  int x = gap;
  int y = gap;
  int shelfHeight = 0;
  for (std::size_t index : order) {
    PackedRect& rect = rects[index];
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

// One stretch of the skyline: the page is filled up to `top` over [x, x + width).
struct SkylineSpan {
  int x = 0;
  int width = 0;
  int top = 0;
};

// Packs under a skyline of the given width; returns the height used, or -1 when a rectangle is wider
// than the page. Each rectangle, with its gap to the right and below, goes where its bottom edge ends
// highest on the page, leftmost on a tie; candidates start where a span does.
int packSkyline(std::vector<PackedRect>& rects, const std::vector<std::size_t>& order, int width, int gap) {
  const int inner = width - gap;
  std::vector<SkylineSpan> skyline{{0, inner, 0}};
  int used = gap;  // an empty page still has its edges, as on shelves
  for (std::size_t index : order) {
    PackedRect& rect = rects[index];
    const int w = rect.width + gap;
    const int h = rect.height + gap;
    if (w > inner) return -1;
    int bestX = 0, bestY = 0, bestBottom = -1;
    for (std::size_t first = 0; first < skyline.size() && skyline[first].x + w <= inner; ++first) {
      const int x = skyline[first].x;
      int y = 0;
      for (std::size_t span = first; span < skyline.size() && skyline[span].x < x + w; ++span)
        y = std::max(y, skyline[span].top);
      if (bestBottom < 0 || y + h < bestBottom) {
        bestX = x;
        bestY = y;
        bestBottom = y + h;
      }
    }
    std::vector<SkylineSpan> next;
    for (const SkylineSpan& span : skyline) {
      const int end = span.x + span.width;
      if (end <= bestX || span.x >= bestX + w) {
        next.push_back(span);
        continue;
      }
      if (span.x < bestX) next.push_back({span.x, bestX - span.x, span.top});
      if (end > bestX + w) next.push_back({bestX + w, end - bestX - w, span.top});
    }
    next.push_back({bestX, w, bestBottom});
    std::sort(next.begin(), next.end(), [](const SkylineSpan& a, const SkylineSpan& b) { return a.x < b.x; });
    skyline.swap(next);
    rect.x = gap + bestX;
    rect.y = gap + bestY;
    used = std::max(used, bestBottom);
  }
  return gap + used;
}

}  // namespace

PageSize packRects(std::vector<PackedRect>& rects, int gap) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (isEmpty(rects[i])) {
      rects[i].x = 0;
      rects[i].y = 0;
    } else {
      order.push_back(i);
    }
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return rects[a].height > rects[b].height; });
  std::vector<PackedRect> shelves = rects;
  for (int width = kSmallestPage; width <= kLargestPage; width *= 2) {
    // Both fail alike when a rectangle is wider than the page.
    const int shelfUsed = packShelves(shelves, order, width, gap);
    if (shelfUsed < 0) continue;
    const int shelfHeight = nextPowerOfTwo(shelfUsed);
    const int skylineHeight = nextPowerOfTwo(packSkyline(rects, order, width, gap));
    if (std::min(shelfHeight, skylineHeight) > width) continue;
    if (shelfHeight <= skylineHeight) {
      rects = shelves;
      return {width, shelfHeight};
    }
    return {width, skylineHeight};
  }
  return {};
}
