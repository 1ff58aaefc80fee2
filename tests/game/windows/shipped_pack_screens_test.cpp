// The shipped data of the screens: every texture, font, sound, grid file and label key a window
// file of the window list or a pack's tile names exists, and every "gui_*" key of the shipped packs
// and levels names a widget of the right kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <string>

#include "engine/gamedata/pack_manager.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_label.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"
#include "engine/resources/string_table.h"

namespace {

namespace fs = std::filesystem;

// Files are checked straight in the source tree, without the engine's repositories.
const fs::path kResources = fs::path(NONOGRAM_SOURCE_DIR) / "Resources";

// "repository file" as a path below Resources/.
fs::path resourcePath(const std::string& name) {
  // The first blank parts folder from file: "data/share/font fonts.xml" becomes
  // data/share/font/fonts.xml. A name without a blank is taken as a path as it stands.
  const std::size_t blank = name.find(' ');
  if (blank == std::string::npos) return kResources / name;
  return kResources / name.substr(0, blank) / name.substr(blank + 1);
}

// The keys of the shipped string table, which every area's texts are generated into.
std::set<std::string> stringKeys() {
  // The load is checked with EXPECT because an ASSERT returns without a value and cannot stand in
  // a function that returns one.
  pugi::xml_document document;
  EXPECT_TRUE(document.load_file((kResources / "data/en/strings.xml").c_str()));
  VCStringTable table;
  table.loadRows(firstSpreadsheetRow(document));
  std::set<std::string> keys;
  for (const VS_STRING_ENTRY& entry : table.entries) keys.insert(entry.key);
  return keys;
}

// If the file does not load the set stays empty, and then every font name looked up in it fails.
std::set<std::string> fontNames() {
  std::set<std::string> names;
  pugi::xml_document document;
  document.load_file((kResources / "data/share/font/fonts.xml").c_str());
  for (pugi::xml_node font : document.document_element().children("font"))
    names.insert(font.attribute("name").value());
  return names;
}

// Items of the group "sounds" count; a name found in another group of the same file is not
// accepted as a click sound.
std::set<std::string> soundNames() {
  std::set<std::string> names;
  pugi::xml_document document;
  document.load_file((kResources / "data/share/main/other/sound.xml").c_str());
  for (pugi::xml_node group : document.document_element().children("group"))
    if (std::string(group.attribute("name").value()) == "sounds")
      for (pugi::xml_node item : group.children("item")) names.insert(item.attribute("name").value());
  return names;
}

// The initialisers read the three files when an object is made. The test makes one and passes it
// by reference through the whole recursion, so the files are not parsed again for each element.
struct ShippedNames {
  std::set<std::string> keys = stringKeys();
  std::set<std::string> sounds = soundNames();
  std::set<std::string> fonts = fontNames();
};

// Every resource, label key, sound and font an element and its descendants name.
void expectNamesExist(const pugi::xml_node& element, const ShippedNames& shipped) {
  const std::set<std::string> resources = {
      "TEXTURE", "FILE", "FONT", "FONT_TEXTURE", "LIST_TEXTURE", "PANEL_TEXTURE", "SLIDER12_TEXTURE"};
  // An attribute of these names must not be empty: an empty value leads to the Resources folder
  // itself, which is no regular file, and the check fails.
  for (const pugi::xml_attribute& a : element.attributes()) {
    const std::string attribute = a.name();
    // The nine slices of a panel are "TX_1_1" to "TX_3_3".
    if (resources.count(attribute) || attribute.rfind("TX_", 0) == 0)
      EXPECT_TRUE(fs::is_regular_file(resourcePath(a.value()))) << element.name() << " " << a.value();
    if (attribute == "fntName" || attribute == "font_extra_text")
      EXPECT_EQ(shipped.fonts.count(a.value()), 1u) << attribute << " " << a.value();
  }
  const std::set<std::string>& keys = shipped.keys;
  const std::set<std::string>& sounds = shipped.sounds;
  const std::string name = element.name();
  // A label with an empty TEXT, or none, is skipped. pugixml gives an empty string for a missing
  // attribute, so reading its first character is valid.
  if (name == "WLABEL" && *element.attribute("TEXT").value())
    EXPECT_EQ(keys.count(element.attribute("TEXT").value()), 1u) << element.attribute("TEXT").value();
  if (name == "background") EXPECT_TRUE(fs::is_regular_file(resourcePath(element.text().get())));
  if ((name == "pages" || name == "gPages") && element.attribute("file")) {
    // The grid file's entries are checked like the window's own widgets.
    pugi::xml_document grid;
    // The grid document has to outlive the recursive call, as its nodes are handles into it. After
    // a failed load the root is null and the recursion finds nothing to do.
    EXPECT_TRUE(grid.load_file(resourcePath(element.attribute("file").value()).c_str()))
        << element.attribute("file").value();
    expectNamesExist(grid.document_element(), shipped);
  }
  // The parent decides, since "item" elements elsewhere need not carry a sound. The comparison
  // goes through std::string to compare the text rather than two pointers.
  if (name == "item" && element.parent().name() == std::string("sounds"))
    EXPECT_EQ(sounds.count(element.attribute("sound").value()), 1u) << element.attribute("sound").value();
  // Text nodes are visited too; they have an empty name and no attributes, so they pass through
  // without a check.
  for (pugi::xml_node child : element.children()) expectNamesExist(child, shipped);
}

TEST(ShippedPackScreens, WindowFilesAndTilesNameWhatExists) {
  const ShippedNames shipped;
  // An empty key set would make every label fail, so the test stops here with one clear failure.
  ASSERT_FALSE(shipped.keys.empty());
  pugi::xml_document scenes;
  ASSERT_TRUE(scenes.load_file((kResources / "data/share/main/other/scenes.xml").c_str()));
  std::set<std::string> listed;
  for (pugi::xml_node entry : scenes.document_element().children()) {
    const fs::path file = resourcePath(entry.attribute("file").value());
    SCOPED_TRACE(file.string());
    pugi::xml_document window;
    ASSERT_TRUE(window.load_file(file.c_str()));
    // The window is opened by the name its file carries.
    EXPECT_EQ(window.document_element().attribute("_name").value(), file.stem().string());
    // The file's name without its extension is collected, "Packs" for Packs.xml, to be compared
    // with the required windows below.
    listed.insert(file.stem().string());
    expectNamesExist(window.document_element(), shipped);
  }
  // The loop above sees just the windows that are listed, so one dropped from the list would go
  // unnoticed without this check.
  for (const char* name :
       {"Pack_Title", "Packs", "Tutorial_Title", "Tutorial", "Level_Title", "Levels", "confirm_pack_buy",
        "confirm_pack_is_close", "confirm_pack_buy_dont_have_money", "confirm_health_is_empty"})
    EXPECT_EQ(listed.count(name), 1u) << name;
  for (const char* pack : {"pack01", "tutorial01"}) {
    for (const char* file : {"main/pack.xml", "main/pages.xml"}) {
      SCOPED_TRACE(std::string(pack) + "/" + file);
      pugi::xml_document document;
      ASSERT_TRUE(document.load_file((kResources / pack / file).c_str()));
      expectNamesExist(document.document_element(), shipped);
    }
    // The level scene draws the pack's backdrop: without one the board sits on the clear colour.
    pugi::xml_document description;
    ASSERT_TRUE(description.load_file((kResources / pack / "main/pack.xml").c_str()));
    // A missing property or param gives a null node, whose attribute reads as an empty string.
    // That leads to the Resources folder and fails the check, so a pack without a backdrop is
    // caught as well as one with a wrong path.
    const pugi::xml_node background = description.document_element()
                                          .child("property")
                                          .find_child_by_attribute("param", "key", "background");
    EXPECT_TRUE(fs::is_regular_file(resourcePath(background.attribute("value").value()))) << pack;
  }
}

// The property's integer is the id of a widget in the item's own tree. The result is false when
// the property or the tree is missing, and also when the widget found is of another kind, because
// the cast then gives null.
template <class Widget>
bool names(VCPagesItem& item, const char* key) {
  const VCProperty* id = item.findProperty(key);
  return id && item.guiTree && dynamic_cast<Widget*>(item.guiTree->root->findById(id->i));
}

// Loads the packs through the engine rather than as plain XML, so it works from the source folder
// and puts the working directory back afterwards, which other tests in the same process share.
class ShippedPackTiles : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(NONOGRAM_SOURCE_DIR);
    clearAppPaths();
    createResourceManager();
  }
  void TearDown() override {
    // The packs are a member and would otherwise be destroyed after the resource manager, so they
    // are unloaded while it still exists.
    packs_.unloadAll();
    destroyResourceManager();
    clearAppPaths();
    fs::current_path(previous_);
  }
  fs::path previous_;
  VCPackManager packs_;
};

