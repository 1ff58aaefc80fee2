#include "game/windows/level_items.h"

#include "engine/gui/gui_image.h"
#include "engine/gui/gui_label.h"
#include "engine/gui/pages.h"
#include "engine/render/mesh.h"
#include "game/windows/newest_open.h"

namespace {

int intValue(VCPagesItem& level, const char* key, int missing) {
  const VCProperty* value = level.findProperty(key);
  return value ? value->i : missing;
}

VEL::VC_GUI_OBJECT* findWidget(VCPagesItem& level, int id) {
  return id >= 0 && level.guiTree ? level.guiTree->root->findById(id) : nullptr;
}

void setVisible(VCPagesItem& level, const char* key, bool visible) {
  const int id = intValue(level, key, -1);
  if (id >= 0) level.setGuiVisible(id, visible);
}

void updateLevelItem(VCPagesItem& level, bool marked) {
  const bool open = intValue(level, "is_open", 0) != 0;
  const int stars = intValue(level, "stars", 0);
  setVisible(level, "gui_open", open);
  setVisible(level, "gui_close", !open);
  setVisible(level, "gui_active", marked);
  setVisible(level, "gui_number", open);
  if (auto* number =
          dynamic_cast<VEL::VC_GUI_WLABEL*>(findWidget(level, intValue(level, "gui_number", -1)))) {
    const VCProperty* text = level.findProperty("number");
    number->setText(text ? text->text : std::string());
  }
  const int firstStar = intValue(level, "gui_star", -1);
  if (firstStar < 0) return;
  for (int k = 0; k < 3; ++k) showStarHalf(findWidget(level, firstStar + k), k < stars);
}

}  // namespace

void showStarHalf(VEL::VC_GUI_OBJECT* widget, bool earned) {
  auto* image = dynamic_cast<VEL::VC_GUI_IMAGE*>(widget);
  if (!image || !image->animation || !image->animation->vertices) return;
  const float x = earned ? 0.5f : 0.0f;
  setQuadUVs(image->animation->vertices, x, 0.0f, x + 0.5f, 1.0f);
}

void updateLevelItems(VCPages& grid) {
  std::vector<bool> open;
  for (VCPagesItem* item : grid.items) open.push_back(intValue(*item, "is_open", 0) != 0);
  const int marked = newestOpenIndex(open);
  for (std::size_t i = 0; i < grid.items.size(); ++i)
    updateLevelItem(*grid.items[i], static_cast<int>(i) == marked);
}
