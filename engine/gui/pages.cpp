#include "engine/gui/pages.h"

#include <algorithm>
#include <cstring>
#include <pugixml.hpp>
#include <tuple>

#include "engine/platform/app_frame.h"
#include "engine/platform/data_limits.h"
#include "engine/platform/engine_utilities.h"
#include "engine/platform/member_callback.h"
#include "engine/platform/text_conversion.h"
#include "engine/platform/virtual_keys.h"
#include "engine/resources/resource_manager.h"

VCPages::VCPages()
    : turnOffsetX(static_cast<float>(gAppSettings ? gAppSettings->width : kLogicalScreenWidth)),
      turnOffsetY(static_cast<float>(gAppSettings ? gAppSettings->height : kLogicalScreenHeight)) {
  slideEffect.target = &baseTransform;
  slideEffect.delegate = this;
  slideEffect.computePageTransforms();
}

VCPages::~VCPages() = default;

int VCPages::handleMessage(int message, float, float, float, std::intptr_t data) {
  switch (message) {
    case MSG_UPDATE:
      update();
      return 1;
    case MSG_DRAW:
      draw();
      return 0;
    case MSG_POINTER_DOWN:
      return onPointerPressed(static_cast<int>(data));
    case MSG_POINTER_UP:
      return onPointerReleased(static_cast<int>(data));
    case MSG_POINTER_MOVE:
      onPointerMoved();
      return 0;
    case MSG_LOAD:
      show();
      return 0;
    case MSG_RELEASE:
      hide();
      return 0;
    default:
      return 0;
  }
}

void VCPages::setPerPage() {
  perPage = cols * rows;
  updatePageCount();
  layoutGrid();
}

