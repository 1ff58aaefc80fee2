#include "engine/gamedata/pack_manager.h"

#include "engine/gamedata/player.h"
#include "engine/resources/data_folder.h"

namespace {

bool startsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

void copyValue(VCPropertyMap& to, const char* key, const VCPropertyMap& from) {
  const VCProperty* value = from.find(key);
  to.setString(key, value ? value->text.c_str() : "");
}

}  // namespace

VCPackManager::VCPackManager() {
  packs[VCPack::KIND_NORMAL];
  packs[VCPack::KIND_TUTORIAL];
}

void VCPackManager::load(const VCStringTable* strings, const std::string& descriptionFile) {
  if (loaded) return;
  VS_STRING_QUEUE folders;
  listFolder(getAppPaths().resourcesFolder, LIST_FOLDERS, "*", folders);
  for (const std::string& folder : folders) {
    int kind;
    if (startsWith(folder, "tutorial"))
      kind = VCPack::KIND_TUTORIAL;
    else if (startsWith(folder, "pack"))
      kind = VCPack::KIND_NORMAL;
    else
      continue;
    PackList& list = packs[kind];
    VCPack& pack = list.emplace_back();
    pack.load(folder, strings, kind, descriptionFile);
    pack.properties.setUnsigned("number", static_cast<std::uint32_t>(list.size()));
  }
  loaded = true;
}

bool VCPackManager::unloadAll() {
  if (!loaded) return false;
  for (auto& entry : packs) {
    for (VCPack& pack : entry.second) pack.onUnload();
  }
  currentPack = nullptr;
  packs.clear();
  loaded = false;
  return true;
}

const VCPackManager::PackList& VCPackManager::packsOfKind(int kind) const {
  static const PackList none;
  const auto found = packs.find(kind);
  return found == packs.end() ? none : found->second;
}

VCPack* VCPackManager::findPack(const std::string& name, int kind) {
  const auto found = packs.find(kind);
  if (found == packs.end()) return nullptr;
  for (VCPack& pack : found->second) {
    if (pack.properties.find("name")->text == name) return &pack;
  }
  return nullptr;
}

VCPack* VCPackManager::getPack(const std::string& name, int kind) {
  packs[kind];
  return findPack(name, kind);
}

void VCPackManager::selectLevel(const std::string& levelName) {
  const std::string packName = levelName.substr(0, levelName.find('.'));
  VCPack* pack = findPack(packName, VCPack::KIND_NORMAL);
  if (!pack) pack = findPack(packName, VCPack::KIND_TUTORIAL);
  if (!pack) return;
  currentPack = pack;
  pack->selectedLevel = pack->findLevel(levelName);
}

int VCPackManager::currentIndex() const {
  if (!currentPack) return -1;
  const PackList& list = packsOfKind(currentPack->kind);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (&list[i] == currentPack) return static_cast<int>(i);
  }
  return -1;
}

VCPack* VCPackManager::nextPack() {
  if (!hasNextPack()) return &emptyPack();
  return &packs[currentPack->kind][currentIndex() + 1];
}

bool VCPackManager::hasNextPack() const {
  const int index = currentIndex();
  return index >= 0 && index + 1 < static_cast<int>(packsOfKind(currentPack->kind).size());
}

int VCPackManager::totalStars() const {
  int sum = 0;
  for (const VCPack& pack : packsOfKind(VCPack::KIND_NORMAL)) sum += pack.starSum();
  return sum;
}

int VCPackManager::totalThreeStarLevels() const {
  int sum = 0;
  for (const VCPack& pack : packsOfKind(VCPack::KIND_NORMAL)) sum += pack.threeStarCount();
  return sum;
}

void VCPackManager::storeProgress(VCPlayer* player) const {
  if (!player) return;
  for (const auto& entry : packs) {
    for (const VCPack& pack : entry.second) {
      VCPropertyMap packMap;
      copyValue(packMap, "is_lock", pack.properties);
      player->setPackProperties(pack.properties.find("name")->text, packMap);
      for (const VCLevel* level : pack.levels()) {
        VCPropertyMap levelMap;
        for (const char* key : {"is_open", "stars", "score", "time"})
          copyValue(levelMap, key, level->properties);
        player->setLevelProperties(level->properties.find("name")->text, levelMap);
      }
    }
  }
}

void VCPackManager::applyProgress(VCPlayer* player) {
  if (!player) return;
  for (auto& entry : packs) {
    for (VCPack& pack : entry.second) {
      // What the player holds nothing for takes the description's value, never what the
      // previous player left.
      std::string lock = pack.describedLock;
      const auto packMap = player->packs.find(pack.properties.find("name")->text);
      if (packMap != player->packs.end()) {
        if (const VCProperty* stored = packMap->second.find("is_lock")) lock = stored->text;
      }
      pack.properties.setString("is_lock", lock.c_str());
      bool anyOpen = false;
      for (VCLevel* level : pack.levels()) {
        bool open = pack.kind == VCPack::KIND_TUTORIAL;
        std::uint32_t stars = 0;
        std::uint32_t score = 0;
        float time = 9999.0f;
        const auto levelMap = player->levels.find(level->properties.find("name")->text);
        if (levelMap != player->levels.end()) {
          const VCPropertyMap& saved = levelMap->second;
          if (const VCProperty* value = saved.find("is_open")) open = value->i != 0;
          if (const VCProperty* value = saved.find("stars")) stars = value->u;
          if (const VCProperty* value = saved.find("score")) score = value->u;
          // The best time is progress too: it comes back with the rest.
          if (const VCProperty* value = saved.find("time")) time = value->f;
        }
        level->properties.setBool("is_open", open);
        level->properties.setUnsigned("stars", stars);
        level->properties.setUnsigned("score", score);
        level->properties.setFloat("time", time);
        // Not saved: every player starts counting the plays of a level afresh.
        level->properties.setUnsigned("play_count", 0);
        anyOpen = anyOpen || open;
      }
      pack.properties.setBool("is_open", anyOpen);
    }
  }
}
