// The loading function the loading screen runs on its own thread: the game data, then the
// windows. Apart from the screen so that the screen links without the game object.
#include "game/shell/game.h"
#include "game/shell/loader_screen.h"
#include "game/shell/settings.h"

int gameLoaderTask(void* loader) {
  auto* screen = static_cast<gcLoaderScreen*>(static_cast<VEL::VC_LOADER*>(loader));
  screen->progress = 10;
  int result = -112;
  gcAppContext* context = appContext();
  gcGame* game = context ? context->game.get() : nullptr;
  if (game && game->init()) {
    screen->progress = 40;
    if (game->setupWindows()) result = 1;
  }
  // The result goes out before progress 100, which a failure reaches too.
  screen->publishResult(result);
  return result;
}
