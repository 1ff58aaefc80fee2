/*
 * Drives the profile list through two dialogs that answer later: a command opens the dialog, and a
 * static handler gets this window back as an untyped pointer and finishes the job. After a
 * creation or a removal the rows are rebuilt first, then one is selected, then the buttons are
 * set, because the rebuild drops the selection and the delete button's state depends on it. The
 * game state is saved last, when the change is complete. Taking a profile needs no dialog: the
 * window hides and the manager switches to the selected name.
 */
#include "game/windows/players_window.h"

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_linebox.h"
#include "engine/gui/gui_listbox.h"
#include "engine/platform/text_conversion.h"
#include "game/windows/confirm_ex_window.h"
#include "game/windows/profile_dialog.h"
#include "game/windows/screen_step.h"
#include "game/windows/title_top_window.h"
#include "game/windows/title_window.h"

const char* const gcWindow_Players::kName = "Players";
const char* const gcWindow_Players::kDeleteQuestionName = "Players_Confirm_Del";

namespace {

// The list's "MAX_ROW" as a count; -1 (unlimited) compares as the largest.
bool listFull(const VEL::VC_GUI_LISTBOX& list) {
  // With a maximum of 5, four items leave room for one more and five make the list full.
  return list.items.size() >= static_cast<unsigned>(list.maxItems);
}

void setButtonEnabled(VEL::VC_GUI_BUTTON5* button, bool enabled) {
  if (button) button->setState(enabled ? VEL::VC_GUI_BUTTON5::NORMAL : VEL::VC_GUI_BUTTON5::DISABLED);
}

}  // namespace

void gcWindow_Players::onGuiLoaded(const pugi::xml_node&) {
  VEL::VC_GUI_OBJECT* root = guiTree->root.get();
  // A widget that is missing or of another class leaves its pointer null, which is why the other
  // methods test these pointers before use.
  list = dynamic_cast<VEL::VC_GUI_LISTBOX*>(root->findById(ID_LIST));
  newButton = dynamic_cast<VEL::VC_GUI_BUTTON5*>(root->findById(ID_NEW));
  deleteButton = dynamic_cast<VEL::VC_GUI_BUTTON5*>(root->findById(ID_DELETE));
}

void gcWindow_Players::onShowStarted() {
  fillList();
  selectCurrentProfile();
  updateButtons();
}

void gcWindow_Players::onHideFinished() {
  // The hide that ID_TAKE starts ends here too, so taking a profile also leads back to the title.
  if (gcGame* game = currentGame()) game->openWindow(gcWindow_Title::kName, false);
}

void gcWindow_Players::onCommand(int widgetId) {
  switch (widgetId) {
    case ID_NEW:
      if (!list) return;
      if (VCWindow_Editbox* dialog = openProfileDialog(this, &onNameEntered))
        if (dialog->lineBox) dialog->lineBox->maxLength = kNameLength;
      return;
    case ID_DELETE: {
      const wchar_t* selected = list ? list->getSelectedText() : nullptr;
      if (!selected) return;
      auto* question = openStepWindow<gcWindow_ConfirmEx>(kDeleteQuestionName, "delete profile");
      if (!question) return;
      // Copied, because the answer comes after this method has returned, when the list's own text
      // may have changed. It is set only once the question has opened, so a failed opening leaves
      // no name pending.
      pendingDeletion = selected;
      question->yesNoHook = {this, &onDeleteAnswered};
      question->setExtraText(pendingDeletion);
      return;
    }
    case ID_TAKE: {
      const wchar_t* selected = list ? list->getSelectedText() : nullptr;
      // The name is copied before the window hides. Without a selection it stays empty: the window
      // still closes and the current profile is kept.
      const std::wstring name = selected ? selected : L"";
      if (manager)
        if (VCWindow* self = manager->findOpenWindow(this->name)) self->hide(false);
      if (!name.empty())
        if (gcAppContext* context = appContext()) context->playerManager.selectPlayer(name);
      return;
    }
    default:
      return;
  }
}

void gcWindow_Players::fillList() {
  if (!list) return;
  list->items.clear();
  // The index belongs to the old rows. It is reset before the context is tested, so that an early
  // return leaves the list both empty and unselected.
  list->selected = -1;
  gcAppContext* context = appContext();
  if (!context) return;
  // The list itself refuses names beyond its maximum of rows.
  for (const std::wstring& name : context->playerManager.playerNames()) list->addItem(wideToUtf8(name));
}

void gcWindow_Players::selectCurrentProfile() {
  gcAppContext* context = appContext();
  if (!list || !context || context->playerManager.players.empty()) return;
  const VCPlayer* current = context->playerManager.currentPlayer;
  list->selectItemByText(current ? current->name : list->getFirstItemText());
}

void gcWindow_Players::updateButtons() {
  setButtonEnabled(deleteButton, list && list->getSelectedText());
  setButtonEnabled(newButton, list && !listFull(*list));
}

void gcWindow_Players::onNameEntered(void* self, int ok, const std::wstring& name) {
  if (!ok) return;
  auto* window = static_cast<gcWindow_Players*>(self);
  gcGame* game = currentGame();
  // A refused name leaves the list, the buttons and the saved state as they were.
  if (!game || !game->createPlayer(name)) return;
  window->fillList();
  if (window->list) window->list->selectItemByText(name);
  window->updateButtons();
  game->saveGameState();
}

void gcWindow_Players::onDeleteAnswered(void* self, bool yes) {
  auto* window = static_cast<gcWindow_Players*>(self);
  // The pending name is taken and cleared before the answer is looked at, so that a no leaves
  // nothing behind either.
  const std::wstring name = window->pendingDeletion;
  window->pendingDeletion.clear();
  gcAppContext* context = appContext();
  if (!yes || name.empty() || !context) return;
  // Must be worked out before the removal, while the current player can still be compared with the
  // name being deleted.
  const bool wasCurrent =
      context->playerManager.currentPlayer && context->playerManager.currentPlayer->name == name;
  // The trophy restore must not take a later profile at the same address for this one.
  if (gcGame* game = currentGame()) game->forgetPlayer(context->playerManager.findPlayer(name));
  if (!context->playerManager.removePlayer(name)) return;
  window->fillList();
  window->selectCurrentProfile();
  window->updateButtons();
  // The manager tells nobody of a removal; the greeting must not keep the deleted name.
  if (wasCurrent)
    if (VCWindow* top = context->windowManager.getWindow(gcWindow_TitleTop::kName)) top->refresh();
  if (gcGame* game = currentGame()) game->saveGameState();
}
