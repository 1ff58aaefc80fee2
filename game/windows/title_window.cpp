/*
 * Answers the title screen's three buttons and keeps the greeting window open just as long as the
 * buttons show. With a current profile, Play and Options act directly; without one, the name
 * dialog comes first and its callback carries the same action on. Exit asks a question, and only a
 * yes clears the application's running flag.
 */
#include "game/windows/title_window.h"

#include "engine/platform/app_frame.h"
#include "engine/windows/confirm_window.h"
#include "game/windows/profile_dialog.h"
#include "game/windows/screen_step.h"
#include "game/windows/title_top_window.h"

const char* const gcWindow_Title::kName = "Title";
const char* const gcWindow_Title::kExitQuestionName = "Confirm_Exit";

namespace {

const char* const kOptionsName = "Options";

}  // namespace

void gcWindow_Title::onShowBegin() {
  if (gcGame* game = currentGame()) game->openWindow(gcWindow_TitleTop::kName, false);
}

void gcWindow_Title::onHideBegin() {
  if (gcGame* game = currentGame()) game->hideWindow(gcWindow_TitleTop::kName, true);
}

void gcWindow_Title::onCommand(int widgetId) {
  gcGame* game = currentGame();
  if (!game) return;
  switch (widgetId) {
    case ID_PLAY:
      if (game->currentPlayer())
        fadeToPacks();
      else
        openProfileDialog(this, &onNameForPlay);
      return;
    case ID_OPTIONS:
      if (game->currentPlayer())
        game->openWindow(kOptionsName, false);
      else
        openProfileDialog(this, &onNameForOptions);
      return;
    case ID_EXIT:
      // A question window that does not open gives null, and the click then has no effect.
      if (auto* question = openStepWindow<VCWindow_Confirm>(kExitQuestionName, "exit"))
        question->yesNoHook = {this, &onExitAnswered};
      return;
    default:
      return;
  }
}

void gcWindow_Title::fadeToPacks() {
  gcGame* game = currentGame();
  if (!game) return;
  // The game pointer is captured by value because the step can run after this function has
  // returned; kName is static and needs no capture.
  game->changeScreen([game] {
    game->hideWindow(kName, true);
    game->showPacks();
  });
}

void gcWindow_Title::onNameForPlay(void*, int ok, const std::wstring& name) {
  // A refused or failed creation leaves the title as it is, with Play ready for another try.
  if (ok && createCurrentProfile(name)) fadeToPacks();
}

void gcWindow_Title::onNameForOptions(void*, int ok, const std::wstring& name) {
  gcGame* game = currentGame();
  if (ok && game && createCurrentProfile(name)) game->openWindow(kOptionsName, false);
}

void gcWindow_Title::onExitAnswered(void*, bool yes) {
  if (yes && gAppSettings) gAppSettings->running = false;
}
