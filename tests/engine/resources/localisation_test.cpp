#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/platform/trace.h"
#include "engine/resources/language_manager.h"
#include "engine/resources/resource_manager.h"
#include "engine/resources/string_table.h"
#include "tests/engine/resources/resource_test_support.h"
#include "tests/support/fake_resource_services.h"

namespace {

namespace fs = std::filesystem;
using resource_test::writeFile;

// A spreadsheet in the XML form of Excel 2003; each row is given as its cells' XML.
std::string workbook(const std::vector<std::string>& rows) {
  std::string xml =
      "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
      " <Styles><Style ID=\"Default\"/></Styles>\n <Worksheet Name=\"Sheet1\">\n  <Table>\n"
      "   <Column Width=\"100\"/>\n";
  for (const std::string& row : rows) xml += "   <Row>" + row + "</Row>\n";
  return xml + "  </Table>\n </Worksheet>\n</Workbook>\n";
}

std::string cell(const std::string& text) { return "<Cell><Data Type=\"String\">" + text + "</Data></Cell>"; }

VCStringTable tableOf(const std::string& xml) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(xml.c_str()));
  VCStringTable table(1, 2);
  table.loadRows(firstSpreadsheetRow(document));
  return table;
}

TEST(StringTable, RowsBecomeEntriesByCellPosition) {
  const VCStringTable table = tableOf(workbook({
      cell("KEY") + cell("VALUE"),
      cell("play") + cell("Play"),
      cell("lonely"),
      cell("play") + cell("Second play"),
      "<Cell ss:Index=\"2\"><Data>skipped</Data></Cell>" + cell("shifted"),
      cell("empty") + "<Cell/>",
      cell("cdata") + "<Cell><Data><![CDATA[a < b]]></Data></Cell>",
      cell("greeting") + cell("Gr\xC3\xBC\xC3\x9F"
                              "e \xE2\x86\x92 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xB2"),
  }));
  ASSERT_EQ(table.count, 8);
  ASSERT_EQ(table.entries.size(), 8u);
  EXPECT_EQ(table.entries[0].row, 1);
  EXPECT_EQ(table.entries[7].row, 8);
  EXPECT_EQ(table.entries[2].value, "Value not loaded");
  struct Case {
    const char* key;
    std::string value;
  };
  for (const Case& c : std::vector<Case>{
           {"KEY", "VALUE"},  // header rows are rows like any other
           {"play", "Play"},  // the first of two rows with the same key
           {"lonely", "Value not loaded"},
           {"skipped", "shifted"},  // the cell index attribute is not read
           {"empty", ""},
           {"cdata", "a < b"},
           {"missing key", "missing key"},
           {"Play", "Play"},  // keys are case-sensitive: not found gives the key
           {"pla", "pla"},
       }) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(std::string(table.find(c.key)), c.value);
  }
  const char* missing = "not there";
  EXPECT_EQ(table.find(missing), missing);
  EXPECT_EQ(table.getWide("greeting"), L"Gr\u00FC\u00DFe \u2192 \u65E5\u672C \U0001F3B2");
  EXPECT_EQ(table.getWideByString(std::string("greeting")), table.getWide("greeting"));
  EXPECT_EQ(table.getWide("\xC3\xA9t\xC3\xA9"), L"\u00E9t\u00E9");
}

TEST(StringTable, AMissingKeyIsShownWithATraceLine) {
  const VCStringTable table = tableOf(workbook({cell("play") + cell("Play")}));
  testing::internal::CaptureStderr();
  EXPECT_STREQ(table.find("play"), "Play");
  EXPECT_STREQ(table.find("stop"), "stop");
  const std::string said = testing::internal::GetCapturedStderr();
  if (traceEnabled()) {
    EXPECT_EQ(said, "trace: no translation for \"stop\": the key is shown\n");
  }
}

TEST(StringTable, ReleaseAndOtherColumns) {
  VCStringTable table = tableOf(workbook({cell("a") + cell("b") + cell("c")}));
  table.release();
  EXPECT_EQ(table.count, 0);
  EXPECT_STREQ(table.find("a"), "a");
  pugi::xml_document document;
  document.load_string(workbook({cell("a") + cell("b") + cell("c")}).c_str());
  VCStringTable swapped(3, 1);
  swapped.loadRows(firstSpreadsheetRow(document));
  EXPECT_STREQ(swapped.find("c"), "a");
  pugi::xml_document other;
  other.load_string("<Table><Row/></Table>");
  EXPECT_FALSE(firstSpreadsheetRow(other));
}

// The values of the table made from fixtures/libreoffice_strings.csv; the saved table beside it was
// made with soffice --headless --infilter=CSV:44,34,76,1 --convert-to 'xml:MS Excel 2003 XML'.
void expectLibreOfficeValues(const VCStringTable& table) {
  EXPECT_EQ(table.count, 6);
  EXPECT_STREQ(table.find("play"), "Play");
  EXPECT_STREQ(table.find("amp"), "Salt & pepper");
  EXPECT_STREQ(table.find("format"), "Score: %s points");
  EXPECT_EQ(table.getWide("utf8"), L"Gr\u00FC\u00DFe \u2192 \u65E5\u672C");
  EXPECT_STREQ(table.find("two"), "First line\nsecond line");
}

