/*
 * Brings the pack tiles in line with their packs' properties. The open flags of all packs are read
 * first to place the marker, then each tile gets its looks and texts. The score and price texts
 * are built by functions of their own, which need no tile.
 */
#include "game/windows/pack_items.h"

#include "engine/gamedata/pack.h"
#include "engine/gui/gui_label.h"
#include "engine/platform/text_conversion.h"
#include "engine/render/format_check.h"
#include "engine/resources/string_table.h"
#include "game/windows/item_properties.h"
#include "game/windows/newest_open.h"

namespace {

// Texts from data go on the labels as they stand.
void setLabelText(VCPack& pack, const char* key, const std::string& text) {
  if (auto* label = dynamic_cast<VEL::VC_GUI_WLABEL*>(itemWidget(pack, key))) label->setText(text);
}

void updatePackItem(VCPack& pack, bool marked, const VCStringTable* strings) {
  const bool open = itemFlag(pack, "is_open");
  // Open and locked are separate flags: a pack can be closed without being locked, and then shows
  // its condition but no price.
  const bool locked = itemFlag(pack, "is_lock");
  showItemWidget(pack, "gui_open", open);
  showItemWidget(pack, "gui_close", !open);
  showItemWidget(pack, "gui_active", marked);
  showItemWidget(pack, "gui_lock", locked);
  showItemWidget(pack, "gui_price", locked);
  if (open)
    setLabelText(pack, "gui_score", packScoreText(pack));
  else
    setLabelText(pack, "gui_required", itemText(pack, "condition_to_pass"));
  if (locked)
    setLabelText(pack, "gui_price", wideToUtf8(packPriceText(strings, itemUnsigned(pack, "price"))));
}

}  // namespace

std::string packScoreText(const VCPack& pack) {
  // Three stars can be earned per level, so 20 stars in a pack of 12 levels give "20/36".
  return std::to_string(pack.starSum()) + "/" + std::to_string(3 * pack.levels().size());
}

std::wstring packPriceText(const VCStringTable* strings, unsigned price) {
  // Without a string table the bare number is shown.
  const std::wstring format = strings ? strings->getWide("packs_price") : L"%s";
  const std::wstring digits = utf8ToWide(std::to_string(price));
  // Zero-filled, so the result is an empty text if nothing gets written. There is room for 127
  // characters and the terminator.
  wchar_t buffer[128] = {};
  formatChecked(buffer, 128, format.c_str(), "s", digits.c_str());
  return buffer;
}

void updatePackItems(const std::vector<VCPack*>& packs, const VCStringTable* strings) {
  std::vector<bool> open;
  for (VCPack* pack : packs) open.push_back(itemFlag(*pack, "is_open"));
  const int marked = newestOpenIndex(open);
  for (std::size_t i = 0; i < packs.size(); ++i)
    updatePackItem(*packs[i], static_cast<int>(i) == marked, strings);
}
