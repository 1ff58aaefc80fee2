// The glyph-by-glyph bitmap font of the line-edit box and the list box: every glyph is one quad
// drawn through a single VCQuad over the font's atlas.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/quad.h"

// A glyph with its UVs in the font's texture.
struct VS_QUAD_GLYPH : VS_BMFONT_CHAR {
  float uMin = 0.0f;
  float vMin = 0.0f;
  float uMax = 0.0f;
  float vMax = 0.0f;
};

class VCQuadFont {
 public:
  static constexpr int kTextLength = 600;

  // root: the description's "font" element.
  VCQuadFont(const pugi::xml_node& root, VS_TEXTURE* atlas);
  VCQuadFont(const VCQuadFont&) = delete;
  VCQuadFont& operator=(const VCQuadFont&) = delete;

  // -1 when no glyph was read, else 1.
  int load(const pugi::xml_node& root, VS_TEXTURE* atlas);
  // Formats printf-style into the 600-character buffer and draws it. For the engine's own
  // formats: a player's or a translation's text goes through printText.
  void print(float x, float y, const wchar_t* format, ...);
  // Draws the text as it stands (at most 600 characters).
  void printText(float x, float y, const wchar_t* text);
  void drawText(float x, float y, const wchar_t* text);
  // Draws the glyph (or "?" in its place) and returns its xadvance; 0 when neither exists.
  int drawGlyph(int character, float x, float y);
  int glyphAdvance(int character) const;
  // (xadvance + spacing) * scale x over the glyphs of the first line that advance.
  int lineWidth(const wchar_t* text) const;
  int lineStartX(const wchar_t* text) const;
  int textStartY(const wchar_t* text) const;

  VCQuad quad;
  int glyphCount = 0;
  int spacing = 0;           // added to every advance
  int extraLineSpacing = 0;  // added to every line's height
  int lineHeight = 0;
  int layoutUnit = 0;  // 20 once loaded; read by the line-edit box
  std::map<int, VS_QUAD_GLYPH> glyphs;
  float textureWidth = 0.0f;
  float textureHeight = 0.0f;
  int alignment = 0;

 private:
  std::vector<wchar_t> text_;
};
