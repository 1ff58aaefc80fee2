// Every level file the game ships must load as a board that fits the screen, and its picture must be
// the only solution of its clues, reachable by line logic alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levels/level_layout.h"
#include "tools/levels/line_solver.h"

namespace fs = std::filesystem;

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kOrdinaryPacks = 6;
constexpr int kFilled = 100;
constexpr int kCrossed = 101;

fs::path resourcesFolder() { return fs::path(NONOGRAM_SOURCE_DIR) / "Resources"; }

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The level files as the pack manager finds them: every plain file directly in a folder of
// Resources/ whose name begins with "pack" or "tutorial", in ascending name order.
std::vector<fs::path> shippedLevelFiles() {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator pack(resourcesFolder(), ec), end; !ec && pack != end; pack.increment(ec)) {
    std::string name = pack->path().filename().string();
    std::error_code kind;
    if (!pack->is_directory(kind) || (!startsWith(name, "pack") && !startsWith(name, "tutorial"))) continue;
    std::error_code inner;
    for (fs::directory_iterator file(pack->path(), inner), fileEnd; !inner && file != fileEnd;
         file.increment(inner)) {
      if (file->is_regular_file(kind)) files.push_back(file->path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool readPair(const pugi::xml_node& node, const char* name, int& a, int& b) {
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return false;
  std::istringstream in(attribute.value());
  return static_cast<bool>(in >> a >> b);
}

// What a test needs of a level file, read the way the board reads it.
struct ShippedLevel {
  int columns = 0, rows = 0;
  int cellWidth = 0, cellHeight = 0;
  int blockColumns = 0, blockRows = 0;
  int shiftX = 0, shiftY = 0;
  int positionX = 0, positionY = 0;
  std::vector<bool> filled;
};

::testing::AssertionResult loadLevel(const fs::path& path, ShippedLevel& level) {
  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_file(path.c_str());
  if (!parsed) return ::testing::AssertionFailure() << "not XML: " << parsed.description();
  pugi::xml_node root = document.first_child();
  while (root && root.type() != pugi::node_element) root = root.next_sibling();
  pugi::xml_node settings = root.child("settings");
  pugi::xml_node cells = root.child("gElements");
  if (!settings || !cells) return ::testing::AssertionFailure() << "no \"settings\" or \"gElements\"";
  if (!readPair(settings, "elSize", level.cellWidth, level.cellHeight) ||
      !readPair(settings, "grid", level.columns, level.rows) ||
      !readPair(settings, "block", level.blockColumns, level.blockRows) ||
      !readPair(settings, "shiftBlock", level.shiftX, level.shiftY) ||
      !readPair(settings, "position", level.positionX, level.positionY) || !settings.attribute("bonuses")) {
    return ::testing::AssertionFailure() << "a grid setting is missing or not a pair of numbers";
  }
  for (const char* sprite : {"block", "selection_yes", "selection_no"}) {
    if (!settings.child(sprite)) return ::testing::AssertionFailure() << "no \"" << sprite << "\" sprite";
  }
  for (pugi::xml_node cell = cells.first_child(); cell; cell = cell.next_sibling()) {
    if (cell.type() != pugi::node_element) continue;
    int type = cell.attribute("type").as_int(0);
    if (type != kFilled && type != kCrossed) return ::testing::AssertionFailure() << "cell type " << type;
    level.filled.push_back(type == kFilled);
  }
  if (level.filled.size() != static_cast<std::size_t>(level.columns) * level.rows) {
    return ::testing::AssertionFailure()
           << level.filled.size() << " cells for a grid of " << level.columns << "x" << level.rows;
  }
  return ::testing::AssertionSuccess();
}

int longestClue(const std::vector<gcLineClue>& clues) {
  std::size_t longest = 1;  // a line without filled cells still shows its "0"
  for (const gcLineClue& clue : clues) longest = std::max(longest, clue.size());
  return static_cast<int>(longest);
}

// Pixel extent of the grid along one axis, as the grid settings compute it: whole blocks and gaps.
int gridExtent(int cells, int block, int cellSize, int shift) {
  int blocks = (cells + block - 1) / block;
  return blocks * block * cellSize - (blocks + 1) * shift;
}

// Checks one level file; fatal failures end only this file's check.
void checkLevel(const fs::path& path) {
  ShippedLevel level;
  ASSERT_TRUE(loadLevel(path, level));
  EXPECT_GE(std::min(level.columns, level.rows), 5);
  EXPECT_LE(std::max(level.columns, level.rows), 20);
  EXPECT_EQ(level.blockColumns, 5);
  EXPECT_EQ(level.blockRows, 5);
  EXPECT_NE(std::count(level.filled.begin(), level.filled.end(), true), 0)
      << "a level without filled cells is never won";

  gcLineSolver solver = gcLineSolver::fromPicture(level.filled, level.columns, level.rows);
  int width = gridExtent(level.columns, level.blockColumns, level.cellWidth, level.shiftX);
  int height = gridExtent(level.rows, level.blockRows, level.cellHeight, level.shiftY);
  int left = level.positionX - width / 2 -
             longestClue(solver.rowClues()) * gcLevelLayout::clueSlotFor(level.cellWidth);
  int top = level.positionY - height / 2 -
            longestClue(solver.columnClues()) * gcLevelLayout::clueSlotFor(level.cellHeight);
  EXPECT_GE(left, 0) << "row clues run off the screen";
  EXPECT_GE(top, 0) << "column clues run off the screen";
  EXPECT_LE(level.positionX + width / 2, kScreenWidth);
  EXPECT_LE(level.positionY + height / 2, kScreenHeight);

  gcLineSolver::Result result = solver.solve();
  ASSERT_FALSE(result.contradiction);
  ASSERT_TRUE(result.solved) << "line logic alone does not decide every cell";
  for (std::size_t i = 0; i < level.filled.size(); ++i) {
    ASSERT_EQ(result.cells[i] == gcCellState::filled, level.filled[i]) << "cell " << i;
  }
}

// Every file, including ones added since the test was built: the list is made when the test runs.
TEST(ShippedLevels, LoadFitTheScreenAndSolveByLineLogicAlone) {
  std::vector<fs::path> files = shippedLevelFiles();
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    checkLevel(file);
  }
}

TEST(LevelLayout, EveryGridFromFiveToTwentyFitsWithRoomForItsMostClues) {
  for (int columns = 5; columns <= 20; ++columns) {
    for (int rows = 5; rows <= 20; ++rows) {
      SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
      gcLevelLayout layout = gcLevelLayout::forGrid(columns, rows);
      int width = gridExtent(columns, 5, layout.elSize, gcLevelLayout::kShiftBlock);
      int height = gridExtent(rows, 5, layout.elSize, gcLevelLayout::kShiftBlock);
      EXPECT_EQ(width, layout.gridWidth());
      EXPECT_EQ(height, layout.gridHeight());
      // A line of n cells has at most (n + 1) / 2 runs.
      EXPECT_GE(layout.positionX - width / 2 - (columns + 1) / 2 * gcLevelLayout::clueSlotFor(layout.elSize),
                0);
      EXPECT_GE(layout.positionY - height / 2 - (rows + 1) / 2 * gcLevelLayout::clueSlotFor(layout.elSize),
                0);
      EXPECT_LE(layout.positionX + width / 2, kScreenWidth - gcLevelLayout::kControlStrip);
      EXPECT_LE(layout.positionY + height / 2, kScreenHeight);
      // Block backgrounds drawn at steps of (side + shiftBlock) start where the cells' blocks start.
      EXPECT_EQ(layout.blockSpriteSide() + gcLevelLayout::kShiftBlock,
                5 * layout.elSize - gcLevelLayout::kShiftBlock);
    }
  }
}

// The ordinary packs, in the order the pack manager numbers them, each a gentle climb: no level is
// smaller than the one before it, and no pack starts or ends below the pack before it.
TEST(ShippedPacks, OrdinaryPacksGrowWithinAndAcrossAndTheTutorialStaysSmall) {
  std::map<std::string, std::vector<int>> areas;  // level areas by pack, in level order
  for (const fs::path& file : shippedLevelFiles()) {
    ShippedLevel level;
    ASSERT_TRUE(loadLevel(file, level)) << file;
    areas[file.parent_path().filename().string()].push_back(level.columns * level.rows);
  }
  int packs = 0, previousFirst = 0, previousLast = 0;
  for (const auto& [pack, levels] : areas) {
    SCOPED_TRACE(pack);
    if (startsWith(pack, "tutorial")) {
      for (int area : levels) EXPECT_EQ(area, 5 * 5);
      continue;
    }
    ++packs;
    EXPECT_GE(levels.size(), 15u);
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end())) << "a level is smaller than the one before";
    EXPECT_GE(levels.front(), previousFirst);
    EXPECT_GE(levels.back(), previousLast);
    previousFirst = levels.front();
    previousLast = levels.back();
  }
  EXPECT_GE(packs, kOrdinaryPacks);
  EXPECT_EQ(previousLast, 20 * 20) << "the last pack ends at the largest size";
}

