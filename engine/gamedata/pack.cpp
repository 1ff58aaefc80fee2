#include "engine/gamedata/pack.h"

#include <pugixml.hpp>

#include "engine/platform/engine_utilities.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"

namespace {

// The first part of the file name up to its first ".".
std::string baseName(const std::string& fileName) { return fileName.substr(0, fileName.find('.')); }

std::uint32_t unsignedOf(VCLevel* level, const char* key) {
  const VCProperty* value = level->properties.find(key);
  return value ? value->u : 0;
}

// The first element of the named document goes to read; a missing or malformed one is fatal.
template <class Reader>
void readRequiredXml(const std::string& resourceName, Reader read) {
  pugi::xml_document* document = getXmlResource(resourceName);
  if (!document || !document->document_element()) fatalLoadError(resourceName);
  read(document->document_element());
  releaseResource(document);
}

}  // namespace

std::unique_ptr<VCPagesItem> VCLevelPages::createItem(const pugi::xml_node& node, int index) {
  return std::make_unique<VCLevel>(node, index);
}

VCPack::VCPack() {
  properties.setString("name", "empty");
  properties.setBool("is_open", false);
  properties.setBool("is_lock", false);
  properties.setUnsigned("price", 0);
  properties.setInt("condition_to_pass", 0);
  properties.setUnsigned("number", 0);
}

bool VCPack::load(const std::string& folder, const VCStringTable* strings, int packKind,
                  const std::string& descriptionFile) {
  kind = packKind;
  openRepository(folder.c_str());
  openRepository((folder + "/main").c_str());
  openRepository((folder + "/image").c_str());
  properties.setString("name", folder.c_str());

  readRequiredXml(folder + "/main " + descriptionFile,
                  [&](const pugi::xml_node& root) { loadXml(root, strings); });
  if (const VCProperty* lock = properties.find("is_lock")) describedLock = lock->text;
  readRequiredXml(folder + "/main pages.xml",
                  [&](const pugi::xml_node& root) { levelPages.loadXml(root, strings); });

  VS_STRING_QUEUE files;
  listFolder(getAppPaths().resourcesFolder + folder, LIST_FILES, "*", files);
  const std::vector<VCLevel*> items = levels();
  for (std::size_t i = 0; i < files.size() && i < items.size(); ++i) {
    VCLevel* level = items[i];
    const std::string base = baseName(files[i]);
    level->properties.setString("name", (folder + "." + base).c_str());
    level->properties.setString("path", (folder + " " + files[i]).c_str());
    level->properties.setInt("number", static_cast<int>(i) + 1);
    level->properties.setBool("is_open", kind != KIND_NORMAL);  // tutorial levels start open
    level->loadTutorialFolder(folder + "/tutorial/" + base);
  }
  return true;
}

void VCPack::onUnload() {
  for (VCLevel* level : levels()) level->onUnload();
  const std::string name = properties.find("name")->text;
  closeRepository((name + "/main").c_str());
  closeRepository((name + "/image").c_str());
  closeRepository(name.c_str());
}

VCProperty* VCPack::findProperty(const std::string& key) {
  const std::size_t dot = key.find('.');
  if (dot == std::string::npos) return properties.find(key);
  // Split at every dot: the first part names the level, the second is its key.
  const VS_STRING_QUEUE parts = splitString(key, '.');
  if (parts.size() < 2) return nullptr;
  VCLevel* level = findLevel(parts[0]);
  return level == &emptyLevel() ? nullptr : level->properties.find(parts[1]);
}

std::vector<VCLevel*> VCPack::levels() const {
  std::vector<VCLevel*> found;
  for (const auto& item : levelPages.items) {
    if (auto* level = dynamic_cast<VCLevel*>(item.get())) found.push_back(level);
  }
  return found;
}

VCLevel* VCPack::findLevel(const std::string& name) const {
  for (VCLevel* level : levels()) {
    if (level->properties.find("name")->text == name) return level;
  }
  return &emptyLevel();
}

VCLevel* VCPack::nextLevel() const {
  const std::vector<VCLevel*> items = levels();
  if (!selectedLevel) return &emptyLevel();
  const int index = selectedLevel->properties.find("number")->i;
  if (index < 0 || index >= static_cast<int>(items.size())) return &emptyLevel();
  return items[index];
}

VCLevel* VCPack::firstLevel() const {
  const std::vector<VCLevel*> items = levels();
  return items.empty() ? &emptyLevel() : items.front();
}

float VCPack::completedFraction() const {
  const std::vector<VCLevel*> items = levels();
  if (items.empty()) return 0.0f;
  int completed = 0;
  for (VCLevel* level : items) completed += unsignedOf(level, "stars") != 0;
  return static_cast<float>(completed) / static_cast<float>(items.size());
}

int VCPack::starSum() const {
  int sum = 0;
  for (VCLevel* level : levels()) sum += static_cast<int>(unsignedOf(level, "stars"));
  return sum;
}

int VCPack::threeStarCount() const {
  int count = 0;
  for (VCLevel* level : levels()) count += unsignedOf(level, "stars") == 3;
  return count;
}

bool VCPack::tryUnlock(int totalStars) {
  const VCProperty* condition = properties.find("condition_to_pass");
  if (totalStars < (condition ? condition->i : 0)) return false;
  properties.setBool("is_open", true);
  VCLevel* first = firstLevel();
  if (first != &emptyLevel()) first->properties.setBool("is_open", true);
  return true;
}

VCPack& emptyPack() {
  static VCPack pack;
  return pack;
}
