// The pause menu over a running level: continue, restart, leave, options and shop. Leaving or
// restarting through it costs a heart.
#pragma once
#include "engine/windows/window.h"

class gcWindow_GameMenu : public VCWindow {
 public:
  enum : int { ID_CONTINUE = 1, ID_RESTART = 2, ID_LEAVE = 3, ID_OPTIONS = 4, ID_SHOP = 5 };

  void onShowBegin() override;
  // The restart button is enabled only when the hearts allow a restart.
  void onShowStarted() override;
  void onCommand(int widgetId) override;

  // The confirm windows of the current pack's kind.
  static const char* restartQuestion();
  static const char* leaveQuestion();

 private:
  static void onRestartAnswer(void* menu, bool yes);
  static void onLeaveAnswer(void* menu, bool yes);
  void updateRestartButton();
};
