// The game data tests' resource folder: a fresh one per test with a resource manager, and pack
// folders written into it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/resource_manager.h"
#include "tests/support/resource_folder.h"

namespace gamedata_test {

namespace fs = std::filesystem;
using test_support::readFile;
using test_support::TemporaryFolder;
using test_support::writeFile;

class DataFolderTest : public test_support::DataFolderTest {
 protected:
  void SetUp() override {
    test_support::DataFolderTest::SetUp();
    resources_ = resources();
    createResourceManager();
  }
  void TearDown() override {
    destroyResourceManager();
    test_support::DataFolderTest::TearDown();
  }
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

  fs::path resources_;
};

}  // namespace gamedata_test
