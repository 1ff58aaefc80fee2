// One pack of levels: a tile of the pack selection with its properties, the owner of its levels'
// pages, loaded from its folder of the data folder.
#pragma once
#include <string>
#include <vector>

#include "engine/gamedata/level.h"
#include "engine/gui/pages.h"

// The level pages of a pack: an item the factory does not make becomes a level.
class VCLevelPages : public VCPages {
 public:
  std::unique_ptr<VCPagesItem> createItem(const pugi::xml_node& node, int index) override;
};

class VCPack : public VCPagesItem {
 public:
  enum { KIND_NORMAL = 0, KIND_TUTORIAL = 1 };

  VCPack();
  // The pages own their items, so a pack is never copied.
  VCPack(const VCPack&) = delete;
  VCPack& operator=(const VCPack&) = delete;

  // Opens the folder's repositories, reads the description folder + "/main " + descriptionFile
  // and folder + "/main pages.xml" (either missing ends the program) and names, numbers and opens
  // one level per file of the folder, in file name order.
  bool load(const std::string& folder, const VCStringTable* strings, int packKind,
            const std::string& descriptionFile);
  // Unloads the levels and closes the pack's repositories.
  void onUnload() override;
  // "key": the pack's own property; "level.key": that level's property. Null when missing.
  VCProperty* findProperty(const std::string& key) override;

  // The pages' items that are levels, in order.
  std::vector<VCLevel*> levels() const;
  // The level of exactly that "name", else the empty level.
  VCLevel* findLevel(const std::string& name) const;
  // The level after the selected one; the empty level when there is none.
  VCLevel* nextLevel() const;
  // The empty level when the pack has none.
  VCLevel* firstLevel() const;
  float completedFraction() const;
  int starSum() const;
  int threeStarCount() const;
  // Opens the pack and its first level when the total reaches "condition_to_pass".
  bool tryUnlock(int totalStars);

  int kind = KIND_NORMAL;
  VCLevel* selectedLevel = nullptr;  // not owned
  // The description's "is_lock" as loaded, for a player whose progress holds none for the pack.
  std::string describedLock = "false";
  VCLevelPages levelPages;
};

// Stands for a missing pack in the lookups.
VCPack& emptyPack();
