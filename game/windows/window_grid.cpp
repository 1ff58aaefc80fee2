/*
 * Ties a paged grid to its window in two steps: the grid file is loaded and hung under the
 * window's GUI root, and the page-number widget is linked once the GUI tree exists.
 */
#include "game/windows/window_grid.h"

#include <pugixml.hpp>

#include "engine/gui/gui_page_number.h"
#include "engine/gui/pages.h"
#include "engine/windows/window.h"
#include "game/shell/settings.h"

bool loadWindowGrid(VCWindow& window, VCPages& grid, const pugi::xml_node& root) {
  const pugi::xml_node pages = root.child("pages");
  if (!pages) return false;
  grid.loadXmlFile(pages.attribute("file").value());
  grid.baseTransform.parent = window.guiRoot.get();
  grid.enableSwipeForPlatform(isMobilePlatform());
  return true;
}

void linkGridPageNumber(VCWindow& window, VCPages& grid, const pugi::xml_node& gui) {
  // "pages" is a sibling of the given element, hence the way through the parent. A missing
  // attribute reads as id 0.
  const int id = gui.parent().child("pages").attribute("gui").as_int(0);
  grid.attachPageNumber(dynamic_cast<VCGUI_PageNumber*>(window.guiTree->root->findById(id)));
}
