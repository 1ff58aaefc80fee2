#include "engine/render/cursor.h"

#include <pugixml.hpp>

#include "engine/platform/engine_utilities.h"
#include "engine/resources/resource_manager.h"

bool VCCursor::load(const std::string& resourceName) {
  pugi::xml_document* document = getXmlResource(resourceName);
  if (!document) return false;
  const std::string file = document->document_element().child("file").text().as_string();
  if (sprite)
    sprite->setFileName(file);
  else
    sprite = std::make_unique<VEL::G_SPRITE>(file);
  sprite->setHotSpot(0.0f, 0.0f, HS_UL);
  releaseResource(document);
  return true;
}

void VCCursor::destroy() { sprite.reset(); }
