#include "engine/platform/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/platform/text_conversion.h"

namespace {

void* gParentWindow = nullptr;
const std::thread::id gMainThread = std::this_thread::get_id();

bool environmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

bool platformMessageBoxesVisible() {
  const char* suppress = std::getenv("NONOGRAM_NO_MESSAGE_BOX");
  if (suppress && *suppress && std::string(suppress) != "0") return false;
  return environmentSet("DISPLAY") || environmentSet("WAYLAND_DISPLAY");
}

void platformSetMessageBoxParent(void* sdlWindow) { gParentWindow = sdlWindow; }

void platformMessageBox(const std::string& shownCaption, const std::string& shownText, bool overWindow) {
  // The words may come from a damaged file; the system's box takes only valid UTF-8.
  const std::string caption = validUtf8(shownCaption);
  const std::string text = validUtf8(shownText);
  if (platformMessageBoxesVisible()) {
    // A parent window belongs to the main thread; a box from a worker stands alone.
    const bool onMainThread = std::this_thread::get_id() == gMainThread;
    SDL_Window* parent = (overWindow && onMainThread) ? static_cast<SDL_Window*>(gParentWindow) : nullptr;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), parent) == 0)
      return;
  }
  std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
}
