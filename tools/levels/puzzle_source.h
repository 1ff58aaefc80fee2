// A puzzle as authored: a title and rows of "#" (filled) and "." (empty) in a text file.
#pragma once

#include <string>
#include <vector>

class gcPuzzleSource {
 public:
  // Smallest and largest grid the board lays out on the screen.
  static constexpr int kMinSide = 5;
  static constexpr int kMaxSide = 20;

  // Reads the text of one puzzle. False with a message naming the line when the text is not a
  // rectangle of "#" and "." between kMinSide and kMaxSide cells a side with at least one filled cell.
  bool parse(const std::string& text, std::string& error);

  const std::string& title() const { return title_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // Row-major, columns per row.
  const std::vector<bool>& filled() const { return filled_; }

 private:
  std::string title_;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<bool> filled_;
};
