// Walks every file the game reads, starting from the files the code names (game.xml, the editions,
// the data, sound, font, cursor and loading-screen descriptions) and following every name in them
// as the game does: the edition's files, the window list and each window and grid file, the
// gameplay descriptions, the packs with their levels and tutorial steps, the store and trophies.
// Every resource, font, sound, window type and localisation key a file names must resolve, and
// every localisation key the code names must be in the English table. The walk knows no list of
// windows or packs: it follows the files, so data added later is covered as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gamedata/pack_manager.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"
#include "engine/resources/string_table.h"
#include "engine/windows/window_manager.h"
#include "engine/windows/window_types.h"
#include "game/shell/settings.h"
#include "game/windows/window_factory.h"
#include "game/windows/window_types.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = NONOGRAM_SOURCE_DIR;
const fs::path kResources = kSource / "Resources";

// The files the code reads by name; everything else is reached from them.
const char* const kRootFiles[] = {
    "game.xml",
    "data/share/main/other editions.xml",
    "data data.xml",
    "data/share/main/other sound.xml",
    "data/share/font fonts.xml",
    "data/share/main/other gCursor.xml",
    "data/share/main/other screen_loading.xml",
};

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A value that names a file of the data: a texture, a sound or a description.
bool namesResource(const std::string& value) {
  const std::string name = lower(value);
  for (const char* extension : {".png", ".xml", ".ogg", ".wav", ".jpg"})
    if (endsWith(name, extension)) return true;
  return false;
}

// The form of the localisation keys: lower-case words joined by "_", with a word that says what
// the text is for ("title_txt_hello", "level_tip_3", "packs_pack01_name").
bool looksLikeKey(const std::string& value) {
  static const std::regex word("^[a-z][a-z0-9]*(_[a-z0-9]+)+$");
  if (!std::regex_match(value, word)) return false;
  for (const char* part :
       {"_txt_", "_btn_", "_button_", "_tip", "_confirm", "_title", "_answer", "_finish", "_lesson", "_menu"})
    if (contains(value, part)) return true;
  return endsWith(value, "_name") || endsWith(value, "_desc");
}

bool isIdentifier(const std::string& value) {
  static const std::regex identifier("^[A-Za-z][A-Za-z0-9_]*$");
  return std::regex_match(value, identifier);
}

class DataWalk {
 public:
  DataWalk() {
    pugi::xml_document table;
    if (table.load_file((kResources / "data/en/strings.xml").c_str())) {
      VCStringTable strings;
      strings.loadRows(firstSpreadsheetRow(table));
      for (const VS_STRING_ENTRY& entry : strings.entries) keys.insert(entry.key);
    }
  }

  // A resource the game reads by name: it must exist, and a description is walked in turn.
  void resource(const std::string& name, const std::string& from) {
    if (!resolves(name)) {
      fault(from, "names \"" + name + "\", which no repository holds");
      return;
    }
    if (!endsWith(lower(name), ".xml") || !visited.insert(name).second) return;
    pugi::xml_document* document = getXmlResource(name);
    if (!document) {
      // Read straight from disk, like the loading screen's splashes.
      pugi::xml_document file;
      if (!file.load_file(diskPath(name).c_str())) {
        fault(from, "names \"" + name + "\", which is not well-formed XML");
        return;
      }
      walkDocument(file, name, from);
      return;
    }
    walkDocument(*document, name, from);
    releaseResource(document);
  }

  void fault(const std::string& where, const std::string& what) { faults.push_back(where + ": " + what); }

  std::set<std::string> keys;
  std::set<std::string> fonts;
  std::set<std::string> sounds;
  std::string windowList;  // the edition's window list
  std::set<std::string> windowNames;
  std::set<std::string> visited;
  std::vector<std::string> faults;

 private:
  static fs::path diskPath(const std::string& name) { return kResources / name; }

  bool resolves(const std::string& name) const {
    if (gResourceManager->find(name)) return true;
    // A path below the data folder that is read as a plain file.
    return name.find(' ') == std::string::npos && !fileInsideFolder(kResources.string(), name).empty();
  }

