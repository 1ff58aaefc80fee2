// Line logic for nonograms (see line_solver.h).
#include "tools/levels/line_solver.h"

#include <cstddef>
#include <utility>

gcLineSolver::gcLineSolver(std::vector<gcLineClue> rowClues, std::vector<gcLineClue> columnClues)
    : rowClues_(std::move(rowClues)), columnClues_(std::move(columnClues)) {}

gcLineClue gcLineSolver::runsOf(const std::vector<bool>& line) {
  gcLineClue runs;
  int run = 0;
  for (bool filled : line) {
    if (filled) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  if (run > 0) runs.push_back(run);
  return runs;
}

gcLineSolver gcLineSolver::fromPicture(const std::vector<bool>& filled, int columns, int rows) {
  // Cells beyond the end of a short picture count as empty.
  auto at = [&](int column, int row) {
    std::size_t index = static_cast<std::size_t>(row) * columns + column;
    return index < filled.size() && filled[index];
  };
  std::vector<gcLineClue> rowClues;
  std::vector<gcLineClue> columnClues;
  for (int row = 0; row < rows; ++row) {
    std::vector<bool> line;
    for (int column = 0; column < columns; ++column) line.push_back(at(column, row));
    rowClues.push_back(runsOf(line));
  }
  for (int column = 0; column < columns; ++column) {
    std::vector<bool> line;
    for (int row = 0; row < rows; ++row) line.push_back(at(column, row));
    columnClues.push_back(runsOf(line));
  }
  return gcLineSolver(std::move(rowClues), std::move(columnClues));
}

bool gcLineSolver::solveLine(const gcLineClue& clue, std::vector<gcCellState>& line) {
  const int n = static_cast<int>(line.size());
  const int k = static_cast<int>(clue.size());
  for (int length : clue) {
    if (length <= 0 || length > n) return false;
  }
  auto mayBeEmpty = [&](int i) { return line[i] != gcCellState::filled; };
  // knownEmpty[i] counts the cells known empty before i, so a run fits [a, b) when no such cell lies in it.
  std::vector<int> knownEmpty(n + 1, 0);
  for (int i = 0; i < n; ++i) knownEmpty[i + 1] = knownEmpty[i] + (line[i] == gcCellState::empty ? 1 : 0);
  auto runFits = [&](int start, int end) { return end <= n && knownEmpty[end] == knownEmpty[start]; };

  // front[i][j]: cells [0, i) can hold the first j runs, each followed by its gap cell (except
  // one that ends the line). back[i][j]: cells [i, n) can hold runs j..k-1.
  const int width = k + 1;
  std::vector<char> front((n + 1) * width, 0);
  std::vector<char> back((n + 1) * width, 0);
  auto F = [&](int i, int j) -> char& { return front[i * width + j]; };
  auto B = [&](int i, int j) -> char& { return back[i * width + j]; };

  F(0, 0) = 1;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= k; ++j) {
      if (!F(i, j)) continue;
      if (mayBeEmpty(i)) F(i + 1, j) = 1;
      if (j == k) continue;
      int end = i + clue[j];
      if (!runFits(i, end)) continue;
      if (end == n) {
        F(n, j + 1) = 1;
      } else if (mayBeEmpty(end)) {
        F(end + 1, j + 1) = 1;
      }
    }
  }
  if (!F(n, k)) return false;

  B(n, k) = 1;
  for (int i = n - 1; i >= 0; --i) {
    for (int j = k; j >= 0; --j) {
      bool ok = mayBeEmpty(i) && B(i + 1, j);
      if (!ok && j < k) {
        int end = i + clue[j];
        if (runFits(i, end)) ok = end == n ? j + 1 == k : mayBeEmpty(end) && B(end + 1, j + 1);
      }
      B(i, j) = ok ? 1 : 0;
    }
  }

  std::vector<char> canFill(n, 0);
  std::vector<char> canEmpty(n, 0);
  // Fill marks are spread over whole runs with a difference array to stay linear per placement.
  std::vector<int> fillCover(n + 1, 0);
  for (int j = 0; j < k; ++j) {
    for (int start = 0; start + clue[j] <= n; ++start) {
      int end = start + clue[j];
      if (!F(start, j) || !runFits(start, end)) continue;
      bool rest = end == n ? j + 1 == k : mayBeEmpty(end) && B(end + 1, j + 1);
      if (!rest) continue;
      ++fillCover[start];
      --fillCover[end];
      if (end < n) canEmpty[end] = 1;  // the gap cell after the run
    }
  }
  int cover = 0;
  for (int i = 0; i < n; ++i) {
    cover += fillCover[i];
    canFill[i] = cover > 0 ? 1 : 0;
    for (int j = 0; j <= k && !canEmpty[i]; ++j) {
      if (F(i, j) && mayBeEmpty(i) && B(i + 1, j)) canEmpty[i] = 1;
    }
  }

  for (int i = 0; i < n; ++i) {
    if (!canFill[i] && !canEmpty[i]) return false;
  }
  for (int i = 0; i < n; ++i) {
    if (canFill[i] && !canEmpty[i]) line[i] = gcCellState::filled;
    if (canEmpty[i] && !canFill[i]) line[i] = gcCellState::empty;
  }
  return true;
}

gcLineSolver::Result gcLineSolver::solve() const {
  const int columnCount = columns();
  const int rowCount = rows();
  Result result;
  result.cells.assign(static_cast<std::size_t>(columnCount) * rowCount, gcCellState::unknown);

  // Solves one line given by its first cell and the step between its cells; false on a contradiction.
  auto solveOne = [&](const gcLineClue& clue, int first, int step, int count, bool& changed) {
    std::vector<gcCellState> line(count);
    for (int i = 0; i < count; ++i) line[i] = result.cells[first + i * step];
    std::vector<gcCellState> before = line;
    if (!solveLine(clue, line)) return false;
    if (line != before) {
      for (int i = 0; i < count; ++i) result.cells[first + i * step] = line[i];
      ++result.lineSolves;
      changed = true;
    }
    return true;
  };

  bool changed = true;
  while (changed) {
    changed = false;
    for (int row = 0; row < rowCount; ++row) {
      if (!solveOne(rowClues_[row], row * columnCount, 1, columnCount, changed)) {
        result.contradiction = true;
        return result;
      }
    }
    for (int column = 0; column < columnCount; ++column) {
      if (!solveOne(columnClues_[column], column, columnCount, rowCount, changed)) {
        result.contradiction = true;
        return result;
      }
    }
    if (changed) ++result.sweeps;
  }
  result.solved = true;
  for (gcCellState cell : result.cells) {
    if (cell == gcCellState::unknown) result.solved = false;
  }
  return result;
}
