// The game's entry: its main function in the frame's MAIN slot and the application callbacks.
#pragma once

class gcLoaderScreen;

// 0 while the loading screen runs, 1 once loading has finished.
extern int gGameState;
// The loading screen while it runs; null before and after.
extern gcLoaderScreen* gLoaderScreen;

// Puts the game's main function into the MAIN slot; the program's main calls it first.
void gameRegisterMain();