const std::string kFixtures = NONOGRAM_SOURCE_DIR "/tests/engine/resources/fixtures/";

TEST(StringTable, ATableSavedByLibreOfficeIsRead) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file((kFixtures + "libreoffice_strings.xml").c_str()));
  VCStringTable table;
  table.loadRows(firstSpreadsheetRow(document));
  expectLibreOfficeValues(table);
}

TEST(StringTable, ATableConvertedByLibreOfficeNowIsRead) {
  if (std::system("command -v soffice > /dev/null 2>&1") != 0) GTEST_SKIP() << "soffice is not installed";
  test_support::TemporaryFolder folder("soffice");
  ASSERT_FALSE(folder.path.empty());
  fs::copy_file(kFixtures + "libreoffice_strings.csv", folder.path / "strings.csv");
  // A profile of its own, so that a LibreOffice already running elsewhere is not asked instead.
  const std::string command =
      "cd '" + folder.path.string() + "' && timeout 300 soffice -env:UserInstallation=file://" +
      folder.path.string() +
      "/profile --headless --infilter=CSV:44,34,76,1"
      " --convert-to 'xml:MS Excel 2003 XML' --outdir out strings.csv > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file((folder.path / "out/strings.xml").c_str()));
  VCStringTable table;
  table.loadRows(firstSpreadsheetRow(document));
  expectLibreOfficeValues(table);
}

TEST(StringTable, SpreadsheetElementsAreFoundByNamespaceAndLocalName) {
  const std::string ns = "urn:schemas-microsoft-com:office:spreadsheet";
  const std::string row = "<Row>" + cell("first") + cell("row") + "</Row>";
  const struct {
    const char* name;
    std::string xml;
    const char* firstKey;  // nullptr: no row is found
  } cases[] = {
      {"prefixed",
       "<ss:Workbook xmlns:ss=\"" + ns + "\"><ss:Worksheet><ss:Table><ss:Row>" + cell("first") +
           "</ss:Row></ss:Table></ss:Worksheet></ss:Workbook>",
       "first"},
      {"mixed, other elements first",
       "<Workbook xmlns=\"" + ns + "\" xmlns:ss=\"" + ns +
           "\"><OfficeDocumentSettings xmlns=\"urn:schemas-microsoft-com:office:office\"/>"
           "<ss:Worksheet><Table><Column/>" +
           row + "</Table></ss:Worksheet></Workbook>",
       "first"},
      {"a worksheet of another namespace is skipped",
       "<Workbook xmlns=\"" + ns +
           "\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><x:Worksheet><Table><Row>" + cell("decoy") +
           "</Row></Table></x:Worksheet><Worksheet><Table>" + row + "</Table></Worksheet></Workbook>",
       "first"},
      {"prefix rebound below",
       "<ss:Workbook xmlns:ss=\"" + ns + "\"><ss:Worksheet xmlns:ss=\"urn:other\"><Table>" + row +
           "</Table></ss:Worksheet></ss:Workbook>",
       nullptr},
      {"no namespace at all, as older tables",
       "<Workbook><Worksheet><Table>" + row + "</Table></Worksheet></Workbook>", "first"},
      {"a workbook of another namespace",
       "<Workbook xmlns=\"urn:other\"><Worksheet><Table>" + row + "</Table></Worksheet></Workbook>", nullptr},
      {"an undeclared prefix",
       "<ss:Workbook><ss:Worksheet><ss:Table>" + row + "</ss:Table></ss:Worksheet></ss:Workbook>", nullptr},
      {"no workbook", "<Table>" + row + "</Table>", nullptr},
      {"no rows", "<Workbook xmlns=\"" + ns + "\"><Worksheet><Table><Column/></Table></Worksheet></Workbook>",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(c.xml.c_str()));
    const pugi::xml_node first = firstSpreadsheetRow(document);
    if (!c.firstKey) {
      EXPECT_FALSE(first);
      continue;
    }
    VCStringTable table;
    table.loadRows(first);
    ASSERT_FALSE(table.entries.empty());
    EXPECT_EQ(table.entries[0].key, c.firstKey);
  }
}

class LanguageTest : public resource_test::ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    for (const char* language : {"english", "german"}) {
      writeFile(resources() / "data" / language / "strings.xml",
                workbook({cell("language") + cell(language)}));
      writeFile(resources() / "data" / language / "flag.png", "IMG flag");
    }
    languages_ = std::make_unique<VCLanguageManager>();
    languages_->basePath = "data/";
    languages_->defaultLanguage = "english";
    languages_->fallbackLanguage = "english";
  }
  void TearDown() override {
    languages_.reset();
    ManagerTest::TearDown();
  }
  // The language named by the document's table, or "" without a document.
  static std::string languageOf(pugi::xml_document* document) {
    if (!document) return "";
    VCStringTable table;
    table.loadRows(firstSpreadsheetRow(*document));
    return table.find("language");
  }

  std::unique_ptr<VCLanguageManager> languages_;
};

