// Translation of the platform's key and button numbers into Windows virtual-key codes, the only
// key numbers the engine and the game ever see (mouse 1 left, 2 right, 4 middle).
#pragma once

// The codes the engine names. The mouse buttons are keys as well.
enum VE_VIRTUAL_KEY : int {
  VK_LEFT_BUTTON = 1,
  VK_RIGHT_BUTTON = 2,
  VK_MIDDLE_BUTTON = 4,
  VK_BACKSPACE = 8,
  VK_TAB = 9,
  VK_RETURN = 13,
  VK_SHIFT = 16,
  VK_CONTROL = 17,
  VK_CAPS_LOCK = 20,
  VK_ESCAPE = 27,
  VK_END = 35,
  VK_HOME = 36,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_INSERT = 45,
  VK_DELETE = 46,
};

// The virtual-key code of an SDL keycode; keys the layout gives no ASCII keycode fall back to
// the key's position (scancode) on a US keyboard. 0 for keys without a code.
int virtualKeyFromSdl(int sdlKeycode, int sdlScancode);
// VK_LEFT_BUTTON, VK_RIGHT_BUTTON or VK_MIDDLE_BUTTON for SDL's left, right and middle buttons; 0
// for any other button.
int virtualButtonFromSdl(int sdlButton);