// All fillings of a line that agree with what is known and with the clue, by brute force.
std::vector<std::vector<bool>> consistentFillings(const gcLineClue& clue,
                                                  const std::vector<gcCellState>& known) {
  std::vector<std::vector<bool>> fillings;
  const int n = static_cast<int>(known.size());
  for (unsigned bits = 0; bits < (1u << n); ++bits) {
    std::vector<bool> line(n);
    bool agrees = true;
    for (int i = 0; i < n; ++i) {
      line[i] = (bits >> i) & 1u;
      if ((known[i] == gcCellState::filled && !line[i]) || (known[i] == gcCellState::empty && line[i])) {
        agrees = false;
      }
    }
    if (agrees && gcLineSolver::runsOf(line) == clue) fillings.push_back(line);
  }
  return fillings;
}

TEST(LineSolver, SolveLineDecidesExactlyWhatEveryFillingAgreesOn) {
  std::mt19937 random(12345);
  for (int round = 0; round < 4000; ++round) {
    const int n = 1 + static_cast<int>(random() % 10);
    // A clue from a random line, so most cases can be satisfied; random knowledge may still contradict it.
    std::vector<bool> source(n);
    for (int i = 0; i < n; ++i) source[i] = random() % 2 == 0;
    gcLineClue clue = gcLineSolver::runsOf(source);
    if (round % 7 == 0 && !clue.empty()) clue.back() += 1;
    std::vector<gcCellState> line(n);
    for (int i = 0; i < n; ++i) line[i] = static_cast<gcCellState>(random() % 3);

    std::vector<std::vector<bool>> fillings = consistentFillings(clue, line);
    std::vector<gcCellState> solved = line;
    bool ok = gcLineSolver::solveLine(clue, solved);
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(ok, !fillings.empty());
    if (!ok) {
      EXPECT_EQ(solved, line) << "a refused line stays as it was";
      continue;
    }
    for (int i = 0; i < n; ++i) {
      bool everFilled = false, everEmpty = false;
      for (const std::vector<bool>& filling : fillings) (filling[i] ? everFilled : everEmpty) = true;
      gcCellState expected = everFilled && everEmpty ? gcCellState::unknown
                             : everFilled            ? gcCellState::filled
                                                     : gcCellState::empty;
      ASSERT_EQ(solved[i], expected) << "cell " << i;
    }
  }
}