TEST_F(LanguageTest, SetLanguageMountsTheFolderAndCachesItsTable) {
  pugi::xml_document* english = languages_->setLanguage("");
  EXPECT_EQ(languageOf(english), "english");
  EXPECT_EQ(languages_->currentLanguage, "english");
  ASSERT_NE(gResourceManager->findRepository("data/english"), nullptr);
  EXPECT_EQ(gResourceManager->findByData(english)->references, 1);
  // The same language again changes nothing.
  EXPECT_EQ(languages_->setLanguage("english"), english);
  EXPECT_EQ(gResourceManager->findByData(english)->references, 1);
  EXPECT_EQ(gResourceManager->repositories.size(), 1u);

  EXPECT_EQ(languageOf(languages_->setLanguage("german")), "german");
  EXPECT_EQ(gResourceManager->findRepository("data/english"), nullptr);  // nothing kept it
  EXPECT_EQ(languages_->languagePath("german"), "data/german");
}

TEST_F(LanguageTest, MissingLanguagesFallBack) {
  struct Case {
    const char* requested;
    const char* defaultLanguage;
    const char* fallbackLanguage;
    const char* mounted;
  };
  for (const Case& c : std::vector<Case>{{"french", "english", "english", "english"},
                                         {"french", "klingon", "german", "german"},
                                         {"", "german", "english", "german"},
                                         {"french", "", "", ""},
                                         {"french", "klingon", "elvish", ""}}) {
    SCOPED_TRACE(std::string(c.requested) + " " + c.defaultLanguage + " " + c.fallbackLanguage);
    languages_->unmount();
    languages_->defaultLanguage = c.defaultLanguage;
    languages_->fallbackLanguage = c.fallbackLanguage;
    pugi::xml_document* document = languages_->setLanguage(c.requested);
    EXPECT_EQ(languages_->currentLanguage, c.mounted);
    EXPECT_EQ(languageOf(document), c.mounted);
  }
}

TEST_F(LanguageTest, TheTableOfALanguageSwitchedAwayFromNeverWins) {
  languages_->setLanguage("english");
  // A window still shows the English flag, so the English folder cannot close yet.
  VS_RESOURCE* flag = gResourceManager->find("data/english flag.png");
  ASSERT_NE(flag->getTexture(), nullptr);
  ++flag->references;
  EXPECT_EQ(languageOf(languages_->setLanguage("german")), "german");
  ASSERT_NE(gResourceManager->findRepository("data/english"), nullptr);
  EXPECT_TRUE(gResourceManager->findRepository("data/english")->closing);
  EXPECT_EQ(languageOf(getXmlResource("strings.xml")), "german");
  releaseResource(gResourceManager->find("strings.xml")->data);
  // And back again: the kept folder is live once more.
  EXPECT_EQ(languageOf(languages_->setLanguage("english")), "english");
  EXPECT_EQ(gResourceManager->find("data/english flag.png"), flag);
}

TEST_F(LanguageTest, ATableCachedWithoutAFolderMakesWayForTheMountedOne) {
  writeFile(resources() / "shared/strings.xml", workbook({cell("language") + cell("shared")}));
  ASSERT_EQ(openRepository("shared"), 1);
  languages_->defaultLanguage = "klingon";
  languages_->fallbackLanguage = "elvish";
  EXPECT_EQ(languageOf(languages_->setLanguage("")), "shared");
  EXPECT_EQ(languages_->currentLanguage, "");
  // The shared folder goes while its table is still held; German must not be handed that table.
  closeRepository("shared");
  ASSERT_NE(gResourceManager->findRepository("shared"), nullptr);
  EXPECT_EQ(languageOf(languages_->setLanguage("german")), "german");
  EXPECT_EQ(languages_->currentLanguage, "german");
  collectUnusedResources();
  closeRepository("shared");
  EXPECT_EQ(gResourceManager->findRepository("shared"), nullptr);
}

TEST_F(LanguageTest, ATableThatIsNoWorkbookOrHasNoRowsCountsAsDamaged) {
  const struct {
    const char* name;
    std::string xml;
  } cases[] = {
      {"damaged", "<Workbook><Worksheet>"},
      {"no workbook", "<html><body>strings</body></html>"},
      {"no rows", workbook({})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    languages_->unmount();
    writeFile(resources() / "data/english/strings.xml", c.xml);
    EXPECT_EQ(languages_->setLanguage("english"), nullptr);
    EXPECT_EQ(languages_->strings, nullptr);
    VS_RESOURCE* resource = gResourceManager->find("data/english strings.xml");
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->references, 0);
  }
}

TEST_F(LanguageTest, DestroyingTheManagerUnmounts) {
  pugi::xml_document* english = languages_->setLanguage("");
  ASSERT_NE(english, nullptr);
  languages_.reset();
  EXPECT_EQ(gResourceManager->findRepository("data/english"), nullptr);
  EXPECT_EQ(gResourceManager->findByData(english), nullptr);
}

}  // namespace
