/*
 * Runs the trophy list as a grid of pages whose entries this window creates as the grid's
 * delegate. While the window moves in or out the grid is limited to one page, and the limit is
 * lifted when the movement ends.
 */
#include "game/windows/trophy_window.h"

#include <pugixml.hpp>

#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/windows/trophy_item.h"
#include "game/windows/window_grid.h"
#include "game/windows/window_steps.h"

// The delegate is set before any grid file is loaded, since the entries come from createItem.
gcWindow_Trophy::gcWindow_Trophy() : grid(std::make_unique<VCPages>()) { grid->itemDelegate = this; }

// This body runs before the members are destroyed, so the grid still exists while the script bots
// let go of it.
gcWindow_Trophy::~gcWindow_Trophy() { scriptBots.detach(grid.get()); }

void gcWindow_Trophy::onLoadXml(const pugi::xml_node& root) {
  // Only a grid that has loaded is handed to the script bots.
  if (loadWindowGrid(*this, *grid, root)) scriptBots.add(grid.get());
}

void gcWindow_Trophy::onGuiLoaded(const pugi::xml_node& gui) { linkGridPageNumber(*this, *grid, gui); }

std::unique_ptr<VCPagesItem> gcWindow_Trophy::createItem(const pugi::xml_node& node, int index) {
  gcAppContext* context = appContext();
  return std::make_unique<gcPagesItem_Trophy>(node, index, context ? &context->strings : nullptr);
}

void gcWindow_Trophy::showOnePage(bool onePage) {
  grid->onePageOnly = onePage;
  grid->rebuildVisibleGui();
}

void gcWindow_Trophy::onShowBegin() {
  if (gcGame* game = currentGame()) game->openWindow("Trophy_Title", false);
  showOnePage(true);
}

void gcWindow_Trophy::onShowFinished() { showOnePage(false); }

void gcWindow_Trophy::onHideBegin() { showOnePage(true); }

void gcWindow_Trophy::onHideFinished() { showOnePage(false); }

void gcWindow_Trophy::refresh() { grid->broadcastMessage56(); }
