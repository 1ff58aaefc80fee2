#include "engine/gui/gui_progress_bar.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/gui/gui_button.h"
#include "engine/platform/text_conversion.h"

namespace VEL {

VC_BASEPROGRESS::~VC_BASEPROGRESS() = default;

void VC_BASEPROGRESS::setValue(float v) {
  value = std::min(std::max(v, minimum), maximum);
  fillFraction = maximum > minimum ? (value - minimum) / (maximum - minimum) : 0.0f;
  updateGeometry();
}

VC_GUI_PROGRESS_BAR::VC_GUI_PROGRESS_BAR() : VC_BASEPROGRESS(-1) {
  type = GUI_TYPE_PROGRESS_BAR;
  bar.transform = transform;
  fill.transform = transform;
}

bool VC_GUI_PROGRESS_BAR::loadXml(const pugi::xml_node& node) {
  const pugi::xml_attribute id = node.attribute("ID");
  if (!id) return false;
  event.id = stringToInt(id.value());
  bar.load(node);
  fill.load(node);
  return true;
}

void VC_GUI_PROGRESS_BAR::loadResources() {
  bar.acquire();
  fill.acquire();
  if (width == -1.0f && bar.texture) {
    width = static_cast<float>(bar.texture->width) / 2.0f;
    height = static_cast<float>(bar.texture->height);
  }
  bar.setSize(width, height);
  setQuadUVs(bar.vertices, 0.0f, 0.0f, 0.5f, 1.0f);
  updateGeometry();
}

void VC_GUI_PROGRESS_BAR::updateGeometry() {
  fill.setSize(fillFraction * width, height);
  setQuadUVs(fill.vertices, 0.5f, 0.0f, 0.5f + fillFraction / 2.0f, 1.0f);
  // The fill's left edge sits on the centred bar's left edge.
  fill.setHotSpot(width / 2.0f, 0.0f, HS_ML);
  if (!changeArmed) {
    changePending = true;
  } else if (changePending) {
    if (changeCallback && changeCallback->function) invokeCallback(changeCallback, this);
    changePending = false;
  }
}

void VC_GUI_PROGRESS_BAR::draw() {
  bar.draw();
  fill.draw();
}

void VC_GUI_PROGRESS_BAR::releaseResources() {
  bar.release();
  fill.release();
}

void VC_GUI_PROGRESS_BAR::onAlphaChanged(float a) {
  setMeshAlpha(&bar, a);
  setMeshAlpha(&fill, a);
}

}  // namespace VEL