  void walkDocument(const pugi::xml_document& document, const std::string& name, const std::string& from) {
    const pugi::xml_node root = document.document_element();
    // The string table is the table itself, and a font's page names its own texture plainly.
    if (endsWith(name, "strings.xml")) return;
    if (root.attribute("_type")) window(root, name, from == windowList);
    element(root, name);
  }

  // A window file: a type some creator knows; one of the window list is opened by its name, which
  // is its file's and no other's.
  void window(const pugi::xml_node& root, const std::string& name, bool listed) {
    const std::string type = root.attribute("_type").value();
    const std::string windowName = root.attribute("_name").value();
    pugi::xml_document probe;
    pugi::xml_node bare = probe.append_child("window");
    bare.append_attribute("_name") = windowName.c_str();
    bare.append_attribute("_type") = type.c_str();
    if (!findWindowCreator(type) && !createGameWindow(probe))
      fault(name, "window type \"" + type + "\" is unknown");
    if (!listed) return;
    const std::string stem = fs::path(name.substr(name.find(' ') + 1)).stem().string();
    if (windowName != stem) fault(name, "the window is named \"" + windowName + "\", not after its file");
    if (!windowNames.insert(windowName).second) fault(name, "a second window named \"" + windowName + "\"");
  }

  void value(const std::string& owner, const std::string& attribute, const std::string& text,
             const std::string& where) {
    if (text.empty()) return;
    const std::string name = lower(attribute);
    if (namesResource(text)) {
      resource(text, where);
      return;
    }
    // Localisation keys: a label's text, a description, and whatever has the keys' form.
    const bool keyPlace = (owner == "WLABEL" && attribute == "TEXT") || name == "annotation" ||
                          name == "desc" || (owner == "trophy" && name == "name");
    const bool definedName = fonts.count(text) || sounds.count(text);
    if ((keyPlace || (name != "key" && !definedName && looksLikeKey(text))) && !keys.count(text))
      fault(where, "the key \"" + text + "\" is not in the English table");
    if ((contains(name, "font") || contains(name, "fnt")) && !contains(name, "color") &&
        !contains(name, "cross") && !contains(name, "hot") && !contains(name, "texture") && owner != "info" &&
        isIdentifier(text) && !fonts.count(text))
      fault(where, "the font \"" + text + "\" is not in fonts.xml");
    if (contains(name, "sound") && isIdentifier(text) && !sounds.count(text))
      fault(where, "the sound \"" + text + "\" is not in sound.xml");
  }

  void element(const pugi::xml_node& node, const std::string& where) {
    const std::string owner = node.name();
    for (const pugi::xml_attribute& attribute : node.attributes())
      value(owner, attribute.name(), attribute.value(), where);
    std::string text = node.text().get();
    text.erase(0, text.find_first_not_of(" \t\r\n"));
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    if (node.first_child().type() == pugi::node_pcdata) value(owner, owner, text, where);
    for (pugi::xml_node child : node.children())
      if (child.type() == pugi::node_element) element(child, where);
  }
};

// The names fonts.xml and sound.xml define.
void readDefinitions(DataWalk& walk) {
  pugi::xml_document fonts, sounds;
  fonts.load_file((kResources / "data/share/font/fonts.xml").c_str());
  for (pugi::xml_node font : fonts.document_element().children("font"))
    walk.fonts.insert(font.attribute("name").value());
  sounds.load_file((kResources / "data/share/main/other/sound.xml").c_str());
  for (pugi::xml_node group : sounds.document_element().children("group"))
    for (pugi::xml_node item : group.children("item")) walk.sounds.insert(item.attribute("name").value());
}

