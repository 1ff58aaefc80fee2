// What the board's texts (clue numbers, the selection count) need of a bitmap font: its colour and
// alignment, set around each print, and the print of one integer. The game's font set supplies
// the fonts by name.
#pragma once
#include <cstdint>
#include <string>

namespace pugi {
class xml_node;
}

class gcTextFont {
 public:
  virtual ~gcTextFont() = default;
  virtual std::uint32_t color() const = 0;
  virtual void setColor(std::uint32_t argb) = 0;
  // A hot spot (0 top-left ... 4 centre ... 8 bottom-right) applied to the text block.
  virtual int alignment() const = 0;
  virtual void setAlignment(int hotSpot) = 0;
  // Prints the value with the format "%i" at (x, y).
  virtual void printInt(float x, float y, int value) = 0;
};

class gcFontLookup {
 public:
  virtual ~gcFontLookup() = default;
  // The font of that name, or null.
  virtual gcTextFont* findFont(const std::string& name) = 0;
};

// A font named in a description, with the colour and hot spot to print in ("fntName",
// "fntColor", "fntHotSpot").
struct gcTextStyle {
  gcTextFont* font = nullptr;  // null: nothing is printed
  std::string fontName;
  std::uint32_t color = 0xFFFFFFFF;
  int hotSpot = 4;

  // False without an element or a "fntName"; the font stays null when the lookup has no such font.
  bool load(const pugi::xml_node& element, gcFontLookup* fonts);
};
