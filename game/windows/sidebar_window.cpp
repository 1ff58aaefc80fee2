/*
 * Switches the menu between its sections and opens options, shop and offer wall without hiding the
 * section on screen. A section button first makes sure that its page is not open yet and exists,
 * and only then hides the section windows and shows the new page, so a failed check leaves the
 * screen unchanged. Back leads from the levels to the list the current pack belongs to, and from
 * elsewhere to the title. On mobile platforms the back button follows the Levels window through
 * two hooks set on it.
 */
#include "game/windows/sidebar_window.h"

#include "engine/gamedata/pack.h"
#include "engine/platform/trace.h"
#include "engine/windows/window_manager.h"
#include "game/shell/app_context.h"
#include "game/shell/edition_flag.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/windows/window_steps.h"

namespace {

// Hidden together when the section changes, in this order.
const char* const kSectionWindows[] = {"Pack_Title",     "Packs",    "Level_Title",  "Levels",
                                       "Tutorial_Title", "Tutorial", "Trophy_Title", "Trophy"};

VCWindowManager* windowManager() {
  gcAppContext* context = appContext();
  return context ? &context->windowManager : nullptr;
}

bool isOpen(const char* name) {
  VCWindowManager* manager = windowManager();
  return manager && manager->findOpenWindow(name);
}

// The window exists; otherwise a warning names the step that needed it.
bool exists(const char* name, const char* step) {
  VCWindowManager* manager = windowManager();
  if (manager && manager->getWindow(name)) return true;
  traceWarning("sidebar: %s needs the window \"%s\", which is missing; nothing changes", step, name);
  return false;
}

}  // namespace

void gcWindow_Sidebar::linkLevels() {
  // The hooks are set once. The flag is raised only after the window was found, so a failed
  // attempt is repeated at the next show or command.
  if (mLevelsLinked) return;
  VCWindowManager* manager = windowManager();
  VCWindow* levels = manager ? manager->getWindow("Levels") : nullptr;
  if (!levels) return;
  // The hooks keep a plain pointer to this sidebar, which must therefore exist whenever the Levels
  // window starts to show or hide.
  levels->showStartedHook = {this, &gcWindow_Sidebar::onLevelsShowStarted};
  levels->hideStartedHook = {this, &gcWindow_Sidebar::onLevelsHideStarted};
  mLevelsLinked = true;
}

void gcWindow_Sidebar::onLevelsShowStarted(void* sidebar) {
  if (isMobilePlatform()) static_cast<gcWindow_Sidebar*>(sidebar)->showBackButton(true);
}

void gcWindow_Sidebar::onLevelsHideStarted(void* sidebar) {
  if (isMobilePlatform()) static_cast<gcWindow_Sidebar*>(sidebar)->showBackButton(false);
}

void gcWindow_Sidebar::showBackButton(bool shown) {
  VEL::VC_GUI_OBJECT* button = guiTree->root->findById(ID_BACK);
  if (!button) return;
  // Both flags change together, so that a hidden button is disabled as well.
  button->setEnabled(shown);
  button->setVisible(shown);
}

void gcWindow_Sidebar::onShowStarted() {
  linkLevels();
  // The hooks report only later changes, so the present state is read here once.
  if (isMobilePlatform()) showBackButton(isOpen("Levels"));
}

void gcWindow_Sidebar::hideSections(bool instant) {
  gcGame* game = currentGame();
  if (!game) return;
  for (const char* name : kSectionWindows) game->hideWindow(name, instant);
}

// The step is a plain function pointer, so the lambdas passed in cannot capture anything and
// receive the sidebar as their argument.
void gcWindow_Sidebar::switchSection(const char* pageWindow, void (*show)(gcWindow_Sidebar& sidebar)) {
  // The open test comes first: pressing the button of the section already on screen does nothing
  // and logs no warning.
  if (isOpen(pageWindow) || !exists(pageWindow, "a section button")) return;
  show(*this);
}

void gcWindow_Sidebar::onCommand(int widgetId) {
  linkLevels();
  gcGame* game = currentGame();
  if (!game) return;
  switch (widgetId) {
    case ID_PACKS:
      switchSection("Packs", [](gcWindow_Sidebar& sidebar) {
        // Fetched again because the lambda cannot capture the outer variable; onCommand has
        // already returned if there is no game.
        gcGame* g = currentGame();
        // Has to be asked before the sections are hidden, as it depends on the Levels window still
        // being open.
        if (editionFlagSet("free") && isOpen("Levels")) g->showInterstitial("from_levels_to_packs");
        sidebar.hideSections(false);
        g->openWindow("Packs", false);
      });
      break;
    case ID_TROPHIES:
      switchSection("Trophy", [](gcWindow_Sidebar& sidebar) {
        sidebar.hideSections(false);
        currentGame()->showTrophies();
      });
      break;
    case ID_TUTORIAL:
      switchSection("Tutorial", [](gcWindow_Sidebar& sidebar) {
        sidebar.hideSections(false);
        currentGame()->showTutorial();
      });
      break;
    case ID_OPTIONS:
      game->openWindow("Options", false);
      break;
    case ID_SHOP:
      game->openWindow("Shop", false);
      break;
    case ID_OFFERWALL:
      game->openWindow("Offerwall", false);
      break;
    case ID_BACK:
      back();
      break;
    default:
      break;
  }
}

void gcWindow_Sidebar::back() {
  // Used below without a test: onCommand has made sure that there is a game, and any other caller
  // must do the same.
  gcGame* game = currentGame();
  if (isOpen("Levels")) {
    const char* packList = inTutorialPack() ? "Tutorial" : "Packs";
    // Checked before the levels are hidden, so that a missing list does not leave the screen
    // without a section.
    if (!exists(packList, "back from the levels")) return;
    game->hideWindow("Levels", false);
    game->openWindow(packList, false);
    return;
  }
  // On a mobile platform the pack list is the first screen: there is nowhere further back.
  if (isMobilePlatform() || !exists("Title", "back to the title")) return;
  // The pointers are captured by value, so the step does not depend on this method's local
  // variables. Here the sections are hidden at once, while a section button lets them animate.
  game->changeScreen([this, game] {
    hideSections(true);
    game->hideMenuBars();
    game->openWindow("Title", false);
  });
}
