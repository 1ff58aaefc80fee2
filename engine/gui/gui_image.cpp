#include "engine/gui/gui_image.h"

#include <pugixml.hpp>

#include "engine/gui/gui_button.h"
#include "engine/platform/engine_utilities.h"
#include "engine/platform/text_conversion.h"

namespace VEL {

VC_GUI_IMAGE::VC_GUI_IMAGE(const pugi::xml_node& node)
    : VC_GUI_OBJECT(stringToInt(node.attribute("ID").value())), animation(std::make_unique<G_ANIMATION>()) {
  type = GUI_TYPE_IMAGE;
  animation->reset();
  animation->transform = transform;
  animation->load(node);
  if (const pugi::xml_attribute spot = node.attribute("HOT_SPOT")) {
    animation->hotSpot = hotSpotFromName(spot.value());
    animation->setHotSpot(0.0f, 0.0f, animation->hotSpot);
  }
}

void VC_GUI_IMAGE::setTextureName(const std::string& name) { animation->setFileName(name); }

VS_GUI_EVENT* VC_GUI_IMAGE::tick() {
  animation->update();
  return nullptr;
}

void VC_GUI_IMAGE::draw() {
  if (visible) animation->draw();
}

VS_GUI_EVENT* VC_GUI_IMAGE::onPointerReleased() { return event.code != GUI_EVENT_NONE ? &event : nullptr; }

VS_GUI_EVENT* VC_GUI_IMAGE::onPointerPressed() { return event.code != GUI_EVENT_NONE ? &event : nullptr; }

void VC_GUI_IMAGE::loadResources() {
  animation->acquire();
  onAlphaChanged(alpha);
}

void VC_GUI_IMAGE::releaseResources() { animation->release(); }

void VC_GUI_IMAGE::onAlphaChanged(float value) { setMeshAlpha(animation.get(), value); }

}  // namespace VEL
