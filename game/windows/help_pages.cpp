/*
 * Builds and wires the page grid shared by the help windows. The constructor makes this window the
 * grid's delegate, so createItem supplies its pages; loading the window file then fills the grid,
 * and the loaded GUI gives it a page-number widget.
 */
#include "game/windows/help_pages.h"

#include <pugixml.hpp>

#include "engine/gui/gui_page_number.h"
#include "game/shell/app_context.h"
#include "game/shell/settings.h"

gcWindow_HelpPages::gcWindow_HelpPages() : grid(std::make_unique<VCPages>()) {
  grid->itemDelegate = this;
  grid->baseTransform.parent = guiRoot.get();
  scriptBots.add(grid.get());
}

// Runs before the grid member is freed, so the script bots are not left with a dangling pointer.
gcWindow_HelpPages::~gcWindow_HelpPages() { scriptBots.detach(grid.get()); }

void gcWindow_HelpPages::onLoadXml(const pugi::xml_node& root) {
  const pugi::xml_node pages = root.child("pages");
  if (!pages) return;
  grid->loadXmlFile(pages.attribute("file").value());
  grid->baseTransform.parent = guiRoot.get();
  grid->enableSwipeForPlatform(isMobilePlatform());
}

void gcWindow_HelpPages::onGuiLoaded(const pugi::xml_node& gui) {
  // "pages" is a sibling of the GUI node, hence the step up to the parent.
  const int id = gui.parent().child("pages").attribute("gui").as_int(0);
  grid->attachPageNumber(dynamic_cast<VCGUI_PageNumber*>(guiTree->root->findById(id)));
}

std::unique_ptr<VCPagesItem> gcWindow_HelpPages::createItem(const pugi::xml_node& node, int index) {
  gcAppContext* context = appContext();
  return std::make_unique<VCPagesItem>(node, index, context ? &context->strings : nullptr);
}
