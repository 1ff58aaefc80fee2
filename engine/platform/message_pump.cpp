#include "engine/platform/message_pump.h"

#include <SDL.h>

#include <cwctype>
#include <string>

#include "engine/platform/app_frame.h"
#include "engine/platform/input.h"
#include "engine/platform/system_window.h"
#include "engine/platform/text_conversion.h"
#include "engine/platform/virtual_keys.h"

namespace {

// The text of a key press arrives as the event right after it; take it when it is there.
std::wstring takeTypedText() {
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return {};
  if (next.type != SDL_TEXTINPUT) return {};
  SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
  return utf8ToWide(next.text.text);
}

// Alt combinations and F10 are the system's keys, not the game's.
bool isSystemKey(const SDL_KeyboardEvent& key) {
  return (key.keysym.mod & KMOD_ALT) != 0 || key.keysym.sym == SDLK_LALT || key.keysym.sym == SDLK_RALT ||
         key.keysym.sym == SDLK_F10;
}

void onKeyDown(VCInput& input, const SDL_KeyboardEvent& key) {
  std::wstring typed = takeTypedText();
  if (isSystemKey(key)) return;
  const int code = virtualKeyFromSdl(key.keysym.sym, key.keysym.scancode);
  if (code == 0) return;
  // The event's own modifiers: the keyboard may have moved on while the queue waited.
  const Uint16 mods = key.keysym.mod;
  input.setUpperCaseState((mods & KMOD_CAPS) != 0, (mods & KMOD_SHIFT) != 0);
  // A letter's case follows the upper-case state alone: caps lock and shift together give
  // lower case, whatever the keyboard layout makes of them.
  if (code >= 'A' && code <= 'Z' && typed.size() == 1 && std::iswalpha(static_cast<wint_t>(typed[0])))
    typed[0] =
        static_cast<wchar_t>(input.keyState(kUpperCaseKey) ? std::towupper(static_cast<wint_t>(typed[0]))
                                                           : std::towlower(static_cast<wint_t>(typed[0])));
  input.keyDown(code, typed.c_str());
}

void onKeyUp(VCInput& input, const SDL_KeyboardEvent& key) {
  if (isSystemKey(key)) return;
  const int code = virtualKeyFromSdl(key.keysym.sym, key.keysym.scancode);
  if (code != 0) input.keyUp(code);
}

void onWindowEvent(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      appRaise(AppEvent::FOCUS_GAINED);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      appRaise(AppEvent::FOCUS_LOST);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      appRaise(AppEvent::CLOSE);
      break;
    default:
      break;
  }
}

void handleEvent(VCInput* input, const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      if (input) onKeyDown(*input, event.key);
      break;
    case SDL_KEYUP:
      if (input) onKeyUp(*input, event.key);
      break;
    case SDL_MOUSEMOTION:
      if (input) {
        int x = event.motion.x;
        int y = event.motion.y;
        if (gSystemWindow) gSystemWindow->mapPointer(x, y);
        input->pointerMoved(x, y);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (input && virtualButtonFromSdl(event.button.button) != 0)
        input->buttonDown(virtualButtonFromSdl(event.button.button));
      break;
    case SDL_MOUSEBUTTONUP:
      if (input && virtualButtonFromSdl(event.button.button) != 0)
        input->buttonUp(virtualButtonFromSdl(event.button.button));
      break;
    case SDL_WINDOWEVENT:
      onWindowEvent(event.window);
      break;
    case SDL_QUIT:
      // A termination request from outside (a signal) asks to close like the window does.
      appRaise(AppEvent::CLOSE);
      break;
    default:
      break;
  }
}

}  // namespace

int pumpMessages() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return 0;
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(gInput, event);
  return 0;
}
