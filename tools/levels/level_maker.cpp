// Turns the text puzzles under a puzzles folder into the level files of the game's pack folders.
// Usage: level_maker [--check] PUZZLES_FOLDER RESOURCES_FOLDER
// Every puzzle must be solvable by line logic alone; nothing is written unless all of them are.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levels/level_layout.h"
#include "tools/levels/level_writer.h"
#include "tools/levels/line_solver.h"
#include "tools/levels/puzzle_source.h"

namespace fs = std::filesystem;

namespace {

struct Level {
  std::string pack;
  std::string name;  // file name without extension
  gcPuzzleSource source;
  gcLineSolver::Result result;
};

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Entries of a folder, sorted by name, of one kind (folders or plain files).
std::vector<fs::path> listSorted(const fs::path& folder, bool folders) {
  std::vector<fs::path> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kindError;
    bool isFolder = it->is_directory(kindError);
    bool isFile = it->is_regular_file(kindError);
    if (folders ? isFolder : isFile) entries.push_back(it->path());
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

bool readText(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return !in.bad();
}

bool matchesPicture(const gcLineSolver::Result& result, const std::vector<bool>& filled) {
  for (std::size_t i = 0; i < filled.size(); ++i) {
    if ((result.cells[i] == gcCellState::filled) != filled[i]) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool checkOnly = false;
  std::vector<std::string> folders;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--check") {
      checkOnly = true;
    } else {
      folders.push_back(argument);
    }
  }
  if (folders.size() != 2) {
    std::fprintf(stderr, "usage: %s [--check] PUZZLES_FOLDER RESOURCES_FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path puzzles = folders[0];
  const fs::path resources = folders[1];

  std::vector<Level> levels;
  int failures = 0;
  std::vector<fs::path> packs = listSorted(puzzles, true);
  if (packs.empty()) {
    std::fprintf(stderr, "%s: no pack folders\n", puzzles.c_str());
    return 1;
  }
  for (const fs::path& packFolder : packs) {
    std::string pack = packFolder.filename().string();
    // The game takes only folders named so as packs.
    if (!startsWith(pack, "pack") && !startsWith(pack, "tutorial")) {
      std::fprintf(stderr, "%s: a pack folder's name begins with \"pack\" or \"tutorial\"\n",
                   packFolder.c_str());
      ++failures;
      continue;
    }
    for (const fs::path& file : listSorted(packFolder, false)) {
      if (file.extension() != ".txt") continue;
      Level level;
      level.pack = pack;
      level.name = file.stem().string();
      // The game names a level by its file name up to the first ".".
      if (level.name.empty() || level.name.find('.') != std::string::npos) {
        std::fprintf(stderr, "%s: a puzzle's name holds no \".\"\n", file.c_str());
        ++failures;
        continue;
      }
      std::string text;
      std::string error;
      if (!readText(file, text)) {
        std::fprintf(stderr, "%s: cannot read\n", file.c_str());
        ++failures;
        continue;
      }
      if (!level.source.parse(text, error)) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
        ++failures;
        continue;
      }
      gcLineSolver solver =
          gcLineSolver::fromPicture(level.source.filled(), level.source.columns(), level.source.rows());
      level.result = solver.solve();
      if (!level.result.solved || !matchesPicture(level.result, level.source.filled())) {
        int unknown = static_cast<int>(
            std::count(level.result.cells.begin(), level.result.cells.end(), gcCellState::unknown));
        std::fprintf(stderr, "%s: line logic leaves %d cells undecided\n", file.c_str(), unknown);
        for (int row = 0; row < level.source.rows(); ++row) {
          std::string line;
          for (int column = 0; column < level.source.columns(); ++column) {
            gcCellState cell = level.result.cells[row * level.source.columns() + column];
            line += cell == gcCellState::filled ? '#' : cell == gcCellState::empty ? '.' : '?';
          }
          std::fprintf(stderr, "  %s\n", line.c_str());
        }
        ++failures;
        continue;
      }
      levels.push_back(std::move(level));
    }
  }

  std::printf("%-12s %-10s %-16s %6s %7s %7s\n", "pack", "level", "title", "size", "sweeps", "lines");
  for (const Level& level : levels) {
    std::string size = std::to_string(level.source.columns()) + "x" + std::to_string(level.source.rows());
    std::printf("%-12s %-10s %-16s %6s %7d %7d\n", level.pack.c_str(), level.name.c_str(),
                level.source.title().c_str(), size.c_str(), level.result.sweeps, level.result.lineSolves);
  }
  if (failures > 0) {
    std::fprintf(stderr, "%d puzzle(s) failed; nothing written\n", failures);
    return 1;
  }
  if (checkOnly) return 0;

  std::set<fs::path> written;
  for (const Level& level : levels) {
    fs::path folder = resources / level.pack;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
      std::fprintf(stderr, "%s: %s\n", folder.c_str(), ec.message().c_str());
      return 1;
    }
    fs::path path = folder / (level.name + ".xml");
    gcLevelLayout layout = gcLevelLayout::forGrid(level.source.columns(), level.source.rows());
    std::string error;
    if (!writeLevelFile(path.string(), layout, level.source.filled(), error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    written.insert(path);
  }
  // Every file directly in a pack folder becomes a level of that pack, so a stray one matters.
  std::set<std::string> packNames;
  for (const Level& level : levels) packNames.insert(level.pack);
  for (const std::string& pack : packNames) {
    for (const fs::path& file : listSorted(resources / pack, false)) {
      if (!written.count(file)) {
        std::fprintf(stderr, "warning: %s has no puzzle source but the game will take it as a level\n",
                     file.c_str());
      }
    }
  }
  std::printf("wrote %zu level files under %s\n", written.size(), resources.c_str());
  return 0;
}
