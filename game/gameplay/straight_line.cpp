#include "game/gameplay/straight_line.h"

#include <cstdlib>

namespace {
int sign(int value) { return (value > 0) - (value < 0); }
}  // namespace

gcCellPos straightStep(const gcCellPos& a, const gcCellPos& b) {
  if (a == b) return {};
  const int dx = b.x - a.x;
  const int dy = b.y - a.y;
  if (std::abs(dx) >= std::abs(dy)) return {sign(dx), 0};
  return {0, sign(dy)};
}

gcCellPos snapStraight(const gcCellPos& a, gcCellPos& b) {
  const gcCellPos step = straightStep(a, b);
  if (step.x != 0) b.y = a.y;
  if (step.y != 0) b.x = a.x;
  return step;
}