TEST_F(ShippedPackTiles, EveryGuiKeyNamesAWidgetOfItsKind) {
  packs_.load(nullptr, "pack.xml");
  for (int kind : {VCPack::KIND_NORMAL, VCPack::KIND_TUTORIAL}) {
    // Without a pack of this kind the loops below would pass with nothing checked.
    ASSERT_FALSE(packs_.packsOfKind(kind).empty());
    for (VCPack& pack : packs_.packs[kind]) {
      SCOPED_TRACE(pack.findProperty("name")->text);
      for (const char* key : {"gui_open", "gui_close", "gui_active", "gui_lock"})
        EXPECT_TRUE(names<VEL::VC_GUI_IMAGE>(pack, key)) << key;
      for (const char* key : {"gui_score", "gui_required", "gui_price"})
        EXPECT_TRUE(names<VEL::VC_GUI_WLABEL>(pack, key)) << key;
      for (VCLevel* level : pack.levels()) {
        SCOPED_TRACE(level->findProperty("name")->text);
        for (const char* key : {"gui_open", "gui_close", "gui_active"})
          EXPECT_TRUE(names<VEL::VC_GUI_IMAGE>(*level, key)) << key;
        EXPECT_TRUE(names<VEL::VC_GUI_WLABEL>(*level, "gui_number"));
        // The property names the first of three stars whose ids follow one another: an id of 20
        // stands for the widgets 20, 21 and 22.
        const int star = level->findProperty("gui_star")->i;
        for (int k = 0; k < 3; ++k)
          EXPECT_NE(dynamic_cast<VEL::VC_GUI_IMAGE*>(level->guiTree->root->findById(star + k)), nullptr) << k;
      }
    }
  }
}

}  // namespace
