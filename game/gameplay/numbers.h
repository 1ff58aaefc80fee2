// The clue numbers of a board: the runs of filled cells of every row and column, built from the
// solution, and the rule that marks a clue done once the player has finished it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/event_dispatcher.h"
#include "engine/render/animation.h"
#include "game/gameplay/straight_line.h"

class gcElement;

// One clue: the straight segment of cells its run stands for.
struct gcNumber {
  gcCellPos start;
  gcCellPos end;                   // inclusive
  unsigned length = 0;             // 0 for the single clue of a line without filled cells
  VEL::G_ANIMATION markAnimation;  // played over the clue once it is done
  std::uint8_t done = 0;

  bool contains(const gcCellPos& cell) const;
  // Done, and the mark animation starts from its first frame.
  void markDone();
  // Not done; the mark animation stops.
  void unmark();
};

using gcNumberLine = std::vector<std::unique_ptr<gcNumber>>;

class gcNumbers : public VEL::gListener {
 public:
  // Registers for the opened-cell and undone-command events at once.
  explicit gcNumbers(VCEventDispatcher& dispatcher);
  gcNumbers(const gcNumbers&) = delete;
  gcNumbers& operator=(const gcNumbers&) = delete;

  // The clues of every row and column of the cells (row-major, not owned; kept for the rule).
  void build(const std::vector<gcElement*>& cells, int width, int height);
  // Deletes every clue; the line lists stay.
  void clear();

  // Marks what the opened cell finished in its row and column, repeating until nothing changes.
  void onCellOpened(int row, int column);
  // Unmarks the clues that contain one of the cells.
  void onCommandUndone(const std::vector<gcElement*>& cells);

  const std::vector<gcNumberLine>& rows() const { return mRows; }
  const std::vector<gcNumberLine>& columns() const { return mColumns; }
  int width() const { return mWidth; }
  int height() const { return mHeight; }

 private:
  void handleCell(gcElement* cell);
  void handleUndone(const std::vector<gcElement*>* cells);
  // One line's pass of the rule; true when a clue was marked by the rule itself.
  bool markLine(bool isRow, int index);

  std::vector<gcNumberLine> mRows;
  std::vector<gcNumberLine> mColumns;
  int mWidth = 0;
  int mHeight = 0;
  const std::vector<gcElement*>* mCells = nullptr;
};
