// The mark type of a cell and of a move; a move is right on a cell when its mark equals the cell's
// solution type.
#pragma once

struct GEElement {
  enum Type : int {
    FILLED = 100,
    CROSSED = 101,
  };
};
