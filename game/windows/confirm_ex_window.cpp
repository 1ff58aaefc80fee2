/*
 * Draws a caller's line over the inherited question: the settings give a font name, resource
 * loading then turns it into a font, and drawing skips the line while the font or the text is
 * lacking.
 */
#include "game/windows/confirm_ex_window.h"

#include <pugixml.hpp>

#include "engine/platform/engine_utilities.h"
#include "engine/render/font.h"
#include "game/shell/settings.h"

void gcWindow_ConfirmEx::draw() {
  VCWindow_Confirm::draw();
  if (!font || extraText.empty()) return;
  const VS_POINT3 at = guiRoot->world().position;
  font->alignment = HS_MID;
  font->printText(at.x + textOffset.x, at.y + textOffset.y, extraText);
}

void gcWindow_ConfirmEx::onSettings(const pugi::xml_node& settings) {
  fontName = settings.attribute("font_extra_text").value();
}

void gcWindow_ConfirmEx::onLoadResources() {
  gcAppContext* context = appContext();
  font = context && !fontName.empty() ? context->fonts.find(fontName) : nullptr;
}
