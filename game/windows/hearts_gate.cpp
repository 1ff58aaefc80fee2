#include "game/windows/hearts_gate.h"

#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/windows/window_steps.h"

bool heartsAllowRestart() {
  const VCProperty* hearts = gcSettings::instance().edition.find("heart");
  if (!hearts || hearts->i == 0 || inTutorialPack()) return true;
  gcGame* game = currentGame();
  gcPlayer* player = game ? game->currentPlayer() : nullptr;
  return player && player->health.count >= 1;
}
