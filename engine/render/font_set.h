// The game's named bitmap fonts, read from a fonts file, and the text style that names one of
// them with a colour and an alignment in the game's descriptions.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/render/font.h"

class VCFontSet {
 public:
  // Glyph room of every font of the set.
  static constexpr int kGlyphCapacity = 600;

  // Reads the "fonts" element of the named XML resource; false when the resource or the
  // element is missing. An entry whose description cannot be loaded ends the program.
  bool load(const std::string& resourceName);
  void readFonts(const pugi::xml_node& fontsElement);
  // Gives back every font's texture reference, then collects unused resources. The fonts keep
  // the default texture until they are loaded again.
  void releaseTextures();
  void destroy();
  // The font of that name, or null.
  VCFont* find(const std::string& name) const;

  std::map<std::string, std::unique_ptr<VCFont>> fonts;
};

struct VS_TEXT_STYLE {
  // Reads "fntName" (required), "fntColor" and "fntHotSpot"; true when the set has the font.
  bool load(const pugi::xml_node& element, const VCFontSet* fontSet);

  VCFont* font = nullptr;  // into the font set
  std::string fontName;
  std::uint32_t color = 0xFFFFFFFF;
  int hotSpot = HS_MID;
};
