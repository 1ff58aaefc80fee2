#include "engine/gui/gui_label.h"

#include <pugixml.hpp>

#include "engine/gui/gui_button.h"
#include "engine/platform/text_conversion.h"
#include "engine/render/texture_reference.h"
#include "engine/resources/resource_manager.h"

namespace VEL {

VC_GUI_WLABEL::VC_GUI_WLABEL(int id, const std::string& fileName, const std::string& textureName,
                             const std::wstring& value)
    : VC_GUI_OBJECT(id), text(value), fontFileName(fileName), fontTextureName(textureName) {
  type = GUI_TYPE_LABEL;
  font.transform.parent = transform;
  font.texture = rendererDefaultTexture();
}

void VC_GUI_WLABEL::setText(const std::string& utf8) {
  text = utf8ToWide(utf8);
  // The byte length is never below the character count.
  font.reserve(static_cast<int>(utf8.size()));
}

void VC_GUI_WLABEL::loadResources() {
  // Only a released texture is taken again, also while the font has no glyphs: loads without a
  // release hold one reference.
  if (!isRealTexture(font.texture)) font.texture = acquireTextureResource(fontTextureName);
  if (fontLoaded) return;
  VS_TEXTURE* texture = font.texture;
  pugi::xml_document* document = getXmlResource(fontFileName);
  if (!document) return;  // no glyphs: the label draws nothing
  // Loading resets the font; the colour and anchor set on the label stay.
  const std::uint32_t color = font.color;
  const int alignment = font.alignment;
  const bool loaded = font.load(document, texture, static_cast<int>(text.size()) + 1);
  font.color = color;
  font.alignment = alignment;
  if (!loaded) {
    releaseResource(document);
    return;
  }
  fontLoaded = true;
  if (lineHeightOverride != 0) font.lineHeight = lineHeightOverride;
  releaseResource(document);
}

void VC_GUI_WLABEL::releaseResources() {
  if (!isRealTexture(font.texture)) return;
  releaseTextureRef(font.texture);
  font.texture = rendererDefaultTexture();
}

void VC_GUI_WLABEL::draw() {
  if (visible) font.printText(0.0f, 0.0f, text);
}

void VC_GUI_WLABEL::onAlphaChanged(float value) {
  const std::uint32_t byte = static_cast<std::uint32_t>(alphaToByte(value)) << 24;
  font.color = (font.color & 0x00FFFFFFu) | byte;
}

}  // namespace VEL
