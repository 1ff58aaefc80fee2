// The game's entry: registers its main function in the MAIN slot before main runs.
#pragma once

// True once the game's main function is registered; main calls it so the registration links in.
bool gameEntryRegistered();
