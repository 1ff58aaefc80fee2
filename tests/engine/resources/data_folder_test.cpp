#include "engine/resources/data_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/app_frame.h"
#include "engine/platform/callback.h"
#include "tests/engine/resources/resource_test_support.h"
#include "tests/support/app_slots.h"

namespace {

using resource_test::DataFolderTest;
using resource_test::makeZip;
using resource_test::writeFile;
namespace fs = std::filesystem;

int gMessages = 0;
int countMessage(std::intptr_t) { return ++gMessages; }

// Counts the engine messages raised while it lives.
class MessageCounter {
 public:
  MessageCounter() {
    gMessages = 0;
    slots_.set(AppEvent::ENGINE_MESSAGE, &countMessage);
  }

 private:
  test_support::ScopedAppSlots slots_;
};

std::vector<std::string> asVector(const VS_STRING_QUEUE& queue) { return {queue.begin(), queue.end()}; }

TEST_F(DataFolderTest, SetUpCreatesResourcesAndMakesItCurrent) {
  MessageCounter messages;
  const VS_APP_PATHS& paths = getAppPaths();
  const std::string start = start_.string();
  EXPECT_EQ(paths.baseFolder, start + "/");
  EXPECT_EQ(paths.resourcesFolder, start + "/Resources/");
  EXPECT_EQ(paths.currentFolder, paths.resourcesFolder);
  EXPECT_TRUE(fs::is_directory(start_ / "Resources"));
  EXPECT_EQ(fs::current_path(), start_ / "Resources");
  EXPECT_EQ(readCurrentFolder(), start + "/Resources");
  EXPECT_EQ(gMessages, 1);  // raised after creating the folder, with the message unchanged
  EXPECT_EQ(&getAppPaths(), &paths);
}

TEST_F(DataFolderTest, ExistingResourcesRaisesNothing) {
  fs::create_directory(start_ / "Resources");
  MessageCounter messages;
  getAppPaths();
  EXPECT_EQ(gMessages, 0);
}

TEST_F(DataFolderTest, ResourcesThatCannotBeCreatedIsReportedAndTheRunGoesOn) {
  writeFile(start_ / "Resources", "a file where the folder should be");
  MessageCounter messages;
  const std::string previous = gEngineMessage;
  getAppPaths();
  EXPECT_EQ(gEngineMessage, "Cant create \"Resources\"directory");
  EXPECT_EQ(gMessages, 1);
  gEngineMessage = previous;
}

TEST_F(DataFolderTest, CreateFolderPathMakesEveryMissingFolder) {
  resources();
  writeFile(start_ / "file", "x");
  struct Case {
    std::string path;
    bool result;
    std::string made;
  };
  const std::vector<Case> cases = {
      {"one/two/three", true, "one/two/three"},
      {"one/two/three", true, "one/two/three"},  // existing already
      {"back\\slashed\\path", true, "back/slashed/path"},
      {"trailing/slash/", true, "trailing/slash"},
      {(start_ / "absolute/inner").string(), true, (start_ / "absolute/inner").string()},
      {(start_ / "file/below").string(), false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(createFolderPath(c.path), c.result);
    if (c.result) {
      EXPECT_TRUE(fs::is_directory(c.made));
    }
  }
}

// A backslash is an ordinary character in a Linux folder name: only the folders still to be made,
// whose names come from data, take it as a separator.
TEST_F(DataFolderTest, BackslashesInTheStartUpFolderAreKept) {
  const fs::path start = start_ / "game\\folder";
  fs::create_directories(start / "Resources");
  fs::current_path(start);
  clearAppPaths();
  const VS_APP_PATHS& paths = getAppPaths();
  EXPECT_EQ(paths.baseFolder, start.string() + "/");
  EXPECT_EQ(paths.resourcesFolder, start.string() + "/Resources/");
  EXPECT_EQ(fs::current_path(), start / "Resources");
  EXPECT_EQ(readCurrentFolder(), (start / "Resources").string());

  const fs::path fresh = start_ / "fresh\\start";
  fs::create_directories(fresh);
  fs::current_path(fresh);
  clearAppPaths();
  getAppPaths();
  EXPECT_TRUE(fs::is_directory(fresh / "Resources"));
  EXPECT_FALSE(fs::exists(start_ / "fresh"));

  EXPECT_TRUE(createFolderPath(start.string() + "/saves\\profile/"));
  EXPECT_TRUE(fs::is_directory(start / "saves/profile"));
}

TEST_F(DataFolderTest, ListingsAreFilteredAndSortedByteWise) {
  const fs::path folder = resources() / "list";
  for (const char* name :
       {"b.xml", "a.txt", "B.xml", "noext", ".hidden", "Zeta.XML", "\xC3\xA9t\xC3\xA9.xml"}) {
    writeFile(folder / name, name);
  }
  fs::create_directories(folder / "sub");
  fs::create_directories(folder / "Sub.xml");
  struct Case {
    int mode;
    std::string extension;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {LIST_FILES, "*", {".hidden", "B.xml", "Zeta.XML", "a.txt", "b.xml", "noext", "\xC3\xA9t\xC3\xA9.xml"}},
      {LIST_FILES, "xml", {"B.xml", "b.xml", "\xC3\xA9t\xC3\xA9.xml"}},
      {LIST_FILES, "txt", {"a.txt"}},
      {LIST_FOLDERS, "*", {"Sub.xml", "sub"}},
      {LIST_FOLDERS, "xml", {"Sub.xml"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension + " mode " + std::to_string(c.mode));
    VS_STRING_QUEUE queue;
    listFolder("list", c.mode, c.extension, queue);
    EXPECT_EQ(asVector(queue), c.names);
  }
  VS_STRING_QUEUE queue = {"kept"};
  listFolder("list/sub", LIST_FILES, "*", queue);
  listFolder("missing", LIST_FILES, "*", queue);
  EXPECT_EQ(asVector(queue), std::vector<std::string>{"kept"});
  EXPECT_EQ(asVector(listFiles("list")).size(), 7u);
}

TEST_F(DataFolderTest, ZipArchivesAreRecognisedByTheirFirstBytes) {
  const fs::path folder = resources();
  writeFile(folder / "inside.txt", "content");
  ASSERT_TRUE(makeZip(folder, "archive.dat", "-0", {"inside.txt"}));
  writeFile(folder / "fake.zip", "not an archive");
  writeFile(folder / "newline", "\nPK\x03\x04");
  writeFile(folder / "signature", std::string("PK\x03", 3));
  writeFile(folder / "short", "P");
  writeFile(folder / "empty", "");
  struct Case {
    const char* name;
    int type;
  };
  for (const Case& c : std::vector<Case>{{"archive.dat", kZipSignature},
                                         {"fake.zip", 0},
                                         {"newline", 0},
                                         {"signature", kZipSignature},
                                         {"short", 0},
                                         {"empty", 0},
                                         {"missing", -1}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sniffFileType((folder / c.name).string()), c.type);
  }
  EXPECT_EQ(kZipSignature, 0x34B50);
}

}  // namespace

TEST_F(DataFolderTest, FileInsideFolderResolvesOnlyFilesThatStayInside) {
  const fs::path folder = resources();
  writeFile(folder / "data/image/ok.png", "x");
  writeFile(start_ / "outside.png", "x");
  fs::create_symlink(start_ / "outside.png", folder / "data/image/escape.png");
  fs::create_symlink(folder / "data/image/ok.png", folder / "data/image/alias.png");
  fs::create_symlink(start_, folder / "data/up");
  const std::string inside = fs::canonical(folder / "data/image/ok.png").generic_string();
  struct Case {
    std::string relative;
    std::string expected;
  };
  const Case cases[] = {
      {"data/image/ok.png", inside},
      {"./data//image/ok.png", inside},
      {"data/image/alias.png", inside},  // a link that stays inside
      {"data/image/escape.png", ""},     // a link to a file outside
      {"data/up/outside.png", ""},       // through a linked folder outside
      {"../outside.png", ""},
      {"data/image/../image/ok.png", ""},  // ".." is refused even when it would stay inside
      {(start_ / "outside.png").string(), ""},
      {inside, ""},  // absolute, even inside
      {"data/image/missing.png", ""},
      {"data/image", ""},  // a folder
      {"", ""},
  };
  for (const std::string& root : {folder.string(), folder.string() + "/"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(root + " | " + c.relative);
      EXPECT_EQ(fileInsideFolder(root, c.relative), c.expected);
    }
  }
  EXPECT_EQ(fileInsideFolder((start_ / "nowhere").string(), "ok.png"), "");
}