// The localisation keys the code names: a literal given to a lookup of the table, and every literal
// of the form of a text's key (area, "txt", "btn" or "tip", name: "title_txt_hello").
std::map<std::string, std::string> keysInCode() {
  static const std::regex literal("\"([a-z][a-z0-9]*_(txt|btn|tip)_[a-z0-9_]*[a-z0-9])\"");
  static const std::regex lookup(
      "(getWide|getWideByString|strings\\.find|strings->find|localized|localizedText)\\(\"([^\"]+)\"\\)");
  std::map<std::string, std::string> found;
  for (const char* folder : {"game", "engine"}) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSource / folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string code = text.str();
      const std::string file = fs::relative(entry.path(), kSource).string();
      for (std::sregex_iterator it(code.begin(), code.end(), lookup), end; it != end; ++it)
        found.emplace((*it)[2].str(), file);
      for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it)
        found.emplace((*it)[1].str(), file);
    }
  }
  return found;
}

class ShippedDataWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(kSource);
    clearAppPaths();
    createResourceManager();
    registerEngineWindowTypes();
    registerGameWindowTypes();
    getAppPaths();
    openRepository("");
    openRepository("data");
    openShareRepositories();
  }
  void TearDown() override {
    packs_.unloadAll();
    closeShareRepositories();
    destroyResourceManager();
    clearAppPaths();
    fs::current_path(previous_);
  }

  // The value of a key of a settings file, as the game reads it.
  static std::string setting(const fs::path& file, const char* key, int child = -1) {
    pugi::xml_document document;
    document.load_file(file.c_str());
    pugi::xml_node list = document.document_element();
    if (child >= 0) list = list.first_child();
    return list.find_child_by_attribute("param", "key", key).attribute("value").value();
  }

  fs::path previous_;
  VCPackManager packs_;
};

TEST_F(ShippedDataWalk, EveryNameInEveryFileTheGameReadsResolves) {
  DataWalk walk;
  ASSERT_FALSE(walk.keys.empty()) << "no English string table";
  readDefinitions(walk);
  ASSERT_FALSE(walk.fonts.empty());
  ASSERT_FALSE(walk.sounds.empty());
  // The language folder game.xml names, and the packs with the edition's pack description.
  const std::string language = setting(kResources / "game.xml", "lang");
  ASSERT_FALSE(language.empty());
  EXPECT_EQ(openRepository(("data/" + language).c_str()), 1) << "no language folder data/" << language;
  const fs::path editions = kResources / "data/share/main/other/editions.xml";
  const std::string packItem = setting(editions, "pack_item", 0);
  walk.windowList = setting(editions, "scenes", 0);
  ASSERT_FALSE(packItem.empty());
  packs_.load(nullptr, packItem);
  ASSERT_FALSE(packs_.packsOfKind(VCPack::KIND_NORMAL).empty());

  for (const char* root : kRootFiles) walk.resource(root, "the code");
  for (int kind : {VCPack::KIND_NORMAL, VCPack::KIND_TUTORIAL}) {
    for (VCPack& pack : packs_.packs[kind]) {
      const std::string name = pack.findProperty("name")->text;
      walk.resource(name + "/main " + packItem, name);
      walk.resource(name + "/main pages.xml", name);
      for (VCLevel* level : pack.levels()) {
        const std::string path = level->findProperty("path")->text;
        if (path.empty())
          walk.fault(name, "a level of pages.xml has no level file");
        else
          walk.resource(path, name);
        for (const std::string& step : level->tutorialFiles) walk.resource(step, path);
      }
    }
  }
  // The walk reached the window list and the gameplay descriptions through the edition.
  EXPECT_TRUE(walk.visited.count(walk.windowList));
  EXPECT_TRUE(walk.visited.count("data/share/main/other gameplay.xml"));
  EXPECT_FALSE(walk.windowNames.empty());
  for (const std::string& fault : walk.faults) ADD_FAILURE() << fault;
}

TEST(ShippedStrings, EveryKeyTheCodeNamesIsInTheEnglishTable) {
  const DataWalk walk;
  ASSERT_FALSE(walk.keys.empty());
  const std::map<std::string, std::string> named = keysInCode();
  ASSERT_FALSE(named.empty());
  for (const auto& [key, file] : named)
    EXPECT_EQ(walk.keys.count(key), 1u) << file << " names the key \"" << key << "\"";
}

}  // namespace
