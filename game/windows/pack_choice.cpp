/*
 * Finds packs by name across kinds and sells locked ones for game money. The price is a property
 * of the pack, the money a statistic of the player.
 */
#include "game/windows/pack_choice.h"

#include "engine/gamedata/pack_manager.h"
#include "game/shell/player.h"
#include "game/windows/item_properties.h"

VCPack* findPackOfAnyKind(VCPackManager& packs, const std::string& name) {
  if (VCPack* pack = packs.findPack(name, VCPack::KIND_NORMAL)) return pack;
  if (VCPack* pack = packs.findPack(name, VCPack::KIND_TUTORIAL)) return pack;
  return packs.getPack(name, VCPack::KIND_NORMAL);
}

bool buyPack(gcPlayer& player, VCPack& pack) {
  // A missing price reads as 0. Money equal to the price is enough: 500 against 500 leaves 0.
  const int price = itemInt(pack, "price");
  if (player.statisticInt("money") < price) return false;
  player.subtractStatistic("money", price);
  pack.properties.setBool("is_lock", false);
  pack.properties.setBool("is_open", true);
  VCLevel* first = pack.firstLevel();
  // The shared empty level stands for "no level"; it must stay closed for every pack.
  if (first != &emptyLevel()) first->properties.setBool("is_open", true);
  return true;
}
