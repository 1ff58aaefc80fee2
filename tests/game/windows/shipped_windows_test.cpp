// Every window file of the shipped window list names only what ships: textures and font files,
// label keys of the string table, click sounds of the group "sounds" and fonts of the font set.
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/string_table.h"

namespace {

namespace fs = std::filesystem;

const fs::path kResources = fs::path(NONOGRAM_SOURCE_DIR) / "Resources";

// "repository file" below Resources/, or a plain file name found in some repository.
bool resourceExists(const std::string& name) {
  // The last blank parts folder from file, so "data/share/font fonts.xml" is looked for as
  // data/share/font/fonts.xml.
  const std::size_t space = name.rfind(' ');
  if (space != std::string::npos)
    return fs::is_regular_file(kResources / name.substr(0, space) / name.substr(space + 1));
  std::error_code error;
  // A plain name is searched for in the whole tree, and the first regular file of that name is
  // enough. The error code keeps the walk from throwing; an error ends it and the name counts as
  // not found.
  for (fs::recursive_directory_iterator it(kResources, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file() && it->path().filename() == name) return true;
  return false;
}

// Collects one attribute from the elements an XPath selects, with duplicates merged. A file that
// does not load is reported here and gives an empty set, which the caller checks for.
std::set<std::string> namesIn(const char* file, const char* xpath, const char* attribute) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_file((kResources / file).c_str())) << file;
  std::set<std::string> names;
  for (const pugi::xpath_node& node : document.select_nodes(xpath))
    names.insert(node.node().attribute(attribute).value());
  return names;
}

std::set<std::string> stringKeys() {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_file((kResources / "data/en/strings.xml").c_str()));
  VCStringTable table;
  table.loadRows(firstSpreadsheetRow(document));
  std::set<std::string> keys;
  for (const VS_STRING_ENTRY& entry : table.entries) keys.insert(entry.key);
  return keys;
}

TEST(ShippedWindows, EveryWindowFileNamesOnlyWhatShips) {
  const std::set<std::string> keys = stringKeys();
  const std::set<std::string> sounds =
      namesIn("data/share/main/other/sound.xml", "//group[@name='sounds']/item", "name");
  const std::set<std::string> fonts = namesIn("data/share/font/fonts.xml", "//font", "name");
  // An empty set would report every name in every window as missing, so each one has to hold
  // something before the windows are read.
  ASSERT_FALSE(keys.empty());
  ASSERT_FALSE(sounds.empty());
  ASSERT_FALSE(fonts.empty());

  pugi::xml_document list;
  ASSERT_TRUE(list.load_file((kResources / "data/share/main/other/scenes.xml").c_str()));
  // These names are matched exactly; the panel slices are recognised by their "TX_" beginning
  // instead.
  const std::set<std::string> resourceAttributes = {"TEXTURE",          "LIST_TEXTURE", "PANEL_TEXTURE",
                                                    "SLIDER12_TEXTURE", "FONT",         "FONT_TEXTURE"};
  int windows = 0;
  for (const pugi::xml_node& entry : list.document_element().children()) {
    const std::string name = entry.attribute("file").value();
    // Entries of the list without a file are passed over and not counted.
    if (name.empty()) continue;
    SCOPED_TRACE(name);
    ++windows;
    ASSERT_TRUE(resourceExists(name));
    pugi::xml_document window;
    const std::size_t space = name.rfind(' ');
    ASSERT_TRUE(window.load_file((kResources / name.substr(0, space) / name.substr(space + 1)).c_str()));
    // The XPath selects the elements at every depth, the root included, so no recursion is needed.
    for (const pugi::xpath_node& found : window.select_nodes("//*")) {
      const pugi::xml_node node = found.node();
      for (const pugi::xml_attribute& a : node.attributes()) {
        const std::string attribute = a.name();
        if (resourceAttributes.count(attribute) || attribute.rfind("TX_", 0) == 0) {
          EXPECT_TRUE(resourceExists(a.value())) << attribute << " " << a.value();
        } else if (attribute == "fntName" || attribute == "font_extra_text") {
          EXPECT_TRUE(fonts.count(a.value())) << attribute << " " << a.value();
        } else if (attribute == "sound") {
          // A sound attribute is checked on whichever element carries it, not just on the items of
          // a sound list.
          EXPECT_TRUE(sounds.count(a.value())) << a.value();
        }
      }
      const std::string element = node.name();
      // A label without a TEXT attribute is passed over; when the attribute is present its value
      // is looked up, even if it is empty.
      if (element == "WLABEL" && node.attribute("TEXT"))
        EXPECT_TRUE(keys.count(node.attribute("TEXT").value())) << node.attribute("TEXT").value();
      // A background names its texture in the element's text, not in an attribute, so the loop
      // above does not cover it.
      if (element == "background") EXPECT_TRUE(resourceExists(node.child_value())) << node.child_value();
    }
  }
  // If the list held no usable entry, the loop would have checked nothing and the test would pass.
  EXPECT_GT(windows, 0);
}

}  // namespace
