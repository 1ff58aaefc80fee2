/*
 * Shows the packs of one kind as tiles of a paged grid, with a title window that opens and hides
 * along with it. The grid's item list is an owning one, yet the packs belong to the pack manager,
 * so lendPack() puts them in and the destructor has to release them again. Entering a pack makes
 * it the current one and moves on to the level screen.
 */
#include "game/windows/window_pack_grid.h"

#include <pugixml.hpp>

#include "engine/windows/window_manager.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/windows/item_properties.h"
#include "game/windows/pack_choice.h"
#include "game/windows/window_grid.h"

gcWindow_PackGrid::gcWindow_PackGrid(int packKind, std::string titleWindow)
    : kind(packKind), titleWindow(std::move(titleWindow)), grid(std::make_unique<VCPages>()) {
  grid->itemDelegate = this;
  scriptBots.add(grid.get());
}

gcWindow_PackGrid::~gcWindow_PackGrid() {
  // The packs are only lent: each is let go undeleted (they may already be gone at exit).
  for (auto& item : grid->items) item.release();
  grid->items.clear();
  // Done while the grid still exists; the member is destroyed only after this body.
  scriptBots.detach(grid.get());
}

gcGame* gcWindow_PackGrid::game() {
  gcAppContext* context = appContext();
  return context ? context->game.get() : nullptr;
}

void gcWindow_PackGrid::onLoadXml(const pugi::xml_node& root) {
  if (!loadWindowGrid(*this, *grid, root)) return;
  gcAppContext* context = appContext();
  if (!context) return;
  // The grid keeps the address of each pack, so this list must not move its elements while the
  // window lives.
  for (VCPack& pack : context->packManager.packs[kind]) lendPack(pack);
}

void gcWindow_PackGrid::lendPack(VCPack& pack) {
  // Makes the pack follow the grid's transform, and through it the window's.
  pack.handleMessage(VEL::VC_BASE::MSG_SET_PARENT, 0, 0, 0,
                     reinterpret_cast<std::intptr_t>(&grid->baseTransform));
  // The grid owns its items; this one the destructor lets go again undeleted.
  grid->items.push_back(std::unique_ptr<VCPagesItem>(&pack));
  grid->updatePageCount();
  grid->rebuildVisibleGui();
}

void gcWindow_PackGrid::onGuiLoaded(const pugi::xml_node& gui) { linkGridPageNumber(*this, *grid, gui); }

void gcWindow_PackGrid::onShowBegin() {
  if (gcGame* g = game()) g->openWindow(titleWindow, false);
}

void gcWindow_PackGrid::onShowFinished() {
  grid->onePageOnly = false;
  grid->rebuildVisibleGui();
}

void gcWindow_PackGrid::onHideBegin() {
  grid->onePageOnly = true;
  grid->rebuildVisibleGui();
  if (gcGame* g = game()) g->hideWindow(titleWindow, false);
}

void gcWindow_PackGrid::hideSelf() {
  // Hides only a window that the manager lists as open under this name; otherwise nothing happens.
  if (!manager) return;
  if (VCWindow* self = manager->findOpenWindow(name)) self->hide(false);
}

void gcWindow_PackGrid::enterPack(VCPagesItem* item) {
  hideSelf();
  gcAppContext* context = appContext();
  gcGame* g = game();
  if (!context || !g) return;
  // Must be set before showLevels(), because the level screen takes its grid from currentPack when
  // it begins to show.
  context->packManager.currentPack = findPackOfAnyKind(context->packManager, itemText(*item, "name"));
  g->showLevels(false);
}
