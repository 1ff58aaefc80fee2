#include "game/gameplay/numbers.h"

#include <algorithm>
#include <cstdlib>

#include "game/gameplay/animation_start.h"
#include "game/gameplay/element.h"
#include "game/gameplay/game_events.h"

namespace {

// One row or column of the board, read through its index along the line.
class Line {
 public:
  Line(const std::vector<gcElement*>* cells, int width, int height, bool isRow, int index)
      : mCells(cells), mWidth(width), mIsRow(isRow), mIndex(index), mLength(isRow ? width : height) {}

  int length() const { return mLength; }
  // Null beyond the cells the board holds.
  const gcElement* at(int i) const {
    const long long position =
        mIsRow ? static_cast<long long>(mIndex) * mWidth + i : static_cast<long long>(i) * mWidth + mIndex;
    if (!mCells || position < 0 || position >= static_cast<long long>(mCells->size())) return nullptr;
    return (*mCells)[static_cast<std::size_t>(position)];
  }
  bool filled(int i) const {
    const gcElement* cell = at(i);
    return cell && cell->isFilled();
  }
  bool opened(int i) const {
    const gcElement* cell = at(i);
    return cell && cell->opened;
  }
  int startOf(const gcNumber& clue) const { return mIsRow ? clue.start.x : clue.start.y; }
  int endOf(const gcNumber& clue) const { return mIsRow ? clue.end.x : clue.end.y; }

  // Every filled cell is open, and the span holds one; without filled cells every cell is open.
  bool solved(int s, int e) const {
    bool anyFilled = false;
    bool allOpened = true;
    for (int i = s; i <= e; ++i) {
      if (filled(i)) {
        if (!opened(i)) return false;
        anyFilled = true;
      }
      if (!opened(i)) allOpened = false;
    }
    return anyFilled || allOpened;
  }

  // The longest stretch that could still hide a run; a cell beside an opened filled cell must stay
  // a gap and does not count.
  int freeRoom(int s, int e) const {
    int counter = 0;
    int best = 0;
    for (int i = s; i <= e; ++i) {
      if (!opened(i)) {
        ++counter;
      } else if (filled(i)) {
        best = std::max(best, counter - 1);
        counter = -1;
      } else {
        best = std::max(best, counter);
        counter = 0;
      }
    }
    return std::max(best, counter);
  }

  // False only when both sides beyond a gap cell still have room for a run of the same length.
  bool unambiguous(const gcNumber& clue) const {
    const int length = static_cast<int>(clue.length);
    const int afterStart = endOf(clue) + 2;
    if (afterStart > mLength - 1) return true;
    if (freeRoom(afterStart, mLength - 1) < length) return true;
    const int beforeEnd = startOf(clue) - 2;
    if (beforeEnd < 0) return true;
    return freeRoom(0, beforeEnd) < length;
  }

 private:
  const std::vector<gcElement*>* mCells;
  int mWidth;
  bool mIsRow;
  int mIndex;
  int mLength;
};

// The first clue of greatest length, unless another clue has that length too.
const gcNumber* uniqueLongest(const gcNumberLine& clues) {
  const gcNumber* longest = nullptr;
  bool tie = false;
  for (const auto& clue : clues) {
    if (!longest || clue->length > longest->length) {
      longest = clue.get();
      tie = false;
    } else if (clue->length == longest->length) {
      tie = true;
    }
  }
  return tie ? nullptr : longest;
}

}  // namespace

bool gcNumber::contains(const gcCellPos& cell) const {
  if (start == end) return cell == start;
  const gcCellPos step = straightStep(start, end);
  const int steps = std::max(std::abs(end.x - start.x), std::abs(end.y - start.y));
  gcCellPos at = start;
  for (int k = 0; k <= steps; ++k, at.x += step.x, at.y += step.y)
    if (at == cell) return true;
  return false;
}

void gcNumber::markDone() {
  if (done) return;
  done = 1;
  playFromStart(markAnimation);
}

void gcNumber::unmark() {
  done = 0;
  markAnimation.playing = false;
}

gcNumbers::gcNumbers(VCEventDispatcher& dispatcher) {
  listen<&gcNumbers::handleCell>(dispatcher, gcGameEvent::CELL_OPENED_WRONG, this);
  listen<&gcNumbers::handleCell>(dispatcher, gcGameEvent::CELL_OPENED_RIGHT, this);
  listen<&gcNumbers::handleUndone>(dispatcher, gcGameEvent::COMMAND_UNDONE, this);
}

