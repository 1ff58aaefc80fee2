#include "engine/render/font.h"

#include <algorithm>
#include <cstdarg>
#include <pugixml.hpp>

#include "engine/platform/data_limits.h"
#include "engine/platform/wide_format.h"
#include "engine/render/format_check.h"

VS_BMFONT_CHAR readBmfontChar(const pugi::xml_node& element) {
  // Held to sane ranges here, so that no pen, width or UV sum of a print can overflow.
  const auto size = [&element](const char* name) {
    return clampToRange(element.attribute(name).as_int(), 0, VE_DATA_LIMITS::kPixels);
  };
  const auto offset = [&element](const char* name) { return clampPixels(element.attribute(name).as_int()); };
  VS_BMFONT_CHAR glyph;
  glyph.id = element.attribute("id").as_int();
  glyph.x = size("x");
  glyph.y = size("y");
  glyph.width = size("width");
  glyph.height = size("height");
  glyph.xoffset = offset("xoffset");
  glyph.yoffset = offset("yoffset");
  glyph.xadvance = size("xadvance");
  return glyph;
}

void VS_BMFONT_CHAR::uvs(float atlasWidth, float atlasHeight, float& uMin, float& vMin, float& uMax,
                         float& vMax) const {
  // A description with no atlas size would give infinite UVs; such glyphs sample the corner.
  const float across = atlasWidth > 0.0f ? atlasWidth : 1.0f;
  const float down = atlasHeight > 0.0f ? atlasHeight : 1.0f;
  uMin = static_cast<float>(x) / across;
  vMin = static_cast<float>(y) / down;
  uMax = static_cast<float>(x + width) / across;
  vMax = static_cast<float>(y + height) / down;
}

int alignmentOffsetX(int alignment, int width) {
  if (alignment == 1 || alignment == 4 || alignment == 7) return -width / 2;
  if (alignment == 2 || alignment == 5 || alignment == 8) return -width;
  return 0;
}

int alignmentOffsetY(int alignment, int height) {
  if (alignment >= 3 && alignment <= 5) return -height / 2;
  if (alignment >= 6 && alignment <= 8) return -height;
  return 0;
}

int lineCount(const wchar_t* text) {
  int lines = 1;
  for (const wchar_t* p = text; p && *p; ++p)
    if (*p == L'\n') ++lines;
  return lines;
}

void VCGlyph::emitQuad(VS_VERTEX* quad, float left, float top) const {
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  quad[0] = VS_VERTEX{};
  quad[0].x = left;
  quad[0].y = top;
  quad[1] = quad[2] = quad[3] = quad[0];
  setQuadCorners(quad, w, h);
  setQuadUVs(quad, uMin, vMin, uMax, vMax);
}

int VCGlyph::kerningAfter(int previous) const {
  const auto found = kerning.find(previous);
  return found == kerning.end() ? 0 : found->second;
}

bool VCFont::load(const pugi::xml_document* document, VS_TEXTURE* atlas, int n) {
  if (!document || !atlas) return false;
  clear();
  texture = atlas;
  const pugi::xml_node root = document->document_element();
  readInfo(root);
  readChars(root);
  readKernings(root);
  reserve(n);
  loaded_ = true;
  return true;
}

void VCFont::readInfo(const pugi::xml_node& root) {
  face = root.child("info").attribute("face").as_string();
  const pugi::xml_node common = root.child("common");
  lineHeight = static_cast<unsigned>(
      clampToRange(common.attribute("lineHeight").as_uint(), 0, VE_DATA_LIMITS::kPixels));
  base = common.attribute("base").as_uint();
  scaleW = common.attribute("scaleW").as_uint();
  scaleH = common.attribute("scaleH").as_uint();
}

void VCFont::readChars(const pugi::xml_node& root) {
  for (const pugi::xml_node& element : root.child("chars").children()) {
    if (element.type() != pugi::node_element) continue;
    const VS_BMFONT_CHAR read = readBmfontChar(element);
    VCGlyph glyph;
    glyph.font = this;
    glyph.width = static_cast<std::uint32_t>(read.width);
    glyph.height = static_cast<std::uint32_t>(read.height);
    glyph.xoffset = read.xoffset;
    glyph.yoffset = read.yoffset;
    glyph.xadvance = static_cast<std::uint32_t>(read.xadvance);
    read.uvs(static_cast<float>(scaleW), static_cast<float>(scaleH), glyph.uMin, glyph.vMin, glyph.uMax,
             glyph.vMax);
    // The first glyph of an id stays.
    glyphs.emplace(read.id, glyph);
  }
}

