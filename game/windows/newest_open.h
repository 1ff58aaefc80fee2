// Which tile of a pack or level grid carries the marker of the newest open entry.
#pragma once
#include <vector>

// The entry before the first one, from the second on, that is not open; -1 when every entry from
// the second on is open (or there are fewer than two).
int newestOpenIndex(const std::vector<bool>& open);
