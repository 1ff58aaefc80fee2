// The window types of the game's screens, registered by name at start-up.
#pragma once

// Stores the game's window creators in the registry. Called once at start-up, after
// registerEngineWindowTypes, so a game type of the same name replaces the engine's.
void registerGameWindowTypes();