void VCFont::readKernings(const pugi::xml_node& root) {
  for (const pugi::xml_node& element : root.child("kernings").children()) {
    if (element.type() != pugi::node_element) continue;
    const auto second = glyphs.find(element.attribute("second").as_int());
    if (second == glyphs.end()) continue;
    second->second.kerning[element.attribute("first").as_int()] =
        clampPixels(element.attribute("amount").as_int());
  }
}

void VCFont::reserve(int n) {
  if (n < 0) n = 0;
  const auto count = static_cast<std::size_t>(n) + 1;
  vertices_.assign(4 * count, VS_VERTEX{});
  indices_.resize(6 * count);
  for (std::size_t k = 0; k < count; ++k) {
    const auto first = static_cast<std::uint16_t>(4 * k);
    for (int i = 0; i < 6; ++i) indices_[6 * k + i] = static_cast<std::uint16_t>(first + kQuadIndices[i]);
  }
  text_.assign(count, L'\0');
}

void VCFont::clear() {
  glyphs.clear();
  color = 0xFFFFFFFF;
  alignment = 4;
  loaded_ = false;
  quadCount_ = 0;
}

const VCGlyph* VCFont::glyph(int code) const {
  const auto found = glyphs.find(code);
  return found == glyphs.end() ? nullptr : &found->second;
}

void VCFont::print(float x, float y, const wchar_t* format, ...) {
  if (!loaded_) return;
  va_list arguments;
  va_start(arguments, format);
  const int result = wideFormatV(text_.data(), text_.size(), format, arguments);
  va_end(arguments);
  drawResult(result, x, y);
}

void VCFont::printText(float x, float y, const wchar_t* text) {
  if (!loaded_) return;
  drawResult(copyLiteral(text_.data(), text_.size(), text), x, y);
}

void VCFont::printChecked(float x, float y, const wchar_t* format, const char* conversions, ...) {
  if (!loaded_) return;
  if (!formatHoldsExactly(format, conversions)) {
    printText(x, y, format);
    return;
  }
  va_list arguments;
  va_start(arguments, conversions);
  const int result = wideFormatV(text_.data(), text_.size(), format, arguments);
  va_end(arguments);
  drawResult(result, x, y);
}

int VCFont::lineWidth(const wchar_t* text) const {
  int width = 0;
  for (const wchar_t* p = text; p && *p && *p != L'\n'; ++p) {
    const VCGlyph* found = glyph(static_cast<int>(*p));
    if (found) width += static_cast<int>(found->xadvance);
  }
  return width;
}

int VCFont::lineOffsetX(const wchar_t* text) const { return alignmentOffsetX(alignment, lineWidth(text)); }

int VCFont::textOffsetY(const wchar_t* text) const {
  if (!loaded_) return 0;
  return alignmentOffsetY(alignment, static_cast<int>(lineHeight) * lineCount(text));
}

void VCFont::drawResult(int result, float x, float y) {
  // A text that does not fit is not drawn cut.
  if (result > 0)
    drawBuffer(x, y);
  else
    quadCount_ = 0;
}

void VCFont::drawBuffer(float x, float y) {
  const wchar_t* text = text_.data();
  int penX = lineOffsetX(text);
  int penY = textOffsetY(text);
  int previous = 0;
  quadCount_ = 0;
  for (const wchar_t* p = text; *p; ++p) {
    if (*p == L'\n') {
      // The next line's first glyph still kerns against the last one of this line.
      penY += static_cast<int>(lineHeight);
      penX = lineOffsetX(p + 1);
      continue;
    }
    const int code = static_cast<int>(*p);
    const VCGlyph* found = glyph(code);
    if (!found) continue;
    const int kerning = previous != 0 ? found->kerningAfter(previous) : 0;
    found->emitQuad(&vertices_[4 * static_cast<std::size_t>(quadCount_)],
                    static_cast<float>(penX + found->xoffset + kerning),
                    static_cast<float>(penY + found->yoffset));
    ++quadCount_;
    previous = code;
    penX += static_cast<int>(found->xadvance);
  }
  for (int i = 0; i < 4 * quadCount_; ++i) vertices_[i].color = color;
  transform.position = {x, y, 0.0f};
  if (!gRenderer || quadCount_ == 0) return;
  setWorldTransform(&transform);
  gRenderer->addToBatch(vertices_.data(), texture, state, 4 * quadCount_, indices_.data(), 6 * quadCount_);
}
