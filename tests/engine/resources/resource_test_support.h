// Test helpers for the resource tests: velpak files and archives made with the zip tool, beside
// the shared resource folder.
#pragma once
#include <gtest/gtest.h>
#include <lzo/lzo1x.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/data_folder.h"
#include "tests/support/fake_resource_services.h"
#include "tests/support/resource_folder.h"

namespace resource_test {

namespace fs = std::filesystem;
using test_support::DataFolderTest;
using test_support::ManagerTest;
using test_support::readFile;
using test_support::writeFile;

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

}  // namespace resource_test
