#include "game/windows/window_types.h"

#include "engine/windows/window_manager.h"

void registerGameWindowTypes() {}
