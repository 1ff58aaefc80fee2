#include "engine/render/font_set.h"

#include <pugixml.hpp>

#include "engine/platform/engine_utilities.h"
#include "engine/platform/text_conversion.h"
#include "engine/render/texture_reference.h"
#include "engine/resources/resource_manager.h"

bool VCFontSet::load(const std::string& resourceName) {
  pugi::xml_document* document = getXmlResource(resourceName);
  if (!document) return false;
  const pugi::xml_node fontsElement = document->child("fonts");
  if (fontsElement) readFonts(fontsElement);
  releaseResource(document);
  return static_cast<bool>(fontsElement);
}

void VCFontSet::readFonts(const pugi::xml_node& fontsElement) {
  for (const pugi::xml_node& entry : fontsElement.children()) {
    if (entry.type() != pugi::node_element) continue;
    const pugi::xml_attribute name = entry.attribute("name");
    const pugi::xml_attribute textureName = entry.attribute("texture");
    const pugi::xml_attribute descriptionName = entry.attribute("xml");
    if (!name || !textureName || !descriptionName || fonts.count(name.value())) continue;
    pugi::xml_document* description = getXmlResource(descriptionName.value());
    if (!description) fatalLoadError(descriptionName.value());
    auto font = std::make_unique<VCFont>();
    // The texture reference stays with the font until releaseTextures.
    font->load(description, acquireTextureResource(textureName.value()), kGlyphCapacity);
    fonts[name.value()] = std::move(font);
    releaseResource(description);
  }
}

void VCFontSet::releaseTextures() {
  for (auto& entry : fonts) {
    VCFont& font = *entry.second;
    if (!isRealTexture(font.texture)) continue;
    releaseTextureRef(font.texture);
    // The record may be freed by the collection below; never draw from it afterwards.
    font.texture = rendererDefaultTexture();
  }
  collectUnusedResources();
}

void VCFontSet::destroy() { fonts.clear(); }

VCFont* VCFontSet::find(const std::string& name) const {
  const auto found = fonts.find(name);
  return found == fonts.end() ? nullptr : found->second.get();
}

bool VS_TEXT_STYLE::load(const pugi::xml_node& element, const VCFontSet* fontSet) {
  if (!element || !fontSet) return false;
  const pugi::xml_attribute name = element.attribute("fntName");
  if (!name) return false;
  fontName = name.value();
  if (const pugi::xml_attribute value = element.attribute("fntColor")) parseHexColor(value.value(), color);
  if (const pugi::xml_attribute value = element.attribute("fntHotSpot"))
    hotSpot = hotSpotFromName(value.value());
  font = fontSet->find(fontName);
  return font != nullptr;
}
