#include "game/windows/pack_items.h"

#include "engine/gamedata/pack.h"
#include "engine/gui/gui_label.h"
#include "engine/platform/text_conversion.h"
#include "engine/render/format_check.h"
#include "engine/resources/string_table.h"
#include "game/windows/newest_open.h"

namespace {

bool isSet(VCPack& pack, const char* key) {
  const VCProperty* value = pack.findProperty(key);
  return value && value->i != 0;
}

// The widget id a "gui_*" property names; -1 when the pack has no such property.
int widgetId(VCPack& pack, const char* key) {
  const VCProperty* value = pack.findProperty(key);
  return value ? value->i : -1;
}

void setVisible(VCPack& pack, const char* key, bool visible) {
  const int id = widgetId(pack, key);
  if (id >= 0) pack.setGuiVisible(id, visible);
}

VEL::VC_GUI_WLABEL* findLabel(VCPack& pack, const char* key) {
  const int id = widgetId(pack, key);
  if (id < 0 || !pack.guiTree) return nullptr;
  return dynamic_cast<VEL::VC_GUI_WLABEL*>(pack.guiTree->root->findById(id));
}

// Data text goes on the label as it stands.
void setLabelText(VCPack& pack, const char* key, const std::string& text) {
  if (VEL::VC_GUI_WLABEL* label = findLabel(pack, key)) label->setText(text);
}

void updatePackItem(VCPack& pack, bool marked, const VCStringTable* strings) {
  const bool open = isSet(pack, "is_open");
  const bool locked = isSet(pack, "is_lock");
  setVisible(pack, "gui_open", open);
  setVisible(pack, "gui_close", !open);
  setVisible(pack, "gui_active", marked);
  setVisible(pack, "gui_lock", locked);
  setVisible(pack, "gui_price", locked);
  if (open) {
    setLabelText(pack, "gui_score", packScoreText(pack));
  } else {
    const VCProperty* condition = pack.findProperty("condition_to_pass");
    setLabelText(pack, "gui_required", condition ? condition->text : std::string());
  }
  if (locked) {
    const VCProperty* price = pack.findProperty("price");
    if (VEL::VC_GUI_WLABEL* label = findLabel(pack, "gui_price"))
      label->setText(wideToUtf8(packPriceText(strings, price ? price->u : 0)));
  }
}

}  // namespace

std::string packScoreText(const VCPack& pack) {
  return std::to_string(pack.starSum()) + "/" + std::to_string(3 * pack.levels().size());
}

std::wstring packPriceText(const VCStringTable* strings, unsigned price) {
  const std::wstring format = strings ? strings->getWide("packs_price") : L"%s";
  const std::wstring digits = utf8ToWide(std::to_string(price));
  wchar_t buffer[128] = {};
  formatChecked(buffer, 128, format.c_str(), "s", digits.c_str());
  return buffer;
}

void updatePackItems(const std::vector<VCPack*>& packs, const VCStringTable* strings) {
  std::vector<bool> open;
  for (VCPack* pack : packs) open.push_back(isSet(*pack, "is_open"));
  const int marked = newestOpenIndex(open);
  for (std::size_t i = 0; i < packs.size(); ++i)
    updatePackItem(*packs[i], static_cast<int>(i) == marked, strings);
}
