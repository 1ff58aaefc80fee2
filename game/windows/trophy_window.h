// The trophy list: every trophy of the trophies file as pages of entries, each showing whether
// it is achieved; the list follows an award at once.
#pragma once
#include <memory>

#include "engine/gui/pages.h"
#include "engine/windows/window.h"

class gcWindow_Trophy : public VCWindow, public VIPagesDelegate {
 public:
  gcWindow_Trophy();
  // The grid leaves the script bots, which do not delete it.
  ~gcWindow_Trophy() override;

  // The grid file of "pages", moving with the window and driven through its script bots.
  void onLoadXml(const pugi::xml_node& root) override;
  // Links the page-number widget named by the "gui" id of "pages".
  void onGuiLoaded(const pugi::xml_node& gui) override;
  // Opens "Trophy_Title"; only the current page while the window moves in.
  void onShowBegin() override;
  void onShowFinished() override;
  void onHideBegin() override;
  void onHideFinished() override;
  // Every entry shows its trophy's current state.
  void refresh() override;
  void onCommand(int widgetId) override {}
  // An entry of the trophy the node's "trophy" property names.
  std::unique_ptr<VCPagesItem> createItem(const pugi::xml_node& node, int index) override;

  std::unique_ptr<VCPages> grid;

 private:
  void showOnePage(bool onePage);
};
