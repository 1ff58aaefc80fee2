// The game windows' way to a window that one step of a screen needs (a question, the name
// dialog): a window missing from the window list, or of another class, is traced and
// the step is skipped, so the screen stays where it was instead of stalling.
#pragma once
#include <string>

#include "engine/platform/trace.h"
#include "engine/windows/window_manager.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/windows/window_steps.h"

// The window of that name when it exists and is a Window; else null with a warning naming the
// step. Nothing is opened.
template <class Window>
Window* findStepWindow(const std::string& name, const char* step) {
  gcAppContext* context = appContext();
  VCWindow* window = context ? context->windowManager.getWindow(name) : nullptr;
  auto* typed = dynamic_cast<Window*>(window);
  if (!typed)
    traceWarning("%s: the window \"%s\" is %s; the step is skipped", step, name.c_str(),
                 window ? "of another kind" : "missing");
  return typed;
}

// As findStepWindow, then opened (animated) through the game.
template <class Window>
Window* openStepWindow(const std::string& name, const char* step) {
  Window* window = findStepWindow<Window>(name, step);
  gcGame* game = currentGame();
  if (!window || !game) return nullptr;
  game->openWindow(name, false);
  return window;
}
