// The shipped files of the level's windows: every window the level's code opens by name is in the
// window list, and every texture, font, text key and sound a window file names exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <string>

#include "engine/render/format_check.h"
#include "tests/game/windows/level_windows_fixture.h"

namespace {

using namespace level_windows_test;

// The windows the level's windows and its outcome open by name.
const char* const kLevelWindows[] = {
    "GP_Start",
    "GP_Menu",
    "GP_Finish",
    "Tutorial_Finish",
    "Confirm_Restart_Level",
    "Confirm_Restart_Level_Tutor",
    "Confirm_Close_Lvl",
    "Confirm_Close_Lvl_Tutor",
    "Confirm_Restart_In_Finish",
    "confirm_health_is_empty",
    "Confirm_SecondChance",
    "Confirm_SecondChanceBuy",
    "Confirm_SecondChanceNoMoney",
    "Confirm_Restart_Finish",
    "confirm_restart_health_is_empty",
};

// "repository file" names Resources/repository/file.
bool resourceExists(const std::string& name) {
  // Only the first space splits the name: "data/share/main/windows GP_Start.xml" becomes
  // Resources/data/share/main/windows/GP_Start.xml. A name without a space is used as the path. An
  // empty name, which is what a missing attribute reads as, leaves only the Resources directory;
  // that is not a regular file, so the check fails as it should.
  const std::size_t space = name.find(' ');
  const std::string path =
      space == std::string::npos ? name : name.substr(0, space) + "/" + name.substr(space + 1);
  return std::filesystem::is_regular_file(sourcePath("Resources/" + path));
}

// Gathers the keys from all the English source tables into one set. A key that occurs in several
// tables is kept once, so duplicates go unnoticed here.
std::set<std::string> stringKeys() {
  std::set<std::string> keys;
  for (const auto& entry : std::filesystem::directory_iterator(sourcePath("tools/strings/en"))) {
    VCStringTable table;
    loadStringSource(table, entry.path().string());
    for (const VS_STRING_ENTRY& row : table.entries) keys.insert(row.key);
  }
  return keys;
}

// Only groups named "sounds" count; items of other groups are left out. If the file does not load,
// the set stays empty and every window that names a sound fails as well.
std::set<std::string> soundNames() {
  std::set<std::string> names;
  pugi::xml_document sounds;
  EXPECT_TRUE(sounds.load_file(sourcePath("Resources/data/share/main/other/sound.xml").c_str()));
  for (const pugi::xml_node group : sounds.document_element().children("group"))
    if (std::string(group.attribute("name").value()) == "sounds")
      for (const pugi::xml_node item : group.children("item")) names.insert(item.attribute("name").value());
  return names;
}

using LevelWindowsDataTest = LevelWindowsTest;

// Each window is looked at twice: as plain XML, to follow the names written in it, and through the
// fixture's loader, to see that it loads under the same name. The searches with "//" find widgets
// at any depth, so nested ones are covered too.
TEST_F(LevelWindowsDataTest, EveryWindowIsListedAndNamesWhatExists) {
  pugi::xml_document list;
  ASSERT_TRUE(list.load_file(sourcePath("Resources/data/share/main/other/scenes.xml").c_str()));
  // Entries without a file attribute are skipped. As this is a set, the count checked below is 0
  // or 1 and says nothing about a window listed twice.
  std::set<std::string> listed;
  for (const pugi::xml_node entry : list.document_element().children())
    if (const pugi::xml_attribute file = entry.attribute("file")) listed.insert(file.value());
  const std::set<std::string> keys = stringKeys();
  const std::set<std::string> sounds = soundNames();

  for (const char* name : kLevelWindows) {
    SCOPED_TRACE(name);
    const std::string resource = std::string("data/share/main/windows ") + name + ".xml";
    EXPECT_EQ(listed.count(resource), 1u);
    pugi::xml_document file;
    ASSERT_TRUE(file.load_string(shippedWindowText(name).c_str()));
    const pugi::xml_node root = file.document_element();
    // Windows are opened by this name and not by the file's, so the two have to agree.
    EXPECT_EQ(std::string(root.attribute("_name").value()), name);
    VCWindow* loaded = addShipped(name);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name, name);

    // A window may do without a background; only one that is given has to exist.
    const pugi::xml_node background = root.child("background");
    if (background) EXPECT_TRUE(resourceExists(background.text().get())) << background.text().get();
    for (const pugi::xpath_node found : root.select_nodes("//WLABEL")) {
      const pugi::xml_node label = found.node();
      EXPECT_TRUE(resourceExists(label.attribute("FONT").value())) << label.attribute("FONT").value();
      EXPECT_TRUE(resourceExists(label.attribute("FONT_TEXTURE").value()));
      // A label may have no TEXT, for instance when code fills it in. One that is given must be a
      // known key.
      if (const pugi::xml_attribute text = label.attribute("TEXT"))
        EXPECT_EQ(keys.count(text.value()), 1u) << text.value();
    }
    for (const pugi::xpath_node found : root.select_nodes("//BUTTON5"))
      EXPECT_TRUE(resourceExists(found.node().attribute("TEXTURE").value()))
          << found.node().attribute("TEXTURE").value();
    for (const pugi::xpath_node found : root.select_nodes("//IMAGE/FILE"))
      EXPECT_TRUE(resourceExists(found.node().text().get())) << found.node().text().get();
    for (const pugi::xml_node item : root.child("sounds").children("item"))
      EXPECT_EQ(sounds.count(item.attribute("sound").value()), 1u) << item.attribute("sound").value();
    // Every tip is a text.
    if (std::string(name) == "GP_Start")
      for (const pugi::xml_node tip : root.child("settings").children())
        EXPECT_EQ(keys.count(tip.attribute("value").value()), 1u) << tip.attribute("value").value();
  }
}

// The formats are filled with integers, so the conversions must match in number and kind. Two are
// needed for the price and the coins, one for each title below. A title such as "Level %s" would
// be shown as it stands, without its number.
TEST_F(LevelWindowsDataTest, QuestionsWithNumbersAskForExactlyThePriceAndTheCoins) {
  for (const char* key : {"level_confirm_second_chance_buy", "level_confirm_second_chance_short"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(formatHoldsExactly(context->strings.getWide(key).c_str(), "dd"));
  }
  for (const char* key : {"level_start_title", "level_finish_number", "level_lesson_number"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(formatHoldsExactly(context->strings.getWide(key).c_str(), "d"));
  }
}

}  // namespace
