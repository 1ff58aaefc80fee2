#include "engine/platform/input.h"

#include "engine/platform/message_pump.h"
#include "engine/platform/system_window.h"

VCInput* gInput = nullptr;
const VS_POINTER* gPointerPosition = nullptr;

bool isControlKey(int code) {
  switch (code) {
    case VK_BACKSPACE:
    case VK_RETURN:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_CAPS_LOCK:
    case VK_ESCAPE:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
      return true;
    default:
      return false;
  }
}

void VCInput::stepCounter(int code) {
  std::uint8_t& counter = keys_[code & 0xFF];
  // Above 120 (near the end of the held range, or a press in the frame of the release) the
  // counter restarts at 2, so it never wraps to 0 and never shows 1 again while held.
  if (counter <= 120)
    ++counter;
  else
    counter = 2;
}

void VCInput::keyDown(int code, const wchar_t* typed) {
  lastKey_ = code;
  if (code != kUpperCaseKey) stepCounter(code);
  if (!isControlKey(code) && typed && typed[0]) {
    int i = 0;
    for (; i < kTypedLength && typed[i]; ++i) typed_[i] = typed[i];
    for (; i <= kTypedLength; ++i) typed_[i] = 0;
  }
  appRaiseKey(AppEvent::KEY_DOWN, code);
}

void VCInput::keyUp(int code) {
  if (code != kUpperCaseKey) keys_[code & 0xFF] = kKeyReleased;
  appRaiseKey(AppEvent::KEY_UP, code);
}

void VCInput::buttonDown(int code) {
  lastKey_ = code;
  stepCounter(code);
  appRaiseKey(AppEvent::KEY_DOWN, code);
}

void VCInput::buttonUp(int code) {
  keys_[code & 0xFF] = kKeyReleased;
  appRaiseKey(AppEvent::KEY_UP, code);
}

void VCInput::pointerMoved(int x, int y) {
  previousPointer_ = pointer_;
  pointer_.x = x;
  pointer_.y = y;
  appRaise(AppEvent::MOUSE_MOVE);
}

void VCInput::setUpperCaseState(bool capsLock, bool shift) {
  keys_[kUpperCaseKey] = capsLock != shift ? 1 : 0;
}

void VCInput::ageKeys() {
  typed_[0] = 0;
  lastKey_ = 0;
  for (int code = 0; code < 256; ++code) {
    if (code == kUpperCaseKey) continue;
    std::uint8_t& counter = keys_[code];
    if (counter == kKeyReleased)
      counter = kKeyUp;
    else if (counter != kKeyUp)
      counter = counter >= kKeyHeldLongest ? 2 : counter + 1;
  }
}

int VCInput::pumpMessages() { return ::pumpMessages(); }

void VCInput::setMode(int width, int height, bool fullscreen, bool keepAspect) {
  if (gSystemWindow) gSystemWindow->setMode(width, height, fullscreen, keepAspect);
}
