// The game's window types that the window manager's registry makes by the "_type" of their files.
#pragma once

// Registers every such type with the window manager's registry; called once at start-up, before
// the window list is loaded.
void registerGameWindowTypes();
