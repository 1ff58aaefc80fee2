#include "engine/gui/pages_item.h"

#include <pugixml.hpp>

#include "engine/gui/gui_loader.h"
#include "engine/platform/data_limits.h"
#include "engine/platform/input.h"
#include "engine/platform/text_conversion.h"

VCPagesItem::GuiLoader VCPagesItem::guiLoader = &loadLocalizedGui;

VCPagesItem::VCPagesItem() { id = -1; }

VCPagesItem::VCPagesItem(const pugi::xml_node& element, int index, const VCStringTable* table) {
  id = index;
  loadXml(element, table);
}

VCPagesItem::~VCPagesItem() = default;

int VCPagesItem::handleMessage(int message, float a, float b, float, std::intptr_t data) {
  switch (message) {
    case MSG_UPDATE:
      onUpdate();
      return 0;
    case MSG_DRAW:
      draw();
      return 0;
    case MSG_SET_POSITION:
      transform.position = VS_POINT3{a, b, 0.0f};
      return 1;
    case MSG_GET_WIDTH:
      return width;
    case MSG_GET_HEIGHT:
      return height;
    case MSG_SET_PARENT:
      transform.parent = reinterpret_cast<VS_TRANSFORM3*>(data);
      return 0;
    case MSG_POINTER_DOWN:
      return onPointerPressed(static_cast<int>(data));
    case MSG_POINTER_UP:
      return onPointerReleased(static_cast<int>(data));
    case MSG_POINTER_MOVE:
      return onPointerMoved();
    case MSG_LOAD:
      loadResources();
      return 1;
    case MSG_RELEASE:
      releaseResources();
      return 1;
    case MSG_REFRESH:
      onRefresh();
      return 1;
    default:
      return 0;
  }
}

void VCPagesItem::loadXml(const pugi::xml_node& element, const VCStringTable* table) {
  if (pugi::xml_attribute size = element.attribute("size")) {
    parseIntPair(size.value(), width, height);
    // Held to sane sizes so that the grid's layout (cells x size + gaps) stays an int.
    width = clampToRange(width, 0, VE_DATA_LIMITS::kPixels);
    height = clampToRange(height, 0, VE_DATA_LIMITS::kPixels);
  }
  if (pugi::xml_node gui = element.child("GUI")) {
    guiTree = std::make_unique<VCGuiTree>();
    guiTree->root->transform->parent = &transform;
    if (guiLoader) guiLoader(*guiTree, gui, table);
  }
  if (pugi::xml_node property = element.child("property")) properties.loadXml(property);
}

VCProperty* VCPagesItem::findProperty(const std::string& key) { return properties.find(key); }

void VCPagesItem::setGuiVisible(int widgetId, bool visible) {
  if (!guiTree) return;
  if (VEL::VC_GUI_OBJECT* widget = guiTree->root->findById(widgetId)) widget->setVisible(visible);
}

void VCPagesItem::loadResources() {
  if (guiTree) guiTree->loadResources();
}

void VCPagesItem::releaseResources() {
  if (guiTree) guiTree->releaseResources();
}

void VCPagesItem::draw() {
  if (guiTree) guiTree->draw();
}

int VCPagesItem::onPointerPressed(int) {
  if (guiTree) guiTree->lastEvent = guiTree->root->dispatchPointerPressed();
  return 0;
}

int VCPagesItem::onPointerMoved() {
  if (guiTree) guiTree->lastEvent = guiTree->root->dispatchPointerMoved();
  return 0;
}

int VCPagesItem::onPointerReleased(int) {
  if (!guiTree) return 0;
  guiTree->lastEvent = guiTree->root->dispatchPointerReleased();
  if (guiTree->lastEvent) return RESULT_HANDLED;
  if (!gPointerPosition) return 0;
  const VS_POINT3 centre = guiTree->root->transform->world().position;
  const float left = centre.x - static_cast<float>(width / 2);
  const float top = centre.y - static_cast<float>(height / 2);
  const float x = static_cast<float>(gPointerPosition->x);
  const float y = static_cast<float>(gPointerPosition->y);
  const bool inside =
      left <= x && x <= left + static_cast<float>(width) && top <= y && y <= top + static_cast<float>(height);
  return inside ? RESULT_HANDLED : 0;
}
