// The hearts bar over the menu screens: the current player's hearts and the time to the next one,
// brought up to date once a second; a click shows a short notice about the hearts.
#pragma once
#include <string>

#include "engine/windows/window.h"

namespace VEL {
class VC_GUI_WLABEL;
}

class gcWindow_BarHealth : public VCWindow {
 public:
  enum WidgetId { ID_COUNT = 1, ID_TIMER = 2 };

  // Finds the labels; label 2's text as loaded is the key of the text shown at full hearts.
  void onGuiLoaded(const pugi::xml_node& gui) override;
  void onShowBegin() override;
  // Once a second of frame time the labels follow the hearts.
  void onUpdate() override;
  // Any click: the notice "FeedBack_Heart" shows and hides again at once.
  void onCommand(int widgetId) override;

  // The heart count, and the countdown to the next heart (or the full text); nothing without a
  // current player.
  void refreshLabels();

  float seconds = 0.0f;
  std::wstring fullText;
  VEL::VC_GUI_WLABEL* countLabel = nullptr;  // in the window's tree
  VEL::VC_GUI_WLABEL* timerLabel = nullptr;  // in the window's tree
};
