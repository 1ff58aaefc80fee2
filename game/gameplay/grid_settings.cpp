#include "game/gameplay/grid_settings.h"

#include <climits>
#include <cmath>
#include <pugixml.hpp>

#include "engine/platform/data_limits.h"
#include "engine/platform/text_conversion.h"

namespace {

// Ceiling division; a block size of 0 keeps the previous count.
void countBlocks(int cells, int perBlock, int& count) {
  if (perBlock == 0) return;
  count = cells / perBlock + (cells % perBlock != 0 ? 1 : 0);
}

// Pixel extent of whole blocks along one axis; 64-bit so that an absurd level file cannot overflow.
int extent(int blocks, int perBlock, int cell, int shift) {
  const long long value =
      static_cast<long long>(blocks) * perBlock * cell - (static_cast<long long>(blocks) + 1) * shift;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

float floatSetting(const VCPropertyMap& settings, const char* key) {
  const VCProperty* value = settings.find(key);
  return value ? value->f : 0.0f;
}

}  // namespace

bool gcGridSettings::load(const pugi::xml_node& settings) {
  if (!settings) return false;
  static const char* const kPairs[] = {"elSize", "grid", "block", "shiftBlock"};
  gcIntPair* const pairs[] = {&elSize, &grid, &block, &shiftBlock};
  for (int i = 0; i < 4; ++i) {
    const pugi::xml_attribute attribute = settings.attribute(kPairs[i]);
    if (!attribute) return false;
    parseIntPair(attribute.value(), pairs[i]->x, pairs[i]->y);
  }
  const pugi::xml_attribute positionAttribute = settings.attribute("position");
  if (!positionAttribute) return false;
  parseVector2(positionAttribute.value(), position);
  const pugi::xml_attribute bonusesAttribute = settings.attribute("bonuses");
  if (!bonusesAttribute) return false;
  parseUnsigned(bonuses, bonusesAttribute.value());

  VEL::G_SPRITE* const sprites[] = {&blockSprite, &selectionYes, &selectionNo};
  static const char* const kSprites[] = {"block", "selection_yes", "selection_no"};
  for (int i = 0; i < 3; ++i)
    if (!sprites[i]->load(settings.child(kSprites[i]))) return false;

  // Everything downstream divides by these or sizes its lists from them.
  if (elSize.x <= 0 || elSize.y <= 0 || grid.x <= 0 || grid.y <= 0 || block.x <= 0 || block.y <= 0)
    return false;
  if (!fitsAScreen()) return false;
  computeGeometry();
  return true;
}

bool gcGridSettings::fitsAScreen() const {
  // Checked before any layout runs: a board within these bounds keeps every cell and clue position
  // an int, whatever else the file says.
  const int limit = VE_DATA_LIMITS::kBoardPixels;
  const auto within = [limit](long long value) { return value >= -limit && value <= limit; };
  if (!within(elSize.x) || !within(elSize.y) || !within(shiftBlock.x) || !within(shiftBlock.y)) return false;
  if (!within(grid.x) || !within(grid.y)) return false;
  if (!(std::fabs(position.x) <= limit) || !(std::fabs(position.y) <= limit)) return false;
  int across = 0;
  int down = 0;
  countBlocks(grid.x, block.x, across);
  countBlocks(grid.y, block.y, down);
  const int width = extent(across, block.x, elSize.x, shiftBlock.x);
  const int height = extent(down, block.y, elSize.y, shiftBlock.y);
  return width > 0 && height > 0 && width <= limit && height <= limit;
}

void gcGridSettings::computeGeometry() {
  countBlocks(grid.x, block.x, blocksAcross);
  countBlocks(grid.y, block.y, blocksDown);
  size.x = extent(blocksAcross, block.x, elSize.x, shiftBlock.x);
  size.y = extent(blocksDown, block.y, elSize.y, shiftBlock.y);
  corner.x = position.x - static_cast<float>(size.x) * 0.5f;
  corner.y = position.y - static_cast<float>(size.y) * 0.5f;
  origin.x = corner.x - static_cast<float>(shiftBlock.x);
  origin.y = corner.y - static_cast<float>(shiftBlock.y);
}

float gcGridSettings::openDelay() const { return floatSetting(effectSettings, "open_delay"); }

float gcGridSettings::endLevelTime() const { return floatSetting(effectSettings, "end_level_time"); }

const VEL::G_ANIMATION* gcGridSettings::findAnimation(const std::string& name) const {
  const auto found = animations.find(name);
  return found == animations.end() ? nullptr : &found->second;
}
