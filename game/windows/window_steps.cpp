/*
 * Reads the game, pack and level anew from the application context on each call, so nothing found
 * here is kept between calls. Lookups that find nothing give null, zero or a default text, and the
 * label setters accept that null, so a caller can chain them unchecked. Both ask functions go
 * through findConfirm first, then set the window's yesNoHook, then open it.
 */
#include "game/windows/window_steps.h"

#include "engine/gamedata/level.h"
#include "engine/gamedata/pack.h"
#include "engine/gui/gui_label.h"
#include "engine/platform/text_conversion.h"
#include "engine/platform/trace.h"
#include "engine/render/format_check.h"
#include "engine/windows/confirm_window.h"
#include "engine/windows/window_manager.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"

namespace {

// The type value a widget must carry before findLabelBelow casts it, since static_cast itself
// checks nothing.
constexpr int kTextLabelType = 13;
constexpr std::size_t kFormatBuffer = 512;

VCWindowManager* windowManager() {
  gcAppContext* context = appContext();
  return context ? &context->windowManager : nullptr;
}

}  // namespace

gcGame* currentGame() {
  gcAppContext* context = appContext();
  return context ? context->game.get() : nullptr;
}

VCPack* currentPack() {
  gcAppContext* context = appContext();
  return context ? context->packManager.currentPack : nullptr;
}

VCLevel* currentLevel() {
  VCPack* pack = currentPack();
  // A pack can point at the shared empty level instead of null; both count as no selection.
  if (!pack || !pack->selectedLevel || pack->selectedLevel == &emptyLevel()) return nullptr;
  return pack->selectedLevel;
}

bool inTutorialPack() {
  VCPack* pack = currentPack();
  return pack && pack->kind == VCPack::KIND_TUTORIAL;
}

unsigned levelNumber(const VCLevel* level) {
  const VCProperty* number = level ? level->properties.find("number") : nullptr;
  return number ? number->u : 0;
}

std::string levelName(const VCLevel* level) {
  const VCProperty* name = level ? level->properties.find("name") : nullptr;
  return name ? name->text : std::string();
}

void closeSelf(VCWindow& window) {
  if (!window.manager) return;
  // The hide goes to whichever open window the manager returns for this name; if none is open,
  // nothing happens.
  if (VCWindow* open = window.manager->findOpenWindow(window.name)) open->hide(false);
}

VCWindow_Confirm* findConfirm(const std::string& name) {
  VCWindowManager* manager = windowManager();
  // A window of that name but of another class also ends as null here, through the dynamic_cast.
  auto* confirm = manager ? dynamic_cast<VCWindow_Confirm*>(manager->getWindow(name)) : nullptr;
  if (!confirm) traceWarning("no confirm window \"%s\"; the step is skipped", name.c_str());
  return confirm;
}

VCWindow_Confirm* askYesNo(const std::string& name, void* userData, void (*function)(void*, bool)) {
  VCWindow_Confirm* confirm = findConfirm(name);
  if (!confirm) return nullptr;
  confirm->yesNoHook = {userData, function};
  // A confirm window was found, so the manager exists and needs no second null check.
  windowManager()->openConfirm(name, nullptr, nullptr);
  return confirm;
}

VCWindow_Confirm* askAnswer(const std::string& name, void* userData, void (*function)(void*, int)) {
  VCWindow_Confirm* confirm = findConfirm(name);
  if (!confirm) return nullptr;
  // Otherwise the function and userData of an earlier askYesNo would stay on this window.
  confirm->yesNoHook = {};
  windowManager()->openConfirm(name, userData, function);
  return confirm;
}

VEL::VC_GUI_WLABEL* findLabel(VCWindow& window, int id) {
  return findLabelBelow(window.guiTree->root.get(), id);
}

VEL::VC_GUI_WLABEL* findLabelBelow(VEL::VC_GUI_OBJECT* root, int id) {
  VEL::VC_GUI_OBJECT* widget = root ? root->findById(id) : nullptr;
  return widget && widget->type == kTextLabelType ? static_cast<VEL::VC_GUI_WLABEL*>(widget) : nullptr;
}

void setLabelText(VEL::VC_GUI_WLABEL* label, const std::wstring& text) {
  // Both overloads hand setText UTF-8, so wide text is converted first.
  if (label) label->setText(wideToUtf8(text));
}

void setLabelText(VEL::VC_GUI_WLABEL* label, const std::string& utf8) {
  if (label) label->setText(utf8);
}

std::string moneyText(const gcPlayer* player) {
  const VCProperty* money = player ? player->statistics.find("money") : nullptr;
  return money ? money->text : std::string("0");
}

std::wstring formatNumber(const std::wstring& format, int number) {
  wchar_t buffer[kFormatBuffer] = {};
  // With the format "Level %d" and the number 7 the result is "Level 7".
  formatChecked(buffer, kFormatBuffer, format.c_str(), "d", number);
  return buffer;
}
