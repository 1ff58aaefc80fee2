// The plain help window: pages of a grid that close on the window's button.
#pragma once
#include "game/windows/help_pages.h"

class gcWindow_Help : public gcWindow_HelpPages {
 public:
  enum : int { ID_CLOSE = 2 };

  // The close button hides the window; other ids do nothing.
  void onCommand(int widgetId) override;
};
