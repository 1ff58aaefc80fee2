#include "game/shell/game_lifetime.h"

#include "game/shell/game.h"

namespace {

std::unique_ptr<gcGame> createGame(gcAppContext& context) { return std::make_unique<gcGame>(context); }

void unloadGame(gcGame& game) { game.unload(); }

}  // namespace

gcGameFactory gGameFactory = &createGame;
gcGameUnloader gGameUnloader = &unloadGame;
