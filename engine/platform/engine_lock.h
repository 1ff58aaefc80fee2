// The engine's global lock: guards the sound list and the audio source state, nothing else.
#pragma once
#include <mutex>

// Taken re-entrantly by the sound operations of the main thread and by the sound thread.
extern std::recursive_mutex gEngineLock;
