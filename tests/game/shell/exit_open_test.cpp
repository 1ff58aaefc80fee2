/*
 * Builds a throwaway folder tree with pages inside and outside a game folder, then checks which
 * names exitDocumentPath resolves to a path and which it answers with an empty string.
 */
#include "game/shell/exit_open.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Only a document that really lies inside the game's folder is opened at exit.
TEST(ExitOpen, OnlyADocumentInsideTheStartupFolderIsOpened) {
  // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
  char pattern[] = "/tmp/nonogram_exit_XXXXXX";
  const fs::path root = mkdtemp(pattern);
  fs::create_directories(root / "game" / "docs");
  std::ofstream(root / "game" / "docs" / "page.html") << "page";
  std::ofstream(root / "outside.html") << "outside";
  // The link's name lies inside the game folder but its target does not, so comparing the text
  // alone would accept it.
  fs::create_symlink(root / "outside.html", root / "game" / "link.html");
  const std::string base = (root / "game").string() + "/";
  struct Case {
    const char* name;
    bool opened;
  };
  for (const Case& c : {Case{"docs/page.html", true}, Case{"docs/../docs/page.html", true},
                        Case{"../outside.html", false}, Case{"link.html", false}, Case{"/etc/passwd", false},
                        Case{"missing.html", false}, Case{"", false}, Case{"docs", true}}) {
    SCOPED_TRACE(c.name);
    const std::string path = exitDocumentPath(base, c.name);
    EXPECT_EQ(!path.empty(), c.opened) << path;
  }
  EXPECT_EQ(exitDocumentPath(base, "docs/page.html"), fs::canonical(root / "game/docs/page.html").string());
  EXPECT_FALSE(openDocument(""));
  fs::remove_all(root);
}

}  // namespace
