#include "engine/resources/xml_file_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <thread>

#include "tests/support/resource_folder.h"
#include "tests/support/save_faults.h"

namespace {

namespace fs = std::filesystem;
using test_support::temporariesBeside;
using test_support::TemporaryFolder;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeAll(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A document whose text says who wrote it, long enough that two writers' bytes would interleave.
std::string documentText(const char* writer, pugi::xml_document& document) {
  document.reset();
  pugi::xml_node root = document.append_child("Players");
  root.append_attribute("current").set_value(writer);
  for (int i = 0; i < 200; ++i) root.append_child("player").append_attribute("name").set_value(writer);
  std::ostringstream text;
  document.save(text, "\t", pugi::format_default | pugi::format_write_bom, pugi::encoding_utf8);
  return text.str();
}

TEST(XmlFileWriter, TwoGamesSavingIntoOneFolderLoseNoSave) {
  TemporaryFolder folder;
  const fs::path file = folder.path / "players.xml";
  pugi::xml_document first;
  pugi::xml_document second;
  const std::string firstText = documentText("first", first);
  const std::string secondText = documentText("second", second);
  int firstFailures = 0;
  int secondFailures = 0;
  const auto saveMany = [&file](const pugi::xml_document& document, int& failures) {
    for (int i = 0; i < 150; ++i)
      if (!saveXmlFileSafely(document, file.string())) ++failures;
  };
  std::thread other(saveMany, std::cref(second), std::ref(secondFailures));
  saveMany(first, firstFailures);
  other.join();
  EXPECT_EQ(firstFailures, 0);
  EXPECT_EQ(secondFailures, 0);
  const std::string saved = readAll(file);
  EXPECT_TRUE(saved == firstText || saved == secondText);
  EXPECT_TRUE(temporariesBeside(file).empty());
}

TEST(XmlFileWriter, StaleTemporariesGoAndALiveSavesTemporaryStays) {
  TemporaryFolder folder;
  const fs::path file = folder.path / "game.xml";
  writeAll(folder.path / "game.xml.tmp", "left by an older build");
  writeAll(folder.path / "game.xml.tmpA1b2C3", "left by a killed save");
  writeAll(folder.path / "game.xml.tmpnotours", "no temporary of ours");
  writeAll(folder.path / "game.xml.tmpL1v3ee", "being written");
  const int live = ::open((folder.path / "game.xml.tmpL1v3ee").c_str(), O_RDONLY);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);

  pugi::xml_document document;
  const std::string text = documentText("saved", document);
  ASSERT_TRUE(saveXmlFileSafely(document, file.string()));
  ::close(live);
  EXPECT_EQ(readAll(file), text);
  std::vector<std::string> left = temporariesBeside(file);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"game.xml.tmpL1v3ee", "game.xml.tmpnotours"}));
}

TEST(XmlFileWriter, AFailedSaveIsReportedAndLeavesTheOldFile) {
  TemporaryFolder folder;
  const fs::path file = folder.path / "players.xml";
  writeAll(file, "old");
  ::chmod(file.c_str(), 0640);
  pugi::xml_document document;
  const std::string text = documentText("new", document);
  {
    test_support::ScopedFileSizeLimit full(64);
    EXPECT_FALSE(saveXmlFileSafely(document, file.string()));
  }
  EXPECT_EQ(readAll(file), "old");
  EXPECT_TRUE(temporariesBeside(file).empty());
  EXPECT_FALSE(saveXmlFileSafely(document, (folder.path / "no such folder" / "players.xml").string()));

  // A save that succeeds keeps the old file's permissions.
  ASSERT_TRUE(saveXmlFileSafely(document, file.string()));
  EXPECT_EQ(readAll(file), text);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
