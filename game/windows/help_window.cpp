/*
 * Closes the help window when its close button is pressed.
 */
#include "game/windows/help_window.h"

#include "game/windows/window_steps.h"

void gcWindow_Help::onCommand(int widgetId) {
  if (widgetId == ID_CLOSE) closeSelf(*this);
}
