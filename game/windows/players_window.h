// The profile list: lists the profiles, makes a new one through the name dialog, deletes the
// selected one after a question, and makes the selected one current.
#pragma once
#include <string>

#include "engine/windows/window.h"

namespace VEL {
class VC_GUI_BUTTON5;
class VC_GUI_LISTBOX;
}  // namespace VEL

class gcWindow_Players : public VCWindow {
 public:
  enum : int { ID_LIST = 4, ID_NEW = 5, ID_DELETE = 6, ID_TAKE = 8 };
  // The name dialog opened here takes at most this many characters.
  static constexpr int kNameLength = 15;
  static const char* const kName;
  static const char* const kDeleteQuestionName;

  void onGuiLoaded(const pugi::xml_node& gui) override;
  // The list filled, the current profile selected, both buttons' states set.
  void onShowStarted() override;
  // Back to the title screen.
  void onHideFinished() override;
  void onCommand(int widgetId) override;

  // Every profile's name, in the manager's order, as far as the list's maximum of rows allows.
  void fillList();
  // The current profile's name, or the first one without a current profile.
  void selectCurrentProfile();
  // Delete disabled without a selection; new disabled once the list is full.
  void updateButtons();

  VEL::VC_GUI_LISTBOX* list = nullptr;
  VEL::VC_GUI_BUTTON5* newButton = nullptr;
  VEL::VC_GUI_BUTTON5* deleteButton = nullptr;
  // The name the delete question shows: the one a yes removes.
  std::wstring pendingDeletion;

 private:
  static void onNameEntered(void* self, int ok, const std::wstring& name);
  static void onDeleteAnswered(void* self, bool yes);
};
