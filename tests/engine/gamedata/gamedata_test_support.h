// Temporary folders and small file helpers for the game data tests.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gamedata_test {

namespace fs = std::filesystem;

inline void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh folder below /tmp, removed afterwards.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    char pattern[] = "/tmp/nonogram_gamedata_XXXXXX";
    if (mkdtemp(pattern)) path = pattern;
  }
  ~TemporaryFolder() {
    std::error_code error;
    if (!path.empty()) fs::remove_all(path, error);
  }
  // The folder with a trailing "/", as the save folder is given.
  std::string slashed() const { return path.string() + "/"; }

  fs::path path;
};

}  // namespace gamedata_test
