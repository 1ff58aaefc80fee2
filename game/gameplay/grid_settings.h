// The geometry of a level's grid (cell size, blocks and their gaps, centre) read from the level
// file, and the shared drawables and effect settings from which the cells take their copies.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/platform/maths.h"
#include "engine/render/animation.h"
#include "engine/render/font_set.h"
#include "engine/render/sprite.h"
#include "engine/resources/property_map.h"

namespace pugi {
class xml_node;
}

struct gcIntPair {
  int x = 0;
  int y = 0;
};

class gcGridSettings {
 public:
  // Reads the level file's "settings" element and computes the derived geometry. False for a
  // null element, a missing attribute or child element, a cell size, grid or block size that
  // is not above 0, or a board that could not fit any screen (the values read before the
  // failure stay).
  bool load(const pugi::xml_node& settings);
  // True when the board's extent, cells, gaps and centre lie within the largest screen.
  bool fitsAScreen() const;
  // Blocks, size, corner and origin from the values read.
  void computeGeometry();

  // Seconds between the opens of one move ("open_delay"); 0 when the setting is missing.
  float openDelay() const;
  // Seconds the win's end effect runs ("end_level_time"); 0 when missing.
  float endLevelTime() const;

  gcIntPair elSize;
  gcIntPair shiftBlock;
  gcIntPair grid;   // columns, rows
  gcIntPair block;  // columns and rows per block
  gcIntPair size;
  VS_VECTOR2 position;
  VS_VECTOR2 corner;
  VS_VECTOR2 origin;
  std::uint32_t bonuses = 0;
  int blocksAcross = 0;
  int blocksDown = 0;
  VEL::G_SPRITE blockSprite;  // drawn once per block by the decoration
  VEL::G_SPRITE selectionYes;
  VEL::G_SPRITE selectionNo;
  // The named animations of the effects resource: the cells' "square" and "cross", the hint's,
  // the bonus money's and the board effects'.
  std::map<std::string, VEL::G_ANIMATION> animations;
  // The "settings" element of the effects resource.
  VCPropertyMap effectSettings;
  // The selection count's font, colour and hot spot ("font_selected" of the effects resource).
  VS_TEXT_STYLE countStyle;

  // The named animation, or null.
  const VEL::G_ANIMATION* findAnimation(const std::string& name) const;
};
