// Translation of the platform's key and button numbers into Windows virtual-key codes, the only
// key numbers the engine and the game ever see (mouse 1 left, 2 right, 4 middle).
#pragma once

// The virtual-key code of an SDL keycode; keys the layout gives no ASCII keycode fall back to
// the key's position (scancode) on a US keyboard. 0 for keys without a code.
int virtualKeyFromSdl(int sdlKeycode, int sdlScancode);
// 1, 2 or 4 for SDL's left, right and middle buttons; 0 for any other button.
int virtualButtonFromSdl(int sdlButton);
