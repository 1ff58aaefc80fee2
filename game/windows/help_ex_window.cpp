#include "game/windows/help_ex_window.h"

#include <pugixml.hpp>

#include "engine/platform/trace.h"
#include "engine/windows/window_manager.h"
#include "game/shell/game.h"
#include "game/windows/window_steps.h"

const gcHelpSection gcWindow_HelpEx::kSections[5] = {
    {"gui_solving", "Help_Solving", true}, {"gui_gameplay", "Help_Gameplay", true},
    {"gui_tips", "Help_TipsTricks", true}, {"gui_close", "Options", true},
    {"gui_back", "Help", false},
};
const char* const gcWindow_HelpEx::kSolvingName = "Help_Solving";

namespace {

const char* const kOptionsName = "Options";
const char* const kTutorialName = "Tutorial";

}  // namespace

void gcWindow_HelpEx::onSettings(const pugi::xml_node& node) { settings.loadXml(node); }

const gcHelpSection* gcWindow_HelpEx::sectionOf(int widgetId) const {
  for (const gcHelpSection& section : kSections) {
    // A key the file does not give has no button: it matches no id.
    const VCProperty* value = settings.find(section.key);
    if (value && !value->text.empty() && value->i == widgetId) return &section;
  }
  return nullptr;
}

void gcWindow_HelpEx::onCommand(int widgetId) {
  const gcHelpSection* section = sectionOf(widgetId);
  gcGame* game = currentGame();
  if (!section || !game) return;
  const bool closing = section->window == std::string(kOptionsName);
  // A missing section keeps this one on screen; closing the help still closes it.
  if (!closing && (!manager || !manager->getWindow(section->window))) {
    traceWarning("no window \"%s\" in the window list; the help stays", section->window);
    return;
  }
  closeSelf(*this);
  game->openWindow(section->window, false);
}

void gcWindow_HelpEx::onItemClicked(VCPagesItem*) {
  if (name != kSolvingName) return;
  gcGame* game = currentGame();
  if (!game) return;
  // Without the tutorial packs' window the click would leave an empty screen: the help stays.
  if (!manager || !manager->getWindow(kTutorialName)) {
    traceWarning("no window \"%s\" in the window list; the help stays", kTutorialName);
    return;
  }
  game->changeScreen([this, game] {
    game->hideWindow("GP_Menu", true);
    game->hideWindow("Title", true);
    closeSelf(*this);
    game->showTutorial();
  });
}
