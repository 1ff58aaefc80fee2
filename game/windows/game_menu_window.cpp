/*
 * Pauses the level while the menu shows and offers the ways on. Continue closes the menu and
 * resumes at once; restart and leave first ask a question chosen by whether the pack is a tutorial
 * one, and their answer callbacks act only on yes. Options and the shop open without closing the
 * menu.
 */
#include "game/windows/game_menu_window.h"

#include "engine/gui/gui_button.h"
#include "game/shell/game.h"
#include "game/windows/hearts_gate.h"
#include "game/windows/window_steps.h"

namespace {

constexpr int kButtonType = 1;
// The label on a disabled button fades with the button's disabled frame.
constexpr float kDisabledLabelAlpha = 0.45f;

}  // namespace

const char* gcWindow_GameMenu::restartQuestion() {
  return inTutorialPack() ? "Confirm_Restart_Level_Tutor" : "Confirm_Restart_Level";
}

const char* gcWindow_GameMenu::leaveQuestion() {
  return inTutorialPack() ? "Confirm_Close_Lvl_Tutor" : "Confirm_Close_Lvl";
}

void gcWindow_GameMenu::onShowBegin() {
  if (gcGame* game = currentGame()) game->executeCommand("gameplay::pause");
}

void gcWindow_GameMenu::onShowStarted() { updateRestartButton(); }

void gcWindow_GameMenu::updateRestartButton() {
  VEL::VC_GUI_OBJECT* widget = guiTree->root->findById(ID_RESTART);
  // The type is checked before the static cast, which would not notice another kind of widget.
  if (!widget || widget->type != kButtonType) return;
  auto* button = static_cast<VEL::VC_GUI_BUTTON5*>(widget);
  // The button's enabled flag also moves it to the first or the disabled frame.
  const bool enabled = heartsAllowRestart();
  button->setEnabled(enabled);
  // Set in both cases, so the label regains full alpha when a later show finds the restart
  // allowed.
  for (const auto& child : button->children) child->setAlpha(enabled ? 1.0f : kDisabledLabelAlpha);
}

void gcWindow_GameMenu::onCommand(int widgetId) {
  gcGame* game = currentGame();
  if (!game) return;
  switch (widgetId) {
    case ID_CONTINUE:
      closeSelf(*this);
      game->executeCommand("gameplay::resume");
      break;
    case ID_RESTART:
      // A disabled button takes no clicks; the gate is asked again in case the hearts changed.
      if (heartsAllowRestart()) askYesNo(restartQuestion(), this, &onRestartAnswer);
      break;
    case ID_LEAVE:
      askYesNo(leaveQuestion(), this, &onLeaveAnswer);
      break;
    case ID_OPTIONS:
      game->openWindow("Options", false);
      break;
    case ID_SHOP:
      game->openWindow("Shop", false);
      break;
    default:
      break;
  }
}

void gcWindow_GameMenu::onRestartAnswer(void* data, bool yes) {
  gcGame* game = currentGame();
  if (!yes || !game) return;
  // The heart goes only after a yes, so backing out of the question costs nothing.
  game->loseHeart();
  game->executeCommand("gameplay::restart");
  closeSelf(*static_cast<gcWindow_GameMenu*>(data));
}

void gcWindow_GameMenu::onLeaveAnswer(void* data, bool yes) {
  gcGame* game = currentGame();
  if (!yes || !game) return;
  auto* menu = static_cast<gcWindow_GameMenu*>(data);
  game->loseHeart();
  // The callback holds menu and game as plain pointers, so both must still exist when it runs.
  game->changeScreen([menu, game] {
    closeSelf(*menu);
    game->showLevels(true);
  });
  game->showInterstitial("from_game_to_menu");
}
