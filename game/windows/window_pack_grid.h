// What the two pack screens share: a grid of the pack manager's packs of one kind, laid out by the
// window file's "pages" child, moving with the window and driven through its script bots, with a
// title window opened and hidden beside it.
#pragma once
#include <memory>
#include <string>

#include "engine/gui/pages.h"
#include "engine/windows/window.h"

class gcGame;
class VCPack;

class gcWindow_PackGrid : public VCWindow, public VIPagesDelegate {
 public:
  gcWindow_PackGrid(int packKind, std::string titleWindow);
  // The packs belong to the pack manager: they leave the grid undeleted.
  ~gcWindow_PackGrid() override;

  // The grid file of "pages", then the packs of the window's kind as its items.
  void onLoadXml(const pugi::xml_node& root) override;
  // Links the page-number widget named by the "gui" id of "pages".
  void onGuiLoaded(const pugi::xml_node& gui) override;
  // Opens the title window.
  void onShowBegin() override;
  // Neighbouring pages may slide in now.
  void onShowFinished() override;
  // Only the current page while the window leaves; the title window goes too.
  void onHideBegin() override;
  void onCommand(int widgetId) override {}
  // Shows the pack manager's pack as the grid's last item; the grid never deletes it.
  void lendPack(VCPack& pack);
  // The items are the packs, never the grid file's nodes.
  std::unique_ptr<VCPagesItem> createItem(const pugi::xml_node& node, int index) override { return nullptr; }

  const int kind;
  const std::string titleWindow;
  std::unique_ptr<VCPages> grid;  // also in the script bots, which do not delete it

 protected:
  // The game object of the application context; null before it exists.
  static gcGame* game();
  // Finds itself among the open windows and hides, not instantly.
  void hideSelf();
  // Hides itself, makes the pack of the item's "name" current and shows its levels.
  void enterPack(VCPagesItem* item);
};
