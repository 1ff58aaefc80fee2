// How start-up creates the game object and exit unloads it. Tests of the configuration replace
// them, so that the configuration runs without the whole game.
#pragma once
#include <memory>

class gcAppContext;
class gcGame;

using gcGameFactory = std::unique_ptr<gcGame> (*)(gcAppContext& context);
using gcGameUnloader = void (*)(gcGame& game);

// A new gcGame on the context.
extern gcGameFactory gGameFactory;
// gcGame::unload.
extern gcGameUnloader gGameUnloader;