TEST(LineSolver, SolveReportsGuessesAndContradictions) {
  // Two diagonal cells: the clues also fit the other diagonal, so line logic cannot decide.
  gcLineSolver diagonal = gcLineSolver::fromPicture({true, false, false, true}, 2, 2);
  gcLineSolver::Result guess = diagonal.solve();
  EXPECT_FALSE(guess.contradiction);
  EXPECT_FALSE(guess.solved);

  // The rows fill every cell; the columns allow one each.
  gcLineSolver impossible({{2}, {2}}, {{1}, {1}});
  EXPECT_TRUE(impossible.solve().contradiction);

  // A plus sign needs the columns to finish what the rows begin.
  gcLineSolver plus =
      gcLineSolver::fromPicture({false, true, false, true, true, true, false, true, false}, 3, 3);
  gcLineSolver::Result solved = plus.solve();
  EXPECT_TRUE(solved.solved);
  EXPECT_EQ(solved.cells[4], gcCellState::filled);
  EXPECT_EQ(solved.cells[0], gcCellState::empty);

  // A clue longer than its line is refused.
  std::vector<gcCellState> line(3, gcCellState::unknown);
  EXPECT_FALSE(gcLineSolver::solveLine({4}, line));
  EXPECT_FALSE(gcLineSolver::solveLine({0}, line));
}

}  // namespace
