// The string sources and the spreadsheet made from them: what the sources may hold, and that the
// engine's string table reads back every text exactly.
#include "tools/strings/string_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>

#include "engine/resources/string_table.h"

namespace {

namespace fs = std::filesystem;

VCStringTable tableOf(const std::string& xml) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(xml.c_str()));
  VCStringTable table(1, 2);
  table.loadRows(firstSpreadsheetRow(document));
  return table;
}

TEST(StringSheet, SourceLinesAreEntriesCommentsOrErrors) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> entries;
    std::size_t errors;
  };
  const std::vector<Case> cases = {
      {"entries", "a\tone\nb\ttwo\n", {{"a", "one"}, {"b", "two"}}, 0},
      {"comments, empty lines, spaces kept in a key", "# note\n\n  \ta\n", {{"  ", "a"}}, 0},
      {"line breaks", "a\tfirst\\nsecond\n", {{"a", "first\nsecond"}}, 0},
      {"tabs after the first stay in the text", "a\tx\ty\n", {{"a", "x\ty"}}, 0},
      {"CRLF and a byte-order mark",
       "\xEF\xBB\xBF"
       "a\tone\r\nb\t\r\n",
       {{"a", "one"}, {"b", ""}},
       0},
      {"no tab", "a one\nb\ttwo\n", {{"b", "two"}}, 1},
      {"empty key", "\tone\n", {}, 1},
      {"not UTF-8",
       "a\t\xC3\n"
       "b\t\xED\xA0\x80\n"
       "c\t\xC3\xA9\n",
       {{"c", "\xC3\xA9"}},
       2},
      {"a repeated key keeps the first", "a\tone\na\ttwo\n", {{"a", "one"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringSources sources;
    parseStringSource(c.text, "area.txt", sources);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const StringEntry& entry : sources.entries) entries.emplace_back(entry.key, entry.value);
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(sources.errors.size(), c.errors);
  }
  StringSources repeated;
  parseStringSource("a\tone\n\na\ttwo\n", "area.txt", repeated);
  ASSERT_EQ(repeated.warnings.size(), 1u);
  EXPECT_NE(repeated.warnings[0].find("area.txt:3"), std::string::npos) << repeated.warnings[0];
  EXPECT_NE(repeated.warnings[0].find("area.txt:1"), std::string::npos) << repeated.warnings[0];
}

TEST(StringSheet, TheStringTableReadsEveryTextBackExactly) {
  const std::vector<StringEntry> entries = {
      {"plain", "Nonogram", ""}, {"markup", "<b>1 & 2</b> > 0", ""},       {"lines", "one\ntwo", ""},
      {"empty", "", ""},         {"utf8", "Caf\xC3\xA9 \xE2\x98\x85", ""}, {"a&b<c>", "key with markup", ""}};
  const VCStringTable table = tableOf(spreadsheetXml(entries));
  ASSERT_EQ(table.entries.size(), entries.size()) << "no header or extra rows";
  for (const StringEntry& entry : entries) {
    SCOPED_TRACE(entry.key);
    EXPECT_EQ(std::string(table.find(entry.key.c_str())), entry.value);
  }
}

TEST(StringSheet, SourcesAreReadInNameOrderAndTheShippedTableIsCurrent) {
  char pattern[] = "/tmp/nonogram_strings_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path folder = pattern;
  std::ofstream(folder / "b.txt") << "key\tfrom b\nonly_b\tb\n";
  std::ofstream(folder / "a.txt") << "key\tfrom a\n";
  std::ofstream(folder / "notes.md") << "not a source\n";
  const StringSources sources = readStringSources(folder.string());
  EXPECT_TRUE(sources.errors.empty());
  ASSERT_EQ(sources.entries.size(), 2u);
  EXPECT_EQ(sources.entries[0].value, "from a");
  EXPECT_EQ(sources.entries[0].origin, "a.txt:1");
  EXPECT_EQ(sources.entries[1].key, "only_b");
  EXPECT_EQ(sources.warnings.size(), 1u);
  fs::remove_all(folder);
  EXPECT_FALSE(readStringSources(folder.string()).errors.empty()) << "a folder without sources";

  // The committed table is what its sources make: nobody forgot to regenerate it.
  const fs::path source = NONOGRAM_SOURCE_DIR;
  const StringSources shipped = readStringSources((source / "tools/strings/en").string());
  EXPECT_TRUE(shipped.errors.empty());
  std::ifstream committed(source / "Resources/data/en/strings.xml", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(committed)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, spreadsheetXml(shipped.entries))
      << "run: cmake --build build/release --target regenerate_strings";
}

}  // namespace
