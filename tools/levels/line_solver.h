// Line logic for nonograms: solves a puzzle from its clues one row or column at a time, without
// guessing. Used to prove that a shipped level has one solution that a player can reach by reasoning.
#pragma once

#include <vector>

// What is known about one cell while solving.
enum class gcCellState : unsigned char { unknown, filled, empty };

// The runs of filled cells of one line, in order; an empty list for a line without filled cells.
using gcLineClue = std::vector<int>;

class gcLineSolver {
 public:
  // Outcome of solving a whole grid by line logic.
  struct Result {
    bool contradiction = false;      // the clues admit no picture at all
    bool solved = false;             // every cell was decided; then the picture is the only solution
    int sweeps = 0;                  // passes over all rows and columns until nothing changed
    int lineSolves = 0;              // line deductions that changed at least one cell
    std::vector<gcCellState> cells;  // row-major, columns per row
  };

  gcLineSolver(std::vector<gcLineClue> rowClues, std::vector<gcLineClue> columnClues);

  // The clues of a picture given row-major as filled flags (columns per row).
  static gcLineSolver fromPicture(const std::vector<bool>& filled, int columns, int rows);

  // The runs of filled cells of one line.
  static gcLineClue runsOf(const std::vector<bool>& line);

  // Refines one line in place with everything its clue forces. False when the clue cannot fit the
  // line as it stands (the line is then left unchanged).
  static bool solveLine(const gcLineClue& clue, std::vector<gcCellState>& line);

  // Applies solveLine to every row and column until no line changes.
  Result solve() const;

  int columns() const { return static_cast<int>(columnClues_.size()); }
  int rows() const { return static_cast<int>(rowClues_.size()); }
  const std::vector<gcLineClue>& rowClues() const { return rowClues_; }
  const std::vector<gcLineClue>& columnClues() const { return columnClues_; }

 private:
  std::vector<gcLineClue> rowClues_;
  std::vector<gcLineClue> columnClues_;
};
