#include "game/shell/app_context.h"

#include "game/shell/game.h"

gcAppContext::gcAppContext() : windowManager(&strings) {
  storeItems.clear();
  trophies.dispatcher = &dispatcher;
}

gcAppContext::~gcAppContext() {
  game.reset();
  storeItems.clear();
}
