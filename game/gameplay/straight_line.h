// Cell positions on the grid and the straight steps between them, shared by the selection, the
// clue numbers and the scripted board moves.
#pragma once

struct gcCellPos {
  int x = 0;  // column
  int y = 0;  // row

  bool operator==(const gcCellPos& other) const { return x == other.x && y == other.y; }
  bool operator!=(const gcCellPos& other) const { return !(*this == other); }
};

// The unit step from a towards b along the axis of the larger difference; a tie is a row step,
// equal cells give (0, 0).
gcCellPos straightStep(const gcCellPos& a, const gcCellPos& b);
// The same step; b is also moved onto the chosen axis through a.
gcCellPos snapStraight(const gcCellPos& a, gcCellPos& b);
