#include "engine/gui/gui_page_number.h"

#include <cmath>
#include <pugixml.hpp>

#include "engine/platform/text_conversion.h"
#include "engine/render/mesh.h"

namespace {

std::unique_ptr<VEL::VC_GUI_BUTTON5> makeButton(const pugi::xml_node& element, VS_TRANSFORM3* parent) {
  if (!element) return nullptr;
  auto button = std::make_unique<VEL::VC_GUI_BUTTON5>(stringToInt(element.attribute("ID").value()),
                                                      element.attribute("TEXTURE").value());
  button->transform->parent = parent;
  if (const pugi::xml_node text = element.child("TRANSFORM")) button->transform->parse(text.child_value());
  return button;
}

// The first element among the node and its following siblings; text between them is skipped.
pugi::xml_node elementFrom(pugi::xml_node node) {
  while (node && node.type() != pugi::node_element) node = node.next_sibling();
  return node;
}

}  // namespace

VCPageDots::VCPageDots() : dot(std::make_unique<VEL::G_SPRITE>()) { dot->transform = &transform; }

void VCPageDots::draw() {
  if (pageCount < 2 || !dot->vertices) return;
  float x = transform.position.x, y = transform.position.y;
  if (transform.parent) {
    const VS_TRANSFORM3 w = transform.parent->world();
    x = w.position.x + w.scale.x * transform.position.x;
    y = w.position.y + w.scale.y * transform.position.y;
    if (w.rotation.z != 0.0f) {
      const float dx = x - w.position.x, dy = y - w.position.y;
      const float c = std::cos(w.rotation.z), s = std::sin(w.rotation.z);
      x = w.position.x + dx * c - dy * s;
      y = w.position.y + dx * s + dy * c;
    }
  }
  const float dotWidth = dot->width;
  const float x0 = x - static_cast<float>(pageCount / 2) * dotWidth;
  // Drawn through the own transform alone, which is put back afterwards.
  const VS_TRANSFORM3 kept = transform;
  transform.parent = nullptr;
  transform.rotation = {};
  transform.scale = {1.0f, 1.0f, 1.0f};
  for (int i = 0; i < pageCount; ++i) {
    if (i == currentPage)
      setQuadUVs(dot->vertices, 0.0f, 0.0f, 0.5f, 1.0f);
    else
      setQuadUVs(dot->vertices, 0.5f, 0.0f, 1.0f, 1.0f);
    transform.position = {x0 + static_cast<float>(i) * dotWidth, y, kept.position.z};
    dot->draw();
  }
  transform = kept;
}

VCGUI_PageNumber::VCGUI_PageNumber(const pugi::xml_node& node)
    : VC_GUI_OBJECT(stringToInt(node.attribute("ID").value())), pages(std::make_unique<VS_PAGE_STATE>()) {
  pages->dots.transform.parent = transform;
  pages->dots.dot->fileName = node.attribute("FILE").value();
  if (const pugi::xml_attribute draw = node.attribute("DRAW_PAGINATION"))
    pages->drawPagination = draw.as_bool();
  const pugi::xml_node first = elementFrom(node.child("BUTTONS").first_child());
  pages->previous = makeButton(first, transform);
  pages->next = makeButton(first ? elementFrom(first.next_sibling()) : pugi::xml_node(), transform);
}

void VCGUI_PageNumber::updateButtons() {
  const VCPageDots& dots = pages->dots;
  if (pages->next)
    pages->next->setState(dots.currentPage + 1 == dots.pageCount ? VEL::VC_GUI_BUTTON5::DISABLED
                                                                 : VEL::VC_GUI_BUTTON5::NORMAL);
  if (pages->previous)
    pages->previous->setState(dots.currentPage == 0 ? VEL::VC_GUI_BUTTON5::DISABLED
                                                    : VEL::VC_GUI_BUTTON5::NORMAL);
  if (pages->previous) pages->previous->dispatchPointerMoved();
  if (pages->next) pages->next->dispatchPointerMoved();
}

VS_GUI_EVENT* VCGUI_PageNumber::toButtons(Dispatch dispatch) {
  VS_GUI_EVENT* result = nullptr;
  if (pages->previous) result = (pages->previous.get()->*dispatch)();
  if (!result && pages->next) result = (pages->next.get()->*dispatch)();
  return result ? &event : nullptr;
}

VS_GUI_EVENT* VCGUI_PageNumber::tick() { return toButtons(&VC_GUI_OBJECT::dispatchTick); }
VS_GUI_EVENT* VCGUI_PageNumber::onPointerPressed() {
  return toButtons(&VC_GUI_OBJECT::dispatchPointerPressed);
}
VS_GUI_EVENT* VCGUI_PageNumber::onPointerMoved() { return toButtons(&VC_GUI_OBJECT::dispatchPointerMoved); }

VS_GUI_EVENT* VCGUI_PageNumber::onPointerReleased() {
  event.code = GUI_EVENT_NONE;
  int step = 0;
  VS_GUI_EVENT* result = pages->previous ? pages->previous->dispatchPointerReleased() : nullptr;
  if (result && result->code == GUI_EVENT_CLICKED) {
    step = -1;
  } else {
    result = pages->next ? pages->next->dispatchPointerReleased() : nullptr;
    if (result && result->code == GUI_EVENT_CLICKED) step = 1;
  }
  if (step == 0) return nullptr;
  VCPageDots& dots = pages->dots;
  const int page = dots.currentPage + step;
  if (page >= 0 && page < dots.pageCount) dots.currentPage = page;
  updateButtons();
  if (pages->changedFunction) pages->changedFunction(pages->changedUserData);
  return &event;
}

void VCGUI_PageNumber::draw() {
  if (!visible) return;
  if (pages->drawPagination) pages->dots.draw();
  if (pages->previous) pages->previous->drawTree();
  if (pages->next) pages->next->drawTree();
}

void VCGUI_PageNumber::loadResources() {
  VEL::G_SPRITE& dot = *pages->dots.dot;
  dot.acquire();
  if (dot.texture) {
    dot.setSize(static_cast<float>(dot.texture->width) / 2.0f, static_cast<float>(dot.texture->height));
    dot.setHotSpot(0.0f, 0.0f, HS_ML);
  }
  if (pages->previous) pages->previous->loadResourcesTree();
  if (pages->next) pages->next->loadResourcesTree();
}

void VCGUI_PageNumber::releaseResources() {
  pages->dots.dot->release();
  if (pages->previous) pages->previous->releaseResourcesTree();
  if (pages->next) pages->next->releaseResourcesTree();
}

void VCGUI_PageNumber::onAlphaChanged(float value) {
  if (pages->previous) pages->previous->setAlpha(value);
  if (pages->next) pages->next->setAlpha(value);
}
