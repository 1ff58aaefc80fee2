// The paged grid: items laid out in cells of cols x rows per page, pages side by side, turned by
// swiping (the embedded slide effect) or through a linked page-number widget.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "engine/animation/base_object.h"
#include "engine/gui/gui_tree.h"
#include "engine/gui/page_number_link.h"
#include "engine/gui/pages_item.h"
#include "engine/gui/slide_effect.h"
#include "engine/platform/maths.h"

class VCStringTable;
namespace pugi {
class xml_node;
}

// Implemented by the windows that show a grid: they make its items and hear about its paging.
class VIPagesDelegate {
 public:
  virtual ~VIPagesDelegate() = default;
  // The item for that node, or null to skip the node.
  virtual std::unique_ptr<VCPagesItem> createItem(const pugi::xml_node& node, int index) = 0;
  virtual void onItemClicked(VCPagesItem* item) {}
  virtual void onDragStarted() {}
  virtual void onPageChanged(int page) {}
};

class VCPages : public VEL::VC_BASE, public VCSlideEffectDelegate {
 public:
  VCPages();
  ~VCPages() override;
  VCPages(const VCPages&) = delete;
  VCPages& operator=(const VCPages&) = delete;

  // 1 update (result 1), 2 draw, 47 to 49 pointer, 50 show, 51 hide.
  int handleMessage(int message, float a, float b, float c, std::intptr_t data) override;

  virtual void draw();
  virtual void update();
  // 1 when an item was clicked, 0 after a drag or when no item was hit.
  virtual int onPointerReleased(int button);
  virtual int onPointerPressed(int button);
  virtual int onPointerMoved();
  // The grid's attributes, then one item per child element.
  virtual void loadXml(const pugi::xml_node& element, const VCStringTable* table);
  // A missing or malformed file ends the program through the load error.
  virtual void loadXmlFile(const std::string& name);
  virtual void broadcastMessage56();
  virtual void show();
  virtual void hide();
  virtual bool nextPage();
  virtual bool previousPage();
  virtual void setPosition(float x, float y);
  // The grid's own item factory for kinds that extend it; null leaves the node to VCPagesItem.
  virtual std::unique_ptr<VCPagesItem> createItem(const pugi::xml_node& node, int index) { return nullptr; }
  virtual void onItemClicked(VCPagesItem* item) {}

  void onSlideStarted() override;
  void onPageChanged(int page) override;

  void updatePageCount();
  void layoutGrid();
  void rebuildVisibleGui();
  // Links the widget (null unlinks) and lets a page chosen on it turn the grid.
  void attachPageNumber(VIPageNumberLink* widget);
  void goToChosenPage();
  // Takes the item out and hands it over; null when it is not in the grid.
  std::unique_ptr<VCPagesItem> removeItem(VCPagesItem* item);
  // Records the platform and lets swiping turn pages only on a mobile one while paging by the
  // page-number widget is on.
  void enableSwipeForPlatform(bool mobile);

  int turnType = VCSlideEffect::TURN_HORIZONTAL;
  float turnSpeed = 0.0f;  // stored; the slide effect keeps its own speed
  float turnTime = 0.0f;   // stored
  float turnOffsetX;
  float turnOffsetY;
  VS_TRANSFORM3 baseTransform;
  int currentPage = 0;
  int cols = 0;
  int rows = 0;
  int intervalX = 0;
  int intervalY = 0;
  int gridWidth = 0;
  int gridHeight = 0;
  int perPage = 0;
  int pageCount = 0;
  std::deque<std::unique_ptr<VCPagesItem>> items;
  VCSlideEffect slideEffect;
  VCGuiTree guiTree;
  VIPageNumberLink* pageNumber = nullptr;   // not owned
  VIPagesDelegate* itemDelegate = nullptr;  // not owned
  bool onePageOnly = false;
  bool pageByWidget = true;
  bool mobilePlatform = false;

 private:
  // The indices [first, last) of the current page's items.
  std::pair<std::size_t, std::size_t> currentPageRange() const;
  void setPerPage();
};
