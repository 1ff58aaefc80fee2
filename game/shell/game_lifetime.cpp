/*
 * Binds the shell's factory and unloader pointers and the owner's deleter to gcGame, whose
 * complete type they need.
 */
#include "game/shell/game_lifetime.h"

#include "game/shell/game.h"

namespace {

gcGameOwner createGame(gcAppContext& context) { return std::make_unique<gcGame>(context); }

void unloadGame(gcGame& game) { game.unload(); }

}  // namespace

void gcGameDeleter::operator()(gcGame* game) const { delete game; }

gcGameFactory gGameFactory = &createGame;
gcGameUnloader gGameUnloader = &unloadGame;
