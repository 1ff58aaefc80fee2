// Glyph rendering through FreeType; kerning read through HarfBuzz, because the fonts we ship keep
// their pair adjustments in the OpenType positioning table, which FreeType's own kerning call ignores.
#include "tools/fonts/glyph_set.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cmath>
#include <memory>

namespace {

void addRange(std::vector<std::uint32_t>& set, std::uint32_t first, std::uint32_t last) {
  for (std::uint32_t code = first; code <= last; ++code) set.push_back(code);
}

struct LibraryCloser {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryHandle = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryCloser>;
using FaceHandle = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

// Where the second glyph of a shaped pair starts relative to the first, in font units, and whether
// shaping left the pair as two glyphs.
bool pairOffset(hb_font_t* font, hb_buffer_t* buffer, std::uint32_t first, std::uint32_t second,
                const std::vector<hb_feature_t>& features, hb_position_t& offset) {
  hb_buffer_clear_contents(buffer);
  const std::uint32_t text[2] = {first, second};
  hb_buffer_add_utf32(buffer, text, 2, 0, 2);
  hb_buffer_guess_segment_properties(buffer);
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_shape(font, buffer, features.data(), static_cast<unsigned>(features.size()));
  unsigned count = 0;
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  if (count != 2) return false;
  offset = positions[0].x_advance + positions[1].x_offset - positions[0].x_offset;
  return true;
}

bool isLetterScript(hb_script_t script) {
  return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN;
}

hb_feature_t feature(const char* text) {
  hb_feature_t result{};
  hb_feature_from_string(text, -1, &result);
  return result;
}

}  // namespace

std::vector<std::uint32_t> defaultCharacterSet() {
  std::vector<std::uint32_t> set;
  addRange(set, 0x20, 0x7E);      // printable ASCII
  addRange(set, 0xA0, 0xFF);      // Latin-1 supplement
  addRange(set, 0x400, 0x45F);    // Cyrillic: Russian, Ukrainian, Belarusian, Serbian, Macedonian...
  addRange(set, 0x490, 0x491);    // Ukrainian Ge with upturn
  addRange(set, 0x2013, 0x2014);  // en and em dash
  addRange(set, 0x2018, 0x201E);  // curly quotes
  set.push_back(0x2026);          // ellipsis
  set.push_back(0x2116);          // numero sign
  return set;
}

bool GlyphSet::render(const std::string& fontPath, int pixelSize,
                      const std::vector<std::uint32_t>& characters, std::string& error) {
  glyphs_.clear();
  kernings_.clear();
  missing_.clear();
  pixelSize_ = pixelSize;

  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) {
    error = "FreeType cannot start";
    return false;
  }
  LibraryHandle library(rawLibrary);
  FT_Face rawFace = nullptr;
  if (FT_New_Face(library.get(), fontPath.c_str(), 0, &rawFace) != 0) {
    error = "cannot read the font " + fontPath;
    return false;
  }
  FaceHandle face(rawFace);
  if (!FT_IS_SCALABLE(face.get()) ||
      FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    error = "cannot scale the font " + fontPath;
    return false;
  }

  bold_ = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;

  // The line box is the font's own ascent plus descent, rounded outwards: descenders stay inside it;
  // accents on capitals rise a few pixels above it, as they do in the outline font's line spacing.
  const double unitsToPixels = static_cast<double>(pixelSize) / face->units_per_EM;
  base_ = static_cast<int>(std::ceil(face->ascender * unitsToPixels - 1e-6));
  const int descent = static_cast<int>(std::ceil(-face->descender * unitsToPixels - 1e-6));
  lineHeight_ = std::max(base_ + descent, static_cast<int>(std::lround(face->height * unitsToPixels)));

  for (std::uint32_t code : characters) {
    if (FT_Get_Char_Index(face.get(), code) == 0) {
      missing_.push_back(code);
      continue;
    }
    // Light hinting snaps horizontal edges (baseline, x-height) to the pixel grid and leaves the
    // shapes' widths alone: crisp at 1:1 without distorting the face.
    if (FT_Load_Char(face.get(), code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
      missing_.push_back(code);
      continue;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows != 0) {
      error = "unexpected bitmap format";
      return false;
    }
    RenderedGlyph glyph;
    glyph.code = code;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.xoffset = slot->bitmap_left;
    glyph.yoffset = base_ - slot->bitmap_top;
    glyph.xadvance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    for (int row = 0; row < glyph.height; ++row) {
      const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
      std::copy(source, source + glyph.width,
                glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width);
    }
    if (bitmap.num_grays != 256 && bitmap.num_grays > 1) {
      for (std::uint8_t& value : glyph.coverage)
        value = static_cast<std::uint8_t>(value * 255 / (bitmap.num_grays - 1));
    }
    glyphs_.push_back(std::move(glyph));
  }
  return computeKernings(fontPath, error);
}

bool GlyphSet::computeKernings(const std::string& fontPath, std::string& error) {
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(fontPath.c_str());
  if (blob == nullptr) {
    error = "cannot read the font " + fontPath;
    return false;
  }
  hb_face_t* face = hb_face_create(blob, 0);
  hb_blob_destroy(blob);
  hb_font_t* font = hb_font_create(face);
  const int unitsPerEm = static_cast<int>(hb_face_get_upem(face));
  hb_face_destroy(face);
  // Unscaled: positions come back in font units and are rounded once, at the end.
  hb_font_set_scale(font, unitsPerEm, unitsPerEm);
  hb_buffer_t* buffer = hb_buffer_create();

  // Ligatures and contextual forms would merge or swap the pair; only kerning is wanted.
  const std::vector<hb_feature_t> withKerning = {feature("liga=0"), feature("clig=0"), feature("calt=0"),
                                                 feature("kern=1")};
  const std::vector<hb_feature_t> withoutKerning = {feature("liga=0"), feature("clig=0"), feature("calt=0"),
                                                    feature("kern=0")};
  const double unitsToPixels = static_cast<double>(pixelSize_) / unitsPerEm;
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  for (const RenderedGlyph& first : glyphs_) {
    const hb_script_t firstScript = hb_unicode_script(unicode, first.code);
    for (const RenderedGlyph& second : glyphs_) {
      // A Latin letter never meets a Cyrillic one inside a word; such pairs would only bloat the file.
      const hb_script_t secondScript = hb_unicode_script(unicode, second.code);
      if (firstScript != secondScript && isLetterScript(firstScript) && isLetterScript(secondScript))
        continue;
      hb_position_t kerned = 0;
      hb_position_t plain = 0;
      if (!pairOffset(font, buffer, first.code, second.code, withKerning, kerned)) continue;
      if (!pairOffset(font, buffer, first.code, second.code, withoutKerning, plain)) continue;
      const int amount = static_cast<int>(std::lround((kerned - plain) * unitsToPixels));
      if (amount != 0) kernings_.push_back({first.code, second.code, amount});
    }
  }
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  return true;
}
