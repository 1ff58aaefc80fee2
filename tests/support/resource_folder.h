// A temporary start-up folder whose Resources/ serves as the data folder, files put into it by
// name, and the fixture that gives every test a fresh one.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

namespace fs = std::filesystem;

// Writes the file, creating its folders.
void writeFile(const fs::path& path, const std::string& content);
// The whole file; empty when it cannot be read.
std::string readFile(const fs::path& path);
// A width x height PNG of one colour (the R, G, B, A bytes from high to low), creating its folders.
bool writePng(const fs::path& path, int width, int height, std::uint32_t rgba = 0xFFFFFFFF);

struct PngSize {
  const char* name;
  int width, height;
};
// The white PNGs of the folder that are not there yet (a folder shared by a whole test program
// keeps those of earlier tests). Each of its own size, a drawn quad tells which texture it is.
bool writeMissingPngs(const fs::path& folder, const std::vector<PngSize>& pngs);

// A fresh folder below /tmp ("/tmp/nonogram_<label>_XXXXXX"), removed with everything in it when it
// ends. path is empty when none could be made.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& label = "test");
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  // The folder with a trailing "/", as the save folder is given.
  std::string slashed() const { return path.string() + "/"; }

  fs::path path;
};

// A fresh temporary folder made the current folder; the engine's paths are forgotten, so that
// getAppPaths creates Resources/ in it and makes that current. When it ends, the earlier folder
// is current again, the paths are forgotten and the folder is gone.
class ResourceFolder {
 public:
  // The folder is named "/tmp/nonogram_<label>_XXXXXX".
  explicit ResourceFolder(const std::string& label = "data");
  ~ResourceFolder();
  ResourceFolder(const ResourceFolder&) = delete;
  ResourceFolder& operator=(const ResourceFolder&) = delete;

  // False when no folder could be made.
  bool made() const { return !mStart.path.empty(); }
  const fs::path& start() const { return mStart.path; }
  // Resources/ as the engine has it (made current on the first call).
  fs::path resources() const;
  // A file below Resources/, by its path there.
  void put(const std::string& name, const std::string& content) const;
  bool putPng(const std::string& name, int width, int height, std::uint32_t rgba = 0xFFFFFFFF) const;
  // The source tree's Resources/<name> linked into this Resources/: the engine only reads, and
  // nothing lands in the source tree.
  void linkShipped(const std::string& name) const;

 private:
  fs::path mPrevious;
  TemporaryFolder mStart;
};

// Every test in a fresh resource folder (see ResourceFolder).
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  fs::path resources() { return mFolder->resources(); }
  void put(const std::string& name, const std::string& content) { mFolder->put(name, content); }
  ResourceFolder& folder() { return *mFolder; }

  fs::path start_;

 private:
  std::unique_ptr<ResourceFolder> mFolder;
};

}  // namespace test_support
