/*
 * Judges whether a lack of hearts blocks play. One function decides from the edition, pack and
 * player handed to it; the other fetches the current ones and asks the first.
 */
#include "game/windows/hearts_gate.h"

#include "engine/gamedata/pack.h"
#include "engine/resources/property_map.h"
#include "game/shell/game.h"
#include "game/shell/player.h"
#include "game/shell/settings.h"
#include "game/windows/window_steps.h"

bool heartsStopLevelStart(const VCPropertyMap& edition, const VCPack* pack, const gcPlayer* player) {
  const VCProperty* hearts = edition.find("heart");
  if (!hearts || hearts->i == 0 || !pack || !player) return false;
  return pack->kind != VCPack::KIND_TUTORIAL && player->health.count <= 0;
}

bool heartsAllowRestart() {
  const VCPropertyMap& edition = gcSettings::instance().edition;
  const VCProperty* hearts = edition.find("heart");
  // Tested before the player is looked up, so these cases allow a restart even without a player.
  // Past this point a missing player means no.
  if (!hearts || hearts->i == 0 || inTutorialPack()) return true;
  gcGame* game = currentGame();
  const gcPlayer* player = game ? game->currentPlayer() : nullptr;
  // Hearts count here: a restart needs a player with one left.
  return player && !heartsStopLevelStart(edition, game->context.packManager.currentPack, player);
}
