#include "engine/gamedata/level.h"

#include <filesystem>
#include <system_error>

#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"

VCLevel::VCLevel() { setDefaults(); }

VCLevel::VCLevel(const pugi::xml_node& element, int index, const VCStringTable* strings)
    : VCPagesItem(element, index, strings) {
  setDefaults();
}

void VCLevel::setDefaults() {
  properties.setString("name", "empty");
  properties.setString("path", "");
  properties.setBool("is_open", false);
  properties.setUnsigned("score", 0);
  properties.setUnsigned("stars", 0);
  properties.setInt("number", 0);
  properties.setFloat("time", 9999.0f);
  properties.setUnsigned("play_count", 0);
}

void VCLevel::loadTutorialFolder(const std::string& folder) {
  const std::string path = getAppPaths().resourcesFolder + folder;
  std::error_code error;
  if (!std::filesystem::is_directory(std::filesystem::path(path), error)) return;
  const std::size_t before = tutorialFiles.size();
  for (const std::string& file : listFiles(path)) tutorialFiles.push_back(folder + " " + file);
  if (tutorialFiles.size() == before) return;
  openRepository(folder.c_str());
  tutorialFolder = folder;
}

void VCLevel::onUnload() {
  if (tutorialFolder.empty()) return;
  closeRepository(tutorialFolder.c_str());
  tutorialFolder.clear();
}

VCLevel& emptyLevel() {
  static VCLevel level;
  return level;
}
