/*
 * Registers the window types in start-up order and looks up a fixed set of names, so a type
 * dropped from registration shows up by name.
 */
#include "game/windows/window_types.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/windows/window_manager.h"
#include "engine/windows/window_types.h"

namespace {

// Start-up registers the engine's types, then the game's; every name is found afterwards.
TEST(GameWindowTypes, AfterStartUpsRegistrationEveryTypeIsFound) {
  registerEngineWindowTypes();
  registerGameWindowTypes();
  const std::string names[] = {"G_WINDOW_CONFIRM",     "TWindow_GameFinish",   "TWindow_GameMenu",
                               "TWindow_GameStart",    "TWindow_HelpEx",       "TWindow_Pack",
                               "TWindow_PackTutorial", "GG_WINDOW_CONFIRM_EX", "GG_WINDOW_PLAYERS",
                               "GG_WINDOW_TITLE",      "GG_WINDOW_TITLE_TOP",  "TWindow_TutorialStep"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // Despite its name, the lookup hands back a window, owned here and destroyed at the end of
    // each round.
    const std::unique_ptr<VCWindow> window = findWindowCreator(name);
    EXPECT_NE(window, nullptr);
  }
  // An unregistered name gives null, not a default window.
  EXPECT_EQ(findWindowCreator("NOBODY"), nullptr);
}

}  // namespace
