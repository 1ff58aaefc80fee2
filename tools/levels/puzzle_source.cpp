// Reads the text form of a puzzle (see puzzle_source.h and README.md).
#include "tools/levels/puzzle_source.h"

#include <sstream>

namespace {

const char kTitleKey[] = "title:";

std::string trimmed(const std::string& text) {
  const char* blanks = " \t\r";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

bool gcPuzzleSource::parse(const std::string& text, std::string& error) {
  title_.clear();
  columns_ = 0;
  rows_ = 0;
  filled_.clear();

  std::istringstream lines(text);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(lines, raw)) {
    ++lineNumber;
    std::string line = trimmed(raw);
    if (line.empty()) continue;
    if (line.compare(0, sizeof(kTitleKey) - 1, kTitleKey) == 0) {
      title_ = trimmed(line.substr(sizeof(kTitleKey) - 1));
      continue;
    }
    if (line.find_first_not_of("#.") != std::string::npos) {
      error = "line " + std::to_string(lineNumber) + ": a row holds only '#' and '.'";
      return false;
    }
    int width = static_cast<int>(line.size());
    if (rows_ > 0 && width != columns_) {
      error = "line " + std::to_string(lineNumber) + ": row of " + std::to_string(width) +
              " cells where the rows above have " + std::to_string(columns_);
      return false;
    }
    columns_ = width;
    ++rows_;
    for (char cell : line) filled_.push_back(cell == '#');
  }

  if (title_.empty()) {
    error = "no \"title:\" line";
    return false;
  }
  if (columns_ < kMinSide || columns_ > kMaxSide || rows_ < kMinSide || rows_ > kMaxSide) {
    error = "grid " + std::to_string(columns_) + "x" + std::to_string(rows_) + " is outside " +
            std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) + " cells a side";
    return false;
  }
  bool anyFilled = false;
  for (bool cell : filled_) anyFilled = anyFilled || cell;
  if (!anyFilled) {
    // The board counts progress over the filled cells; without any the level could never be won.
    error = "no filled cell";
    return false;
  }
  return true;
}
