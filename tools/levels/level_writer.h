// Writes a level file: the grid settings and one element per cell with its solution type.
#pragma once

#include <string>
#include <vector>

#include "tools/levels/level_layout.h"

// Solution types of a cell as the board reads them.
constexpr int kCellFilled = 100;
constexpr int kCellCrossed = 101;

// Writes the level of a picture (row-major filled flags, layout.columns per row) to path. False with
// a message when the file cannot be written.
bool writeLevelFile(const std::string& path, const gcLevelLayout& layout, const std::vector<bool>& filled,
                    std::string& error);
