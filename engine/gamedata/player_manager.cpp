#include "engine/gamedata/player_manager.h"

#include <filesystem>
#include <pugixml.hpp>
#include <system_error>

#include "engine/platform/text_conversion.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/xml_file_writer.h"

namespace fs = std::filesystem;

namespace {

const char kPlayersFile[] = "players.xml";

std::unique_ptr<VCPlayer> newPlainPlayer() { return std::make_unique<VCPlayer>(); }

}  // namespace

VCPlayer* VCPlayerManager::findPlayer(const std::wstring& name) const {
  for (const auto& player : players) {
    if (player->name == name) return player.get();
  }
  return nullptr;
}

bool VCPlayerManager::selectPlayer(const std::wstring& name) {
  VCPlayer* player = findPlayer(name);
  if (!player) return false;
  currentPlayer = player;
  if (delegate) delegate->onCurrentPlayerChanged(this, player);
  return true;
}

bool VCPlayerManager::setCurrentPlayer(VCPlayer* player) { return player && selectPlayer(player->name); }

bool VCPlayerManager::removePlayer(const std::wstring& name) {
  for (auto it = players.begin(); it != players.end(); ++it) {
    if ((*it)->name != name) continue;
    if (it->get() == currentPlayer) currentPlayer = nullptr;
    players.erase(it);
    return true;
  }
  return false;
}

std::vector<std::wstring> VCPlayerManager::playerNames() const {
  std::vector<std::wstring> names;
  for (const auto& player : players) names.push_back(player->name);
  return names;
}

VCPlayer* VCPlayerManager::addPlayer(std::unique_ptr<VCPlayer> player) {
  if (!player) return nullptr;
  players.push_back(std::move(player));
  return players.back().get();
}

bool VCPlayerManager::save(const std::string& folder) const {
  getAppPaths();
  std::error_code error;
  if (!fs::exists(fs::path(folder), error) && !createFolderPath(folder)) return false;

  pugi::xml_document document;
  pugi::xml_node root = document.append_child("Players");
  root.append_attribute("current").set_value(currentPlayer ? currentPlayer->nameUtf8().c_str() : "");
  for (const auto& player : players) {
    pugi::xml_node element = root.append_child("player");
    player->saveXml(element);
  }

  // The old file stays whole until the new one is completely on disk.
  return saveXmlFileSafely(document, folder + kPlayersFile);
}

bool VCPlayerManager::load(const std::string& folder, PlayerFactory factory) {
  if (!factory) factory = &newPlainPlayer;
  const std::string path = folder + kPlayersFile;
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_file(path.c_str());
  const pugi::xml_node root = document.document_element();
  bool loaded = parsed && root;
  if (loaded) {
    // Element names are not compared: every child of the top element is a player.
    for (const pugi::xml_node element : root.children()) {
      if (element.type() != pugi::node_element) continue;
      std::unique_ptr<VCPlayer> player = factory();
      if (!player) continue;
      player->loadXml(element);
      // A name already read keeps its first player.
      if (findPlayer(player->name)) continue;
      VCPlayer* added = addPlayer(std::move(player));
      if (players.size() == 1) setCurrentPlayer(added);
    }
  } else if (parsed.status != pugi::status_file_not_found) {
    // The game saves a fresh default player next; the damaged file is kept for the player.
    std::error_code error;
    fs::copy_file(fs::path(path), fs::path(path + ".damaged"), fs::copy_options::overwrite_existing, error);
  }
  if (delegate) delegate->onPlayersLoaded(this);
  if (loaded) {
    const std::wstring current = utf8ToWide(root.attribute("current").value());
    if (!current.empty()) selectPlayer(current);
  }
  return loaded;
}
