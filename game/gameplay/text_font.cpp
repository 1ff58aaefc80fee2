#include "game/gameplay/text_font.h"

#include <pugixml.hpp>

#include "engine/platform/engine_utilities.h"
#include "engine/platform/text_conversion.h"

bool gcTextStyle::load(const pugi::xml_node& element, gcFontLookup* fonts) {
  if (!element) return false;
  const pugi::xml_attribute name = element.attribute("fntName");
  if (!name) return false;
  fontName = name.value();
  if (const pugi::xml_attribute colorAttribute = element.attribute("fntColor"))
    parseHexColor(colorAttribute.value(), color);
  if (const pugi::xml_attribute spot = element.attribute("fntHotSpot"))
    hotSpot = hotSpotFromName(spot.value());
  font = fonts ? fonts->findFont(fontName) : nullptr;
  return font != nullptr;
}
