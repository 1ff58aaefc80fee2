#include "game/windows/hearts_gate.h"

#include "engine/gamedata/pack.h"
#include "engine/resources/property_map.h"
#include "game/shell/player.h"

bool heartsStopLevelStart(const VCPropertyMap& edition, const VCPack* pack, const gcPlayer* player) {
  const VCProperty* hearts = edition.find("heart");
  if (!hearts || hearts->i == 0 || !pack || !player) return false;
  return pack->kind != VCPack::KIND_TUTORIAL && player->health.count <= 0;
}
