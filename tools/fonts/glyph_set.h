// The glyphs of one outline font rendered at one pixel size, with the metrics and kerning pairs a
// bitmap-font description needs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One rendered glyph: an 8-bit coverage bitmap plus its placement relative to the pen.
struct RenderedGlyph {
  std::uint32_t code = 0;  // Unicode code point
  int width = 0;
  int height = 0;
  int xoffset = 0;                     // from the pen to the bitmap's left edge
  int yoffset = 0;                     // from the top of the line box to the bitmap's top edge
  int xadvance = 0;                    // whole pixels, so that every glyph starts on a pixel edge
  std::vector<std::uint8_t> coverage;  // width * height, row by row
  int atlasX = 0;                      // where the packer placed the bitmap
  int atlasY = 0;
};

struct KerningPair {
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  int amount = 0;  // pixels added to the pen before the second glyph
};

// The code points every shipped font covers: printable ASCII, the printable Latin-1 supplement,
// the Cyrillic alphabets and the few typographic marks that translated texts use.
std::vector<std::uint32_t> defaultCharacterSet();

class GlyphSet {
 public:
  // Renders every code point of `characters` the font has at `pixelSize` pixels per em. False, with
  // a message in `error`, when the font cannot be read.
  bool render(const std::string& fontPath, int pixelSize, const std::vector<std::uint32_t>& characters,
              std::string& error);

  int pixelSize() const { return pixelSize_; }
  int lineHeight() const { return lineHeight_; }
  int base() const { return base_; }  // from the top of the line box to the baseline
  bool bold() const { return bold_; }
  std::vector<RenderedGlyph>& glyphs() { return glyphs_; }
  const std::vector<RenderedGlyph>& glyphs() const { return glyphs_; }
  const std::vector<KerningPair>& kernings() const { return kernings_; }
  const std::vector<std::uint32_t>& missing() const { return missing_; }  // asked for, not in the font

 private:
  bool computeKernings(const std::string& fontPath, std::string& error);

  int pixelSize_ = 0;
  int lineHeight_ = 0;
  int base_ = 0;
  bool bold_ = false;
  std::vector<RenderedGlyph> glyphs_;
  std::vector<KerningPair> kernings_;
  std::vector<std::uint32_t> missing_;
};
