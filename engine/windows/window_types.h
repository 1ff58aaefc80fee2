// The window types the engine itself provides, registered by name at start-up.
#pragma once

// Stores the engine's window creators in the registry ("G_WINDOW_CONFIRM"). Called once at
// start-up, before any window list is loaded; calling it again changes nothing.
void registerEngineWindowTypes();
