#include "game/gameplay/decoration_highlight.h"

#include <pugixml.hpp>

#include "engine/platform/engine_utilities.h"
#include "engine/platform/text_conversion.h"
#include "game/gameplay/decoration_ear.h"
#include "game/gameplay/element.h"
#include "game/gameplay/game_events.h"

gcDecorationHighlight::gcDecorationHighlight(VCEventDispatcher& dispatcher) {
  listen<&gcDecorationHighlight::onSelectionChanged>(dispatcher, gcGameEvent::SELECTION_CHANGED, this);
  listen<&gcDecorationHighlight::hide>(dispatcher, gcGameEvent::SELECTION_RESETTING, this);
  listen<&gcDecorationHighlight::hide>(dispatcher, gcGameEvent::POINTER_OFF_GRID, this);
  horizontal.setHotSpot(0.0f, 0.0f, HS_ML);
  vertical.setHotSpot(0.0f, 0.0f, HS_MU);
}

bool gcDecorationHighlight::load(const pugi::xml_node& element, const gcGridSettings& settings) {
  const pugi::xml_attribute verticalName = element.attribute("vertical");
  const pugi::xml_attribute horizontalName = element.attribute("horisontal");
  const pugi::xml_attribute shiftText = element.attribute("shift");
  if (!verticalName || !horizontalName || !shiftText) return false;
  parseIntPair(shiftText.as_string(), shift.x, shift.y);
  vertical.setFileName(verticalName.as_string());
  horizontal.setFileName(horizontalName.as_string());
  mGridWidth = settings.size.x;
  mGridHeight = settings.size.y;
  mCellWidth = settings.elSize.x;
  mCellHeight = settings.elSize.y;
  horizontal.setSize(static_cast<float>(mGridWidth), static_cast<float>(mCellHeight));
  vertical.setSize(static_cast<float>(mCellWidth), static_cast<float>(mGridHeight));
  repeatTexture(horizontal);
  repeatTexture(vertical);
  horizontal.transform->position.x = settings.origin.x;
  vertical.transform->position.y = settings.origin.y;
  return true;
}

void gcDecorationHighlight::activate() {
  horizontal.acquire();
  vertical.acquire();
  repeatTexture(horizontal);
  repeatTexture(vertical);
}

void gcDecorationHighlight::deactivate() {
  horizontal.release();
  vertical.release();
}

void gcDecorationHighlight::draw() {
  if (!visible) return;
  horizontal.draw();
  vertical.draw();
}

void gcDecorationHighlight::onSelectionChanged(gcElement* cell, GEElement::Type) {
  if (!cell) return;
  visible = true;
  horizontal.transform->position.y = cell->transform.position.y;
  vertical.transform->position.x = cell->transform.position.x;
}
