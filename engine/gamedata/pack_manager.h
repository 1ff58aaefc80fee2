// The packs of the data folder by kind, the current pack, and the progress moved between the
// packs and a player's saved maps.
#pragma once
#include <deque>
#include <map>
#include <string>

#include "engine/gamedata/pack.h"

class VCPlayer;

class VCPackManager {
 public:
  using PackList = std::deque<VCPack>;

  VCPackManager();

  // Once: every folder of the data folder whose name begins with "pack" (normal) or "tutorial"
  // (tutorial), in name order, loaded and numbered within its kind.
  void load(const VCStringTable* strings, const std::string& descriptionFile);
  // False when not loaded.
  bool unloadAll();

  // Empty for a kind without packs.
  const PackList& packsOfKind(int kind) const;
  VCPack* findPack(const std::string& name, int kind);
  // As findPack, creating an empty entry for a new kind.
  VCPack* getPack(const std::string& name, int kind);
  // "pack.level": the pack (normal first, then tutorial) becomes current with that level selected.
  void selectLevel(const std::string& levelName);
  // The empty pack when the current pack is the last of its kind or unknown.
  VCPack* nextPack();
  bool hasNextPack() const;
  // Over the normal packs only.
  int totalStars() const;
  int totalThreeStarLevels() const;

  // Writes every pack's lock and every level's open state, stars, score and best time into the
  // player's maps.
  void storeProgress(VCPlayer* player) const;
  // Restores them; a level without a saved map starts as its kind's rule says.
  void applyProgress(VCPlayer* player);

  bool loaded = false;
  VCPack* currentPack = nullptr;
  std::map<int, PackList> packs;

 private:
  // The current pack's position in its kind's list, or -1.
  int currentIndex() const;
};
