// The input state: one counter per virtual key (mouse buttons are the keys 1, 2 and 4), the
// characters typed in this frame, the last key pressed and the pointer in logical pixels.
#pragma once
#include <cstdint>

#include "engine/platform/app_frame.h"
#include "engine/platform/virtual_keys.h"

// Counter values: 0 up, 1 pressed in this frame, 2 to 125 held, 255 released in this frame.
constexpr std::uint8_t kKeyUp = 0;
constexpr std::uint8_t kKeyPressed = 1;
constexpr std::uint8_t kKeyHeldLongest = 125;
constexpr std::uint8_t kKeyReleased = 255;
// The caps-lock counter holds the upper-case state (caps lock xor shift) instead.
constexpr int kUpperCaseKey = VK_CAPS_LOCK;

struct VS_POINTER {
  int x = 0;
  int y = 0;
};

class VCInput : public VIFrameInput {
 public:
  static constexpr int kTypedLength = 6;

  // A key press (auto-repeat included): the last key, the counter step and KEY_DOWN. typed is
  // what the press produced (UTF-32, null-terminated, may be null); control keys type nothing.
  void keyDown(int code, const wchar_t* typed = nullptr);
  // Counter 255 (caps lock excepted) and KEY_UP.
  void keyUp(int code);
  // The mouse buttons 1, 2 and 4: the last key, the counter step and KEY_DOWN / KEY_UP.
  void buttonDown(int code);
  void buttonUp(int code);
  // The pointer moved to (x, y) in logical pixels: previous pointer, pointer and MOUSE_MOVE.
  void pointerMoved(int x, int y);
  // Counter 20 becomes 1 when exactly one of caps lock and shift applies, else 0.
  void setUpperCaseState(bool capsLock, bool shift);

  // Once per performed update: clears the typed text and the last key, ages every counter.
  void ageKeys() override;
  int pumpMessages() override;
  // Hands the display mode to the system window.
  void setMode(int width, int height, bool fullscreen, bool keepAspect) override;

  std::uint8_t keyState(int code) const { return keys_[code & 0xFF]; }
  void setKeyState(int code, std::uint8_t value) { keys_[code & 0xFF] = value; }
  // The first character typed in this frame, 0 when none.
  wchar_t typedChar() const { return typed_[0]; }
  const wchar_t* typedText() const { return typed_; }
  int lastKey() const { return lastKey_; }
  const VS_POINTER& pointer() const { return pointer_; }
  const VS_POINTER& previousPointer() const { return previousPointer_; }

 private:
  void stepCounter(int code);

  std::uint8_t keys_[256] = {};
  wchar_t typed_[kTypedLength + 1] = {};  // one more for the terminator
  int lastKey_ = 0;
  VS_POINTER pointer_;
  VS_POINTER previousPointer_;
};

// True for the keys that never type a character: backspace, return, shift, control, caps lock,
// escape, end, home, the arrows, insert and delete. False outside the codes 8 to 46.
bool isControlKey(int code);

// The input state, created with the window; null outside appInit..appShutdown.
extern VCInput* gInput;
// The pointer position of gInput, for readers that need nothing else; null with it.
extern const VS_POINTER* gPointerPosition;
