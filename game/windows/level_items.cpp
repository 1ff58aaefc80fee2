/*
 * Brings the level tiles in line with their properties. The open flags of the whole grid are
 * gathered first to find the marked tile, then the tiles are updated one by one. Stars are
 * switched by moving texture coordinates, not by swapping images.
 */
#include "game/windows/level_items.h"

#include "engine/gui/gui_image.h"
#include "engine/gui/gui_label.h"
#include "engine/gui/pages.h"
#include "engine/render/mesh.h"
#include "game/windows/item_properties.h"
#include "game/windows/newest_open.h"

namespace {

void updateLevelItem(VCPagesItem& level, bool marked) {
  const bool open = itemFlag(level, "is_open");
  showItemWidget(level, "gui_open", open);
  showItemWidget(level, "gui_close", !open);
  showItemWidget(level, "gui_active", marked);
  showItemWidget(level, "gui_number", open);
  if (auto* number = dynamic_cast<VEL::VC_GUI_WLABEL*>(itemWidget(level, "gui_number")))
    number->setText(itemText(level, "number"));
  // The key gives the first star's id and the other two follow it: with "gui_star" 20 and "stars"
  // 2, widgets 20 and 21 are earned and 22 is empty.
  const int firstStar = itemInt(level, "gui_star", -1);
  if (firstStar < 0 || !level.guiTree) return;
  const int stars = itemInt(level, "stars");
  for (int k = 0; k < 3; ++k) showStarHalf(level.guiTree->root->findById(firstStar + k), k < stars);
}

}  // namespace

void showStarHalf(VEL::VC_GUI_OBJECT* widget, bool earned) {
  auto* image = dynamic_cast<VEL::VC_GUI_IMAGE*>(widget);
  if (!image || !image->animation || !image->animation->vertices) return;
  // Earned spans 0.5 to 1.0 across the texture, empty 0.0 to 0.5.
  const float x = earned ? 0.5f : 0.0f;
  setQuadUVs(image->animation->vertices, x, 0.0f, x + 0.5f, 1.0f);
}

void updateLevelItems(VCPages& grid) {
  std::vector<bool> open;
  for (auto& item : grid.items) open.push_back(itemFlag(*item, "is_open"));
  const int marked = newestOpenIndex(open);
  for (std::size_t i = 0; i < grid.items.size(); ++i)
    updateLevelItem(*grid.items[i], static_cast<int>(i) == marked);
}
