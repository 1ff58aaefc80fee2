#include "engine/render/quad_font.h"

#include <cstdarg>
#include <pugixml.hpp>

#include "engine/platform/data_limits.h"
#include "engine/platform/wide_format.h"
#include "engine/render/format_check.h"

VCQuadFont::VCQuadFont(const pugi::xml_node& root, VS_TEXTURE* atlas) : text_(kTextLength, L'\0') {
  load(root, atlas);
}

int VCQuadFont::load(const pugi::xml_node& root, VS_TEXTURE* atlas) {
  lineHeight = clampPixels(root.child("common").attribute("lineHeight").as_int());
  quad.setImage(atlas, nullptr);
  textureWidth = atlas ? static_cast<float>(atlas->width) : 0.0f;
  textureHeight = atlas ? static_cast<float>(atlas->height) : 0.0f;
  glyphs.clear();
  for (const pugi::xml_node& element : root.child("chars").children()) {
    if (element.type() != pugi::node_element) continue;
    VS_QUAD_GLYPH glyph;
    static_cast<VS_BMFONT_CHAR&>(glyph) = readBmfontChar(element);
    glyph.uvs(textureWidth, textureHeight, glyph.uMin, glyph.vMin, glyph.uMax, glyph.vMax);
    glyphs[glyph.id] = glyph;  // a repeated id replaces the earlier glyph
  }
  glyphCount = static_cast<int>(glyphs.size());
  if (glyphs.empty()) return -1;
  layoutUnit = 20;
  quad.applyHotSpot(0.0f, 0.0f, HS_MID);
  alignment = 0;
  return 1;
}

void VCQuadFont::print(float x, float y, const wchar_t* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int result = wideFormatV(text_.data(), text_.size(), format, arguments);
  va_end(arguments);
  if (result != 0) drawText(x, y, text_.data());
}

void VCQuadFont::printText(float x, float y, const wchar_t* text) {
  if (copyLiteral(text_.data(), text_.size(), text) != 0) drawText(x, y, text_.data());
}

void VCQuadFont::drawText(float x, float y, const wchar_t* text) {
  if (!text) return;
  int lineOffset = lineStartX(text);
  const int top = textStartY(text);
  int line = 0;
  float advance = 0.0f;
  for (const wchar_t* p = text; *p; ++p) {
    if (*p == L'\n') {
      ++line;
      advance = 0.0f;
      lineOffset = lineStartX(p + 1);
      continue;
    }
    const int drawn = drawGlyph(
        static_cast<int>(*p), static_cast<float>(truncateToInt(x + advance + static_cast<float>(lineOffset))),
        static_cast<float>(top + (lineHeight + extraLineSpacing) * line) + y);
    if (drawn != 0) advance += static_cast<float>(drawn + spacing) * quad.transform->scale.x;
  }
}

int VCQuadFont::drawGlyph(int character, float x, float y) {
  auto found = glyphs.find(character);
  if (found == glyphs.end()) found = glyphs.find('?');
  if (found == glyphs.end()) return 0;
  const VS_QUAD_GLYPH& glyph = found->second;
  quad.drawRegion(x + static_cast<float>(glyph.xoffset),
                  y + static_cast<float>(glyph.yoffset) * quad.transform->scale.y, glyph.uMin, glyph.vMin,
                  glyph.uMax, glyph.vMax, static_cast<float>(glyph.width), static_cast<float>(glyph.height));
  return glyph.xadvance;
}

int VCQuadFont::glyphAdvance(int character) const {
  const auto found = glyphs.find(character);
  return found == glyphs.end() ? 0 : found->second.xadvance;
}

int VCQuadFont::lineWidth(const wchar_t* text) const {
  float width = 0.0f;
  for (const wchar_t* p = text; p && *p && *p != L'\n'; ++p) {
    const auto found = glyphs.find(static_cast<int>(*p));
    if (found != glyphs.end() && found->second.xadvance >= 1)
      width += static_cast<float>(found->second.xadvance + spacing) * quad.transform->scale.x;
  }
  return truncateToInt(width);
}

int VCQuadFont::lineStartX(const wchar_t* text) const { return alignmentOffsetX(alignment, lineWidth(text)); }

int VCQuadFont::textStartY(const wchar_t* text) const {
  // The game uses only the top-left and the middle row; the others follow the hot-spot rows.
  return alignmentOffsetY(alignment, lineCount(text) * lineHeight);
}
