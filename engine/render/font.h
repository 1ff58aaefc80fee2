// The batched bitmap font: glyphs and kerning read from a BMFont text-XML description over one
// atlas texture, a whole text laid out per line by its alignment and drawn in one batch call.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

class VCFont;

// A line's x offset for an alignment (hot-spot numbering): half its width to the left for the
// middle column, all of it for the right column.
int alignmentOffsetX(int alignment, int width);
// A block's y offset for an alignment: half its height up for the middle row, all of it for the
// bottom row.
int alignmentOffsetY(int alignment, int height);
// 1 + the number of newlines.
int lineCount(const wchar_t* text);

// One glyph element of a BMFont description; missing attributes read as 0, negative sizes and
// advances as 0.
struct VS_BMFONT_CHAR {
  int id = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int xoffset = 0;
  int yoffset = 0;
  int xadvance = 0;
  // The glyph's rectangle in UVs of an atlas of that pixel size (0 counts as 1).
  void uvs(float atlasWidth, float atlasHeight, float& uMin, float& vMin, float& uMax, float& vMax) const;
};
VS_BMFONT_CHAR readBmfontChar(const pugi::xml_node& element);

class VCGlyph {
 public:
  // Writes the glyph's quad with its upper left corner at (left, top).
  void emitQuad(VS_VERTEX* quad, float left, float top) const;
  // The kerning after that previous character, 0 when the pair has none.
  int kerningAfter(int previous) const;

  VCFont* font = nullptr;
  std::uint32_t width = 10;
  std::uint32_t height = 10;
  int xoffset = 0;
  int yoffset = 0;
  std::uint32_t xadvance = 0;
  float uMin = 0.0f;
  float vMin = 0.0f;
  float uMax = 0.0f;
  float vMax = 0.0f;
  std::map<int, int> kerning;  // previous character code -> amount
};

class VCFont {
 public:
  VCFont() = default;
  VCFont(const VCFont&) = delete;
  VCFont& operator=(const VCFont&) = delete;

  // False without a document or a texture; else the font is read and room made for n glyphs.
  bool load(const pugi::xml_document* document, VS_TEXTURE* atlas, int n);
  // Formats printf-style (wideFormatV) and draws the result. For the engine's own formats only:
  // a text from data or from the player goes through printText, or through printChecked when
  // it is a format for known arguments.
  void print(float x, float y, const wchar_t* format, ...);
  // Draws the text as it stands; a percent sign is an ordinary character.
  void printText(float x, float y, const wchar_t* text);
  void printText(float x, float y, const std::wstring& text) { printText(x, y, text.c_str()); }
  // Formats when the format takes exactly these conversions (see formatHoldsExactly), else
  // draws it as it stands.
  void printChecked(float x, float y, const wchar_t* format, const char* conversions, ...);

  // The xadvance sum up to the first newline; kerning is not counted.
  int lineWidth(const wchar_t* text) const;
  // The first line's x offset by the alignment's column.
  int lineOffsetX(const wchar_t* text) const;
  // The block's y offset by the alignment's row; 0 when not loaded.
  int textOffsetY(const wchar_t* text) const;
  void clear();
  // Room for n glyphs (and the terminator); what the buffers held is dropped.
  void reserve(int n);
  bool loaded() const { return loaded_; }
  // Glyph quads written by the last print.
  int quadCount() const { return quadCount_; }
  const VCGlyph* glyph(int code) const;

  std::string face;
  std::uint32_t lineHeight = 0;
  std::uint32_t base = 0;
  std::uint32_t scaleW = 0;
  std::uint32_t scaleH = 0;
  VS_TEXTURE* texture = nullptr;
  std::map<int, VCGlyph> glyphs;
  std::uint32_t color = 0xFFFFFFFF;
  int alignment = 4;  // a hot spot applied to the text block
  std::uint32_t state = VE_RENDER_STATE::SPRITES;
  // Users place the text under another transform through its parent.
  VS_TRANSFORM3 transform;

 private:
  void readInfo(const pugi::xml_node& root);
  void readChars(const pugi::xml_node& root);
  void readKernings(const pugi::xml_node& root);
  // Draws the buffer after a formatting or copy result above 0; else nothing.
  void drawResult(int result, float x, float y);
  // Lays out and draws what the text buffer holds.
  void drawBuffer(float x, float y);

  bool loaded_ = false;
  int quadCount_ = 0;
  std::vector<VS_VERTEX> vertices_;
  std::vector<std::uint16_t> indices_;
  std::vector<wchar_t> text_;
};
