// Level file output (see level_writer.h).
#include "tools/levels/level_writer.h"

#include <pugixml.hpp>

namespace {

std::string pair(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }

void addSprite(pugi::xml_node settings, const char* name, const std::string& texture, const char* hotSpot,
               int width, int height) {
  pugi::xml_node sprite = settings.append_child(name);
  sprite.append_child("FILE").text().set(texture.c_str());
  sprite.append_child("HOT_SPOT").text().set(hotSpot);
  sprite.append_child("SIZE").text().set(pair(width, height).c_str());
}

}  // namespace

bool writeLevelFile(const std::string& path, const gcLevelLayout& layout, const std::vector<bool>& filled,
                    std::string& error) {
  if (filled.size() != static_cast<std::size_t>(layout.columns) * layout.rows) {
    error = "picture of " + std::to_string(filled.size()) + " cells for a grid of " +
            pair(layout.columns, layout.rows);
    return false;
  }
  pugi::xml_document document;
  pugi::xml_node level = document.append_child("level");

  pugi::xml_node settings = level.append_child("settings");
  settings.append_attribute("elSize").set_value(pair(layout.elSize, layout.elSize).c_str());
  settings.append_attribute("grid").set_value(pair(layout.columns, layout.rows).c_str());
  settings.append_attribute("block").set_value(
      pair(gcLevelLayout::kBlockSide, gcLevelLayout::kBlockSide).c_str());
  settings.append_attribute("shiftBlock")
      .set_value(pair(gcLevelLayout::kShiftBlock, gcLevelLayout::kShiftBlock).c_str());
  settings.append_attribute("position").set_value(pair(layout.positionX, layout.positionY).c_str());
  settings.append_attribute("bonuses").set_value(layout.bonuses);
  int blockSide = layout.blockSpriteSide();
  addSprite(settings, "block", gcLevelLayout::cellTexture("block", layout.elSize), "HS_UL", blockSide,
            blockSide);
  // The selection frames hang on the cell's centre.
  addSprite(settings, "selection_yes", gcLevelLayout::cellTexture("selection_yes", layout.elSize), "HS_MID",
            layout.elSize, layout.elSize);
  addSprite(settings, "selection_no", gcLevelLayout::cellTexture("selection_no", layout.elSize), "HS_MID",
            layout.elSize, layout.elSize);

  pugi::xml_node cells = level.append_child("gElements");
  for (bool cell : filled) {
    cells.append_child("gElement").append_attribute("type").set_value(cell ? kCellFilled : kCellCrossed);
  }

  if (!document.save_file(path.c_str(), "\t", pugi::format_default, pugi::encoding_utf8)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}
