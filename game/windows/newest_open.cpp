/*
 * Finds the entry just before the first closed one: open, open, closed gives 1.
 */
#include "game/windows/newest_open.h"

int newestOpenIndex(const std::vector<bool>& open) {
  // Entry 0 is not tested, so closed, closed gives 0.
  for (std::size_t i = 1; i < open.size(); ++i)
    if (!open[i]) return static_cast<int>(i) - 1;
  return -1;
}
