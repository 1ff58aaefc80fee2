/*
 * Holds a level paused behind its opening notice. Showing fills the title with the level number
 * and picks a tip, whose settings value is looked up in the language strings; hiding resumes the
 * level and then calls the installed tutorial starter with the level's name.
 */
#include "game/windows/game_start_window.h"

#include <string>

#include "engine/gamedata/level.h"
#include "engine/gui/gui_label.h"
#include "engine/platform/app_frame.h"
#include "engine/render/shared_random.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/windows/window_steps.h"

gcWindow_GameStart::TutorialStarter gcWindow_GameStart::tutorialStarter = nullptr;

int chooseTipIndex(std::size_t count) {
  if (count == 0) return -1;
  if (count == 1) return 0;
  // With five tips a draw of 10 gives 10 % 4 = 2; a count of one must return earlier, as the
  // modulo here would be by zero.
  return static_cast<int>(nextRandom() % static_cast<std::uint32_t>(count - 1));
}

void gcWindow_GameStart::onSettings(const pugi::xml_node& settings) { tips.loadXml(settings); }

void gcWindow_GameStart::onShowBegin() {
  if (gcGame* game = currentGame()) game->executeCommand("gameplay::pause");
  showTitle();
  showTip();
}

void gcWindow_GameStart::showTitle() {
  VEL::VC_GUI_WLABEL* title = findLabel(*this, ID_TITLE);
  if (!title) return;
  // Later shows reuse the loaded text, because the label by then holds the formatted title.
  if (!titleFormatTaken) {
    titleFormat = title->text;
    titleFormatTaken = true;
  }
  setLabelText(title, formatNumber(titleFormat, static_cast<int>(levelNumber(currentLevel()))));
}

void gcWindow_GameStart::showTip() {
  VEL::VC_GUI_WLABEL* label = findLabel(*this, ID_TIP);
  if (!label) return;
  // Reseeded at every show: the same frame tick gives the same tip.
  gRandomState = gFrameTimer ? gFrameTimer->lastTick : appFrameClock();
  const int index = chooseTipIndex(tips.size());
  // Tips are found by the index written as text, so a gap in the numbered keys ends in an empty
  // label.
  const VCProperty* tip = index < 0 ? nullptr : tips.find(std::to_string(index));
  gcAppContext* context = appContext();
  if (!tip || !context) {
    // No tips, or none under that index: the label stays empty rather than showing a stale tip.
    setLabelText(label, std::string());
    return;
  }
  setLabelText(label, context->strings.getWideByString(tip->text));
}

void gcWindow_GameStart::onHideFinished() {
  if (gcGame* game = currentGame()) game->executeCommand("gameplay::resume");
  if (tutorialStarter) tutorialStarter(levelName(currentLevel()));
}

void gcWindow_GameStart::onCommand(int widgetId) {
  if (widgetId == ID_CLOSE) closeSelf(*this);
}
