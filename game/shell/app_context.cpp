#include "game/shell/app_context.h"

gcAppContext::gcAppContext() : windowManager(&strings) {
  storeItems.clear();
  trophies.dispatcher = &dispatcher;
}

gcAppContext::~gcAppContext() {
  game.reset();
  storeItems.clear();
}
