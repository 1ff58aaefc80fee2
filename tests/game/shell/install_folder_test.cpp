// The installed game's data folder, found from the program's path: only a folder that holds
// Resources/, reached from the program's real folder.
#include "game/shell/install_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/resource_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(InstallFolder, FindsTheDataBesideTheProgramOnly) {
  test_support::TemporaryFolder prefix("install");
  ASSERT_FALSE(prefix.path.empty());
  const fs::path root = fs::canonical(prefix.path);
  test_support::writeFile(root / "bin/nonogram", "program");
  test_support::writeFile(root / "share/nonogram/Resources/game.xml", "<game/>");
  test_support::writeFile(root / "share/empty/readme", "no data here");
  // A link to the program elsewhere still leads to the program's own folder.
  fs::create_directories(root / "elsewhere");
  fs::create_symlink(root / "bin/nonogram", root / "elsewhere/nonogram");
  const std::string data = (root / "share/nonogram").string();

  struct Case {
    const char* label;
    fs::path program;
    const char* relative;
    std::string expected;
  };
  const Case cases[] = {
      {"installed", root / "bin/nonogram", "../share/nonogram", data},
      {"by a link", root / "elsewhere/nonogram", "../share/nonogram", data},
      {"no Resources/ there", root / "bin/nonogram", "../share/empty", ""},
      {"no such folder", root / "bin/nonogram", "../share/missing", ""},
      {"an absolute path", root / "bin/nonogram", data.c_str(), ""},
      {"no program", root / "bin/missing", "../share/nonogram", ""},
      {"no path at all", "", "../share/nonogram", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(installedDataFolder(c.program.string(), c.relative), c.expected);
  }
}

TEST(InstallFolder, TheRunningProgramIsKnown) {
  const std::string program = runningProgramPath();
  ASSERT_FALSE(program.empty());
  EXPECT_TRUE(fs::is_regular_file(program));
  // A test program lies in the build folder, where no installed data sits beside it.
  EXPECT_FALSE(enterInstalledDataFolder());
}

}  // namespace
