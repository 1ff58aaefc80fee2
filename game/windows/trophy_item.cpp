/*
 * Fills one trophy entry and keeps its picture in step with the trophy's state. The entry stores
 * no trophy pointer: it looks the trophy up by name in the application's list whenever it loads or
 * refreshes. Loading sets texts and both pictures, while a refresh or an award only switches which
 * picture is visible.
 */
#include "game/windows/trophy_item.h"

#include <string>

#include "engine/gamedata/trophy_list.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_label.h"
#include "engine/platform/text_conversion.h"
#include "engine/platform/trace.h"
#include "engine/resources/string_table.h"
#include "game/gameplay/game_events.h"
#include "game/shell/app_context.h"
#include "game/shell/settings.h"
#include "game/windows/window_steps.h"

namespace {

VEL::VC_GUI_WLABEL* labelOf(VCGuiTree* tree, int id) {
  // Null stands for a missing tree, a missing widget or a widget of another type.
  return tree ? dynamic_cast<VEL::VC_GUI_WLABEL*>(tree->root->findById(id)) : nullptr;
}

VEL::VC_GUI_IMAGE* imageOf(VCGuiTree* tree, int id) {
  return tree ? dynamic_cast<VEL::VC_GUI_IMAGE*>(tree->root->findById(id)) : nullptr;
}

}  // namespace

gcPagesItem_Trophy::gcPagesItem_Trophy(const pugi::xml_node& element, int index, const VCStringTable* table)
    : VCPagesItem(element, index, table), mStrings(table) {
  // Without an application context the entry does not listen, and its state changes only on
  // loading or refreshing.
  if (gcAppContext* context = appContext())
    listen<&gcPagesItem_Trophy::onTrophyAwarded>(context->dispatcher, gcGameEvent::TROPHY_AWARDED, this);
}

std::string gcPagesItem_Trophy::trophyName() const {
  const VCProperty* name = properties.find("trophy");
  return name ? name->text : std::string();
}

VEL::G_TROPHY* gcPagesItem_Trophy::trophy() const {
  gcAppContext* context = appContext();
  return context ? context->trophies.find(trophyName()) : nullptr;
}

void gcPagesItem_Trophy::loadResources() {
  VCPagesItem::loadResources();
  VEL::G_TROPHY* shown = trophy();
  if (!shown) {
    traceWarning("trophy list: no trophy \"%s\" in the trophies file", trophyName().c_str());
    // The entry stays in the list with its labels untouched and the closed picture showing.
    showAchieved(false);
    return;
  }
  const auto localized = [this](const std::string& key) {
    // Without a string table the key itself becomes the text.
    return mStrings ? mStrings->getWideByString(key) : utf8ToWide(key);
  };
  setLabelText(labelOf(guiTree.get(), ID_NAME), localized(shown->name));
  setLabelText(labelOf(guiTree.get(), ID_DESC), localized(shown->desc));
  setLabelText(labelOf(guiTree.get(), ID_BONUS), std::to_string(shown->bonus));
  // A picture already loaded is given back and taken again under the trophy's name.
  if (VEL::VC_GUI_IMAGE* open = imageOf(guiTree.get(), ID_IMAGE_OPEN))
    open->setTextureName(shown->image_open.fileName);
  if (VEL::VC_GUI_IMAGE* closed = imageOf(guiTree.get(), ID_IMAGE_CLOSE))
    closed->setTextureName(shown->image_close.fileName);
  showAchieved(shown->achieved);
}

void gcPagesItem_Trophy::onRefresh() {
  const VEL::G_TROPHY* shown = trophy();
  // A trophy that cannot be found counts as not achieved.
  showAchieved(shown && shown->achieved);
}

void gcPagesItem_Trophy::onTrophyAwarded(VEL::G_TROPHY* awarded) {
  // The event is not addressed to one entry, so each compares the name with its own. Two entries
  // naming the same trophy would both switch.
  if (awarded && awarded->name == trophyName()) showAchieved(awarded->achieved);
}

// Both pictures are set on every call, so exactly one is meant to show whatever was visible
// before.
void gcPagesItem_Trophy::showAchieved(bool achieved) {
  setGuiVisible(ID_IMAGE_OPEN, achieved);
  setGuiVisible(ID_IMAGE_CLOSE, !achieved);
}
