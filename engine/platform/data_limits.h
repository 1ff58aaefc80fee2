// The ranges that numbers read from data files are held to when they are loaded, so that no later
// sum or product of a few of them can overflow an int, whatever a damaged file says.
#pragma once
#include <algorithm>
#include <cmath>

namespace VE_DATA_LIMITS {
// Pixel positions, sizes, advances, offsets and line heights of descriptions: far beyond any
// texture or screen, yet a thousand of them still add up inside an int.
constexpr int kPixels = 1 << 16;
// A board's extent and centre on the logical screen: a larger board fits no screen at all.
constexpr int kBoardPixels = 8192;
// Frames of one animation and the columns or rows of its frame grid.
constexpr int kFrames = 1 << 16;
// Columns or rows of one page of a paged grid (their product must stay an int).
constexpr int kPageCells = 1024;
}  // namespace VE_DATA_LIMITS

// The value held to [low, high] (every int and unsigned int converts to long long exactly).
inline int clampToRange(long long value, int low, int high) {
  return static_cast<int>(std::clamp<long long>(value, low, high));
}

// A pixel amount of a description held to +-kPixels.
inline int clampPixels(long long value) {
  return clampToRange(value, -VE_DATA_LIMITS::kPixels, VE_DATA_LIMITS::kPixels);
}

// A float held to +-limit; NaN gives 0.
inline float clampFloat(float value, float limit) {
  if (std::isnan(value)) return 0.0f;
  return std::clamp(value, -limit, limit);
}
