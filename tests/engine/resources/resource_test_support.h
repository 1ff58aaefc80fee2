// Test helpers for the data folder: a fresh start-up folder per test with Resources/ made current,
// file writers, velpak files and archives made with the zip tool.
#pragma once
#include <gtest/gtest.h>
#include <lzo/lzo1x.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/data_folder.h"

namespace resource_test {

namespace fs = std::filesystem;

inline void writeFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One LZO1X-1 stream of the input.
inline std::string lzoCompress(const std::string& input) {
  EXPECT_EQ(lzo_init(), LZO_E_OK);
  std::vector<unsigned char> out(input.size() + input.size() / 16 + 64 + 3);
  std::vector<unsigned char> work(LZO1X_1_MEM_COMPRESS);
  lzo_uint outSize = out.size();
  EXPECT_EQ(lzo1x_1_compress(reinterpret_cast<const unsigned char*>(input.data()), input.size(), out.data(),
                             &outSize, work.data()),
            LZO_E_OK);
  return std::string(reinterpret_cast<const char*>(out.data()), outSize);
}

// The velpak header claiming the given unpacked length.
inline std::string velpakHeader(std::uint32_t length) {
  std::string header = "velpak";
  for (int i = 0; i < 4; ++i) header += static_cast<char>((length >> (8 * i)) & 0xFF);
  return header;
}

inline std::string velpak(const std::string& input, std::uint32_t claimed) {
  return velpakHeader(claimed) + lzoCompress(input);
}
inline std::string velpak(const std::string& input) {
  return velpak(input, static_cast<std::uint32_t>(input.size()));
}

// Runs the zip tool in folder: zip -q -X <level> archive names... (names relative to folder).
inline bool makeZip(const fs::path& folder, const std::string& archive, const std::string& level,
                    const std::vector<std::string>& names) {
  std::string command = "cd '" + folder.string() + "' && zip -q -X " + level + " '" + archive + "'";
  for (const std::string& name : names) command += " '" + name + "'";
  return std::system(command.c_str()) == 0;
}

// A new empty start-up folder made current; getAppPaths then creates Resources/ in it.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    char pattern[] = "/tmp/nonogram_data_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    start_ = pattern;
    fs::current_path(start_);
    clearAppPaths();
  }
  void TearDown() override {
    clearAppPaths();
    fs::current_path(previous_);
    std::error_code error;
    fs::remove_all(start_, error);
  }
  // Resources/ below the start-up folder, created and made current.
  fs::path resources() { return fs::path(getAppPaths().resourcesFolder); }

  fs::path previous_;
  fs::path start_;
};

}  // namespace resource_test