void gcNumbers::build(const std::vector<gcElement*>& cells, int width, int height) {
  clear();
  mCells = &cells;
  mWidth = std::max(width, 0);
  mHeight = std::max(height, 0);
  mRows.resize(static_cast<std::size_t>(mHeight));
  mColumns.resize(static_cast<std::size_t>(mWidth));
  // Rows walk the columns, columns walk the rows: the same scan with the axes swapped.
  for (int pass = 0; pass < 2; ++pass) {
    const bool isRow = pass == 0;
    std::vector<gcNumberLine>& lines = isRow ? mRows : mColumns;
    for (int index = 0; index < static_cast<int>(lines.size()); ++index) {
      const Line line(mCells, mWidth, mHeight, isRow, index);
      gcNumberLine& clues = lines[static_cast<std::size_t>(index)];
      const auto at = [&](int i) { return isRow ? gcCellPos{i, index} : gcCellPos{index, i}; };
      for (int i = 0; i < line.length(); ++i) {
        if (!line.filled(i)) continue;
        if (i > 0 && line.filled(i - 1)) {
          clues.back()->length += 1;
          clues.back()->end = at(i);
          continue;
        }
        auto clue = std::make_unique<gcNumber>();
        clue->start = clue->end = at(i);
        clue->length = 1;
        clues.push_back(std::move(clue));
      }
      if (clues.empty() && line.length() > 0) {
        auto clue = std::make_unique<gcNumber>();
        clue->start = at(0);
        clue->end = at(line.length() - 1);
        clues.push_back(std::move(clue));
      }
    }
  }
}

void gcNumbers::clear() {
  for (auto& line : mRows) line.clear();
  for (auto& line : mColumns) line.clear();
}

void gcNumbers::handleCell(gcElement* cell) {
  if (cell) onCellOpened(cell->row, cell->column);
}

void gcNumbers::handleUndone(const std::vector<gcElement*>* cells) {
  if (cells) onCommandUndone(*cells);
}

void gcNumbers::onCellOpened(int row, int column) {
  bool marked = true;
  while (marked) {
    marked = markLine(true, row);
    marked = markLine(false, column) || marked;
  }
}

bool gcNumbers::markLine(bool isRow, int index) {
  std::vector<gcNumberLine>& lines = isRow ? mRows : mColumns;
  if (index < 0 || index >= static_cast<int>(lines.size())) return false;
  gcNumberLine& clues = lines[static_cast<std::size_t>(index)];
  const Line line(mCells, mWidth, mHeight, isRow, index);
  if (line.solved(0, line.length() - 1)) {
    for (auto& clue : clues) clue->markDone();
    return false;
  }
  bool marked = false;
  const int n = static_cast<int>(clues.size());
  const gcNumber* longest = uniqueLongest(clues);
  for (int i = 0; i < n; ++i) {
    gcNumber& clue = *clues[static_cast<std::size_t>(i)];
    if (clue.done || !line.solved(line.startOf(clue), line.endOf(clue))) continue;
    const bool b = line.unambiguous(clue);
    const gcNumber* previous = i > 0 ? clues[static_cast<std::size_t>(i - 1)].get() : nullptr;
    const gcNumber* next = i < n - 1 ? clues[static_cast<std::size_t>(i + 1)].get() : nullptr;
    const bool finished = &clue == longest || (i == 0 && b) || (i == n - 1 && b) ||
                          (previous && previous->done) || (next && next->done) ||
                          (previous && previous->length < clue.length && b) ||
                          (next && next->length < clue.length && b);
    if (!finished) continue;
    clue.markDone();
    marked = true;
  }
  return marked;
}

void gcNumbers::onCommandUndone(const std::vector<gcElement*>& cells) {
  for (const gcElement* cell : cells) {
    if (!cell) continue;
    const gcCellPos position = cell->position();
    for (std::vector<gcNumberLine>* lines : {&mRows, &mColumns}) {
      const int index = lines == &mRows ? position.y : position.x;
      if (index < 0 || index >= static_cast<int>(lines->size())) continue;
      for (auto& clue : (*lines)[static_cast<std::size_t>(index)])
        if (clue->done && clue->contains(position)) clue->unmark();
    }
  }
}
