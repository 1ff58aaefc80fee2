/*
 * Shows the current pack's own level grid while the window is up and turns a click on an open tile
 * into a level start. The grid is borrowed: each show takes it from the current pack, hooks it to
 * this window and adds it to the script bots, and the end of the hide or the destructor detaches
 * it. A click passes the hearts check, the screen change and the hiding of the bars before
 * startSelectedLevel() runs.
 */
#include "game/windows/window_level.h"

#include <pugixml.hpp>

#include "engine/gamedata/pack.h"
#include "engine/gui/gui_page_number.h"
#include "engine/resources/resource_manager.h"
#include "engine/windows/confirm_window.h"
#include "engine/windows/window_manager.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/windows/confirm_step.h"
#include "game/windows/hearts_gate.h"
#include "game/windows/item_properties.h"
#include "game/windows/level_items.h"

gcWindow_Level::~gcWindow_Level() { detachGrid(); }

gcGame* gcWindow_Level::game() {
  gcAppContext* context = appContext();
  return context ? context->game.get() : nullptr;
}

void gcWindow_Level::detachGrid() {
  // The pointer is kept, so refresh() still reaches the tiles after a hide.
  if (grid) scriptBots.detach(grid);
}

void gcWindow_Level::onSettings(const pugi::xml_node& element) { settings.loadXml(element); }

void gcWindow_Level::onShowBegin() {
  // The grid of the last show may belong to another pack, so it has to leave the bots before the
  // pointer is replaced.
  detachGrid();
  gcAppContext* context = appContext();
  VCPack* pack = context ? context->packManager.currentPack : nullptr;
  grid = pack ? &pack->levelPages : nullptr;
  if (!grid) return;
  grid->itemDelegate = this;
  grid->baseTransform.parent = guiRoot.get();
  grid->enableSwipeForPlatform(isMobilePlatform());
  if (const VCProperty* pagination = settings.find("gui_pagination"))
    grid->attachPageNumber(dynamic_cast<VCGUI_PageNumber*>(guiTree->root->findById(pagination->i)));
  grid->show();
  // The one-page limit holds while the window moves in or out and is lifted in between. The flag
  // needs a rebuild after each change to take effect.
  grid->onePageOnly = true;
  grid->rebuildVisibleGui();
  updateLevelItems(*grid);
  scriptBots.add(grid);
}

void gcWindow_Level::onShowFinished() {
  if (!grid) return;
  grid->onePageOnly = false;
  grid->rebuildVisibleGui();
}

void gcWindow_Level::onHideBegin() {
  if (gcGame* g = game()) g->hideWindow("Level_Title", false);
  if (!grid) return;
  grid->onePageOnly = true;
  grid->rebuildVisibleGui();
}

void gcWindow_Level::onHideFinished() { detachGrid(); }

void gcWindow_Level::refresh() {
  if (grid) updateLevelItems(*grid);
}

void gcWindow_Level::onItemClicked(VCPagesItem* item) {
  gcAppContext* context = appContext();
  gcGame* g = game();
  if (!context || !g) return;
  // Asked before "is_open", so without hearts even a click on a closed level brings up the
  // question.
  if (heartsStopLevelStart(gcSettings::instance().edition, context->packManager.currentPack,
                           g->currentPlayer())) {
    if (VCWindow_Confirm* question = openConfirmStep(context->windowManager, "confirm_health_is_empty"))
      question->yesNoHook = {this, &gcWindow_Level::onHeartsAnswer};
    return;
  }
  if (!itemFlag(*item, "is_open")) return;
  // Kept in the window because the level starts only after later callbacks, which do not carry the
  // item.
  selectedLevelName = itemText(*item, "name");
  g->changeScreen([this] { hideLevelScreen(); });
}

void gcWindow_Level::onHeartsAnswer(void* window, bool yes) {
  if (!yes) return;
  if (gcGame* g = game()) g->openWindow("Shop", false);
}

void gcWindow_Level::hideLevelScreen() {
  gcGame* g = game();
  if (!g) return;
  // With no bar open nobody would call back: the start goes on at once.
  if (!g->hideLevelScreen(this, &gcWindow_Level::onLevelScreenHidden)) startSelectedLevel();
}

void gcWindow_Level::onLevelScreenHidden(void* window) {
  // The pointer is the one hideLevelScreen() passed along with this callback.
  static_cast<gcWindow_Level*>(window)->startSelectedLevel();
}

void gcWindow_Level::startSelectedLevel() {
  gcGame* g = game();
  if (!g) return;
  g->startLevel(selectedLevelName);
  g->hideWindow("Fade_Transition", false);
  releaseWindowResources();
}

void gcWindow_Level::releaseWindowResources() {
  gcAppContext* context = appContext();
  if (!context) return;
  for (const auto& window : context->windowManager.allWindows)
    if (window->resourcesLoaded) window->unloadResources();
  // Comes last: the resources can count as unused only after the windows have let them go.
  collectUnusedResources();
}

std::unique_ptr<VCWindow> createLevelWindow() { return std::make_unique<gcWindow_Level>(); }
