#include "engine/platform/engine_lock.h"

std::recursive_mutex gEngineLock;