void VCPages::loadXml(const pugi::xml_node& element, const VCStringTable* table) {
  if (pugi::xml_attribute a = element.attribute("cols")) {
    cols = clampToRange(a.as_int(), 0, VE_DATA_LIMITS::kPageCells);
    setPerPage();
  }
  if (pugi::xml_attribute a = element.attribute("rows")) {
    rows = clampToRange(a.as_int(), 0, VE_DATA_LIMITS::kPageCells);
    setPerPage();
  }
  if (pugi::xml_attribute a = element.attribute("interval_x")) intervalX = clampPixels(a.as_int());
  if (pugi::xml_attribute a = element.attribute("interval_y")) intervalY = clampPixels(a.as_int());
  if (pugi::xml_attribute a = element.attribute("turn_type")) {
    const char* text = a.value();
    if (std::strcmp(text, "SLIDE_HORIZONTAL") == 0)
      turnType = VCSlideEffect::TURN_HORIZONTAL;
    else if (std::strcmp(text, "SLIDE_VERTICAL") == 0)
      turnType = VCSlideEffect::TURN_VERTICAL;
    else
      turnType = VCSlideEffect::TURN_MOMENTAL;
  }
  if (pugi::xml_attribute a = element.attribute("turn_speed")) turnSpeed = a.as_float();
  if (pugi::xml_attribute a = element.attribute("turn_time")) {
    turnTime = a.as_float();
    turnSpeed = 0.0f;
  }
  if (pugi::xml_attribute a = element.attribute("turn_offset")) {
    VS_VECTOR2 offset{turnOffsetX, turnOffsetY};
    parseVector2(a.value(), offset);
    turnOffsetX = offset.x;
    turnOffsetY = offset.y;
  }
  if (pugi::xml_attribute a = element.attribute("pos")) {
    VS_VECTOR2 position{baseTransform.position.x, baseTransform.position.y};
    parseVector2(a.value(), position);
    setPosition(position.x, position.y);
  }
  float rect[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // absent: no swipe can start
  if (pugi::xml_attribute a = element.attribute("slide_rect")) parseRect(a.value(), rect);
  slideEffect.turnType = turnType;
  slideEffect.pageOffsetX = turnOffsetX;
  slideEffect.pageOffsetY = turnOffsetY;
  slideEffect.slideLeft = rect[0];
  slideEffect.slideTop = rect[1];
  slideEffect.slideRight = rect[2];
  slideEffect.slideBottom = rect[3];
  slideEffect.computeThresholds();
  slideEffect.computePageTransforms();  // the page distance may have changed

  int index = 0;
  for (pugi::xml_node node : element.children()) {
    if (node.type() != pugi::node_element) continue;
    std::unique_ptr<VCPagesItem> item;
    if (itemDelegate) {
      item = itemDelegate->createItem(node, index);
      if (!item) continue;  // skipped; the index stays
    } else {
      item = createItem(node, index);
      if (!item) item = std::make_unique<VCPagesItem>(node, index, table);
    }
    item->handleMessage(MSG_SET_PARENT, 0, 0, 0, reinterpret_cast<std::intptr_t>(&baseTransform));
    items.push_back(std::move(item));
    updatePageCount();
    rebuildVisibleGui();
    ++index;
  }
}

void VCPages::loadXmlFile(const std::string& name) {
  pugi::xml_document* document = getXmlResource(name);
  if (!document) fatalLoadError(name);
  loadXml(document->document_element(), nullptr);
  releaseResource(document);
}

void VCPages::updatePageCount() {
  const int count = static_cast<int>(items.size());
  pageCount = perPage > 0 ? (count + perPage - 1) / perPage : 0;
  slideEffect.pageCount = std::max(0, pageCount);
  slideEffect.computePageTransforms();
  if (!pageNumber) return;
  pageNumber->setPageCount(pageCount);
  pageNumber->updateButtons();
  pageNumber->setShown(pageCount > 1);
}

void VCPages::attachPageNumber(VIPageNumberLink* widget) {
  if (pageNumber) pageNumber->setPageChosenCallback(nullptr, 0);
  pageNumber = widget;
  if (!widget) return;
  widget->setPageCount(pageCount);
  widget->updateButtons();
  widget->setShown(pageCount > 1);
  widget->setPageChosenCallback(VEL::memberCallback<&VCPages::goToChosenPage>, VEL::callbackData(this));
}

void VCPages::goToChosenPage() {
  if (pageNumber && pageByWidget) slideEffect.goToPage(pageNumber->currentPage());
}

// Counted from the page a running turn goes to: a second "next" during a turn goes one further.
bool VCPages::nextPage() { return slideEffect.goToPage(slideEffect.destinationPage() + 1); }

bool VCPages::previousPage() { return slideEffect.goToPage(slideEffect.destinationPage() - 1); }

void VCPages::setPosition(float x, float y) {
  baseTransform.position = VS_POINT3{x, y, 0.0f};
  slideEffect.target = &baseTransform;
  slideEffect.computePageTransforms();
}

std::unique_ptr<VCPagesItem> VCPages::removeItem(VCPagesItem* item) {
  auto found =
      std::find_if(items.begin(), items.end(), [item](const auto& held) { return held.get() == item; });
  if (found == items.end()) return nullptr;
  std::unique_ptr<VCPagesItem> taken = std::move(*found);
  items.erase(found);
  rebuildVisibleGui();
  return taken;
}

std::pair<std::size_t, std::size_t> VCPages::currentPageRange() const {
  const std::size_t size = std::max(0, perPage);
  const std::size_t first =
      std::min(items.size(), static_cast<std::size_t>(std::max(0, perPage * currentPage)));
  return {first, std::min(items.size(), first + size)};
}

void VCPages::rebuildVisibleGui() {
  std::size_t first = 0;
  std::size_t last = items.size();
  if (onePageOnly) std::tie(first, last) = currentPageRange();
  // The grid's tree only draws: the shown items' roots (their items' own) stand at its first
  // depth, their widgets below.
  guiTree.depthLists.assign(1, {});
  for (std::size_t i = first; i < last; ++i) {
    if (!items[i]->guiTree) continue;
    VEL::VC_GUI_OBJECT* itemRoot = items[i]->guiTree->root.get();
    itemRoot->parent = guiTree.root.get();  // the transform keeps following the item
    guiTree.depthLists[0].push_back(itemRoot);
    guiTree.buildDepthLists(0, itemRoot);
  }
  guiTree.groupByBatchKey();
}

void VCPages::layoutGrid() {
  if (items.empty()) return;
  const int w = items.front()->handleMessage(MSG_GET_WIDTH, 0, 0, 0, 0);
  const int h = items.front()->handleMessage(MSG_GET_HEIGHT, 0, 0, 0, 0);
  gridWidth = cols * w + (cols - 1) * intervalX;
  gridHeight = rows * h + (rows - 1) * intervalY;
  const float x0 = -static_cast<float>(gridWidth) / 2.0f + static_cast<float>(w) / 2.0f;
  const float y0 = -static_cast<float>(gridHeight) / 2.0f + static_cast<float>(h) / 2.0f;
  float originX = 0.0f;
  float originY = 0.0f;
  int c = 0;
  int r = 0;
  for (const auto& item : items) {
    const float x = originX + x0 + static_cast<float>(c * (intervalX + w));
    const float y = originY + y0 + static_cast<float>(r * (intervalY + h));
    item->handleMessage(MSG_SET_POSITION, x, y, 0, 0);
    if (++c < cols) continue;
    c = 0;
    if (++r < rows) continue;
    r = 0;
    if (turnType == VCSlideEffect::TURN_VERTICAL)
      originY += turnOffsetY;
    else
      originX += turnOffsetX;
  }
}

void VCPages::draw() { guiTree.draw(); }

void VCPages::update() {
  for (const auto& item : items) item->handleMessage(MSG_UPDATE, 0, 0, 0, 0);
  slideEffect.handleMessage(MSG_UPDATE, 0, 0, 0, 0);
}

namespace {

bool isPointerButton(int button) { return button == VK_LEFT_BUTTON || button == VK_RIGHT_BUTTON; }

}  // namespace

int VCPages::onPointerPressed(int button) {
  if (!isPointerButton(button)) return 0;
  slideEffect.handleMessage(MSG_POINTER_DOWN, 0, 0, 0, button);
  const auto [first, last] = currentPageRange();
  for (std::size_t i = first; i < last; ++i)
    if (items[i]->handleMessage(MSG_POINTER_DOWN, 0, 0, 0, button) == RESULT_HANDLED) return RESULT_HANDLED;
  return 0;
}

int VCPages::onPointerReleased(int button) {
  if (!isPointerButton(button)) return 0;
  if (slideEffect.handleMessage(MSG_POINTER_UP, 0, 0, 0, button) == RESULT_HANDLED) return 0;  // a drag
  const auto [first, last] = currentPageRange();
  for (std::size_t i = first; i < last; ++i) {
    VCPagesItem* item = items[i].get();
    if (item->handleMessage(MSG_POINTER_UP, 0, 0, 0, button) != RESULT_HANDLED) continue;
    if (itemDelegate) itemDelegate->onItemClicked(item);
    onItemClicked(item);
    return 1;
  }
  return 0;
}

int VCPages::onPointerMoved() {
  slideEffect.handleMessage(MSG_POINTER_MOVE, 0, 0, 0, 0);
  const auto [first, last] = currentPageRange();
  for (std::size_t i = first; i < last; ++i)
    if (items[i]->handleMessage(MSG_POINTER_MOVE, 0, 0, 0, 0) == RESULT_HANDLED) return RESULT_HANDLED;
  return 0;
}

void VCPages::show() {
  for (const auto& item : items) item->handleMessage(MSG_LOAD, 0, 0, 0, 0);
  layoutGrid();
}

void VCPages::hide() {
  for (const auto& item : items) item->handleMessage(MSG_RELEASE, 0, 0, 0, 0);
}

void VCPages::broadcastMessage56() {
  for (const auto& item : items) item->handleMessage(MSG_REFRESH, 0, 0, 0, 0);
}

void VCPages::onSlideStarted() {
  if (itemDelegate) itemDelegate->onDragStarted();
}

void VCPages::onPageChanged(int page) {
  currentPage = page;
  if (itemDelegate) itemDelegate->onPageChanged(page);
  if (!pageNumber) return;
  if (page >= 0 && page < pageCount) pageNumber->setCurrentPage(page);
  pageNumber->updateButtons();
}

void VCPages::enableSwipeForPlatform(bool mobile) {
  mobilePlatform = mobile;
  slideEffect.enabled = mobile && pageByWidget ? 1 : 0;
}
