// The player profiles: the current one, the delegate told when it changes, and the players file
// "players.xml" in the save folder.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/gamedata/player.h"

class VCPlayerManager;

class VIPlayerManagerDelegate {
 public:
  virtual ~VIPlayerManagerDelegate() = default;
  virtual void onCurrentPlayerChanged(VCPlayerManager* manager, VCPlayer* player) = 0;
  // After the players file was read, also when the read failed.
  virtual void onPlayersLoaded(VCPlayerManager* manager) = 0;
};

class VCPlayerManager {
 public:
  // Makes the profile the reader fills; a plain VCPlayer when not given.
  using PlayerFactory = std::unique_ptr<VCPlayer> (*)();

  VCPlayerManager() = default;
  VCPlayerManager(const VCPlayerManager&) = delete;
  VCPlayerManager& operator=(const VCPlayerManager&) = delete;

  // Exact comparison of the whole name; null when absent.
  VCPlayer* findPlayer(const std::wstring& name) const;
  // The found player becomes current and the delegate is told; false leaves the current one.
  bool selectPlayer(const std::wstring& name);
  // Looks the player up by its name, so of two namesakes the first becomes current.
  bool setCurrentPlayer(VCPlayer* player);
  // Deletes the first player of that name; the delegate is not told.
  bool removePlayer(const std::wstring& name);
  std::vector<std::wstring> playerNames() const;
  // Appends the player (the manager owns it from now on).
  VCPlayer* addPlayer(std::unique_ptr<VCPlayer> player);

  // Writes folder + "players.xml" through a temporary file renamed over the old one, so that a
  // failed write never damages the saved players. False when nothing could be written.
  bool save(const std::string& folder) const;
  // Appends every player of folder + "players.xml" (a repeated name keeps the first; the first
  // player read becomes current), tells the delegate that the players are loaded, then selects the
  // saved current player. A missing or damaged file gives no players (a damaged one is kept beside
  // as "players.xml.damaged") and false.
  bool load(const std::string& folder, PlayerFactory factory = nullptr);

  VCPlayer* currentPlayer = nullptr;
  std::vector<std::unique_ptr<VCPlayer>> players;  // in insertion order
  VIPlayerManagerDelegate* delegate = nullptr;
};
