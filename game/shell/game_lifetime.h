// Where the shell meets the game object's code: its creation at start-up, its unloading at exit
// and its deletion. Owning a game through gcGameOwner links none of gcGame's code, so the
// configuration can be built and tested without the whole game (its tests replace all three).
#pragma once
#include <memory>

class gcAppContext;
class gcGame;

struct gcGameDeleter {
  gcGameDeleter() = default;
  // A game made with std::make_unique can be stored as it is.
  gcGameDeleter(const std::default_delete<gcGame>&) {}
  void operator()(gcGame* game) const;
};

using gcGameOwner = std::unique_ptr<gcGame, gcGameDeleter>;
using gcGameFactory = gcGameOwner (*)(gcAppContext& context);
using gcGameUnloader = void (*)(gcGame& game);

// A new gcGame on the context.
extern gcGameFactory gGameFactory;
// gcGame::unload.
extern gcGameUnloader gGameUnloader;
