// The options window: the current player's sound and music volumes and game-pointer option and
// the configuration's fullscreen flag, each applied as it changes; OK keeps and saves them, Cancel
// puts back and applies what was there when the window opened. It also opens the help and the
// credits.
#pragma once
#include <memory>

#include "engine/windows/window.h"
#include "game/shell/player.h"

namespace VEL {
class VC_GUI_CHECKBOX_INTERFACE;
class VC_GUI_SIMPLE_SLIDER;
}  // namespace VEL

class gcWindow_Options : public VCWindow {
 public:
  enum : int {
    ID_OK = 3,
    ID_CANCEL = 4,
    ID_HELP = 5,
    ID_CREDITS = 6,
    ID_FULLSCREEN = 7,
    ID_GAME_CURSOR = 8,
    ID_SOUND = 9,
    ID_MUSIC = 10,
    ID_FULLSCREEN_CAPTION = 11,
  };
  // The credits' button that closes them.
  static constexpr int kCreditsClose = 1;

  // Sliders at the middle, fullscreen off and the game pointer on, without animation.
  void onGuiLoaded(const pugi::xml_node& gui) override;
  // Takes the copy of the current player and shows its values (nothing without a player).
  void onShowBegin() override;
  // A dragged volume slider changes its volume on every move.
  VS_GUI_EVENT* pointerMoved() override;
  void onCommand(int widgetId) override;

  // What the window began to show with; null without a player.
  const gcPlayer* storedCopy() const { return mCopy.get(); }

 private:
  VEL::VC_GUI_SIMPLE_SLIDER* slider(int id) const;
  VEL::VC_GUI_CHECKBOX_INTERFACE* checkBox(int id) const;
  // The stored values back in the player and the configuration, then applied again.
  void restore();
  // Hides the credits when their close button is clicked.
  static void onCreditsButton(void* userData, int widgetId);

  gcPlayer* mPlayer = nullptr;  // the current player while shown; not owned
  std::unique_ptr<gcPlayer> mCopy;
  bool mSavedFullscreen = false;
};
