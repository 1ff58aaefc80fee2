// Temporary folders and small file helpers for the game data tests.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"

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

// A fresh start-up folder made current, with its Resources/ and a resource manager.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(start_.path);
    clearAppPaths();
    resources_ = getAppPaths().resourcesFolder;
    createResourceManager();
  }
  void TearDown() override {
    destroyResourceManager();
    clearAppPaths();
    fs::current_path(previous_);
  }
  void put(const std::string& path, const std::string& text) { writeText(resources_ / path, text); }
  // A pack folder: the level files, a description "pack.xml" with these properties and a
  // "pages.xml" of itemCount level items.
  void putPack(const std::string& folder, const std::vector<std::string>& files, int itemCount,
               const std::string& properties = "") {
    for (const std::string& file : files) put(folder + "/" + file, "<level/>");
    put(folder + "/main/pack.xml", "<item size=\"200 100\"><property>" + properties + "</property></item>");
    std::string pages = "<pages cols=\"4\" rows=\"3\">";
    for (int i = 0; i < itemCount; ++i) pages += "<level size=\"64 64\"/>";
    put(folder + "/main/pages.xml", pages + "</pages>");
  }

  TemporaryFolder start_;
  fs::path resources_;
  fs::path previous_;
};

}  // namespace gamedata_test
