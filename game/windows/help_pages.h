// What the help windows share: a grid of pages laid out by the window file's "pages" child, its
// items made from the grid file with the game's texts, moving with the window and driven through
// its script bots, and turned by the linked page-number widget.
#pragma once
#include <memory>

#include "engine/gui/pages.h"
#include "engine/windows/window.h"

class gcWindow_HelpPages : public VCWindow, public VIPagesDelegate {
 public:
  gcWindow_HelpPages();
  ~gcWindow_HelpPages() override;

  // The grid file named by "file" of "pages"; swiping only on a mobile platform.
  void onLoadXml(const pugi::xml_node& root) override;
  // Links the page-number widget whose id is the "gui" of "pages".
  void onGuiLoaded(const pugi::xml_node& gui) override;
  // A plain page with its labels translated.
  std::unique_ptr<VCPagesItem> createItem(const pugi::xml_node& node, int index) override;

  std::unique_ptr<VCPages> grid;  // also in the script bots, which do not delete it
};
