// The title screen's buttons: Play, Options and Exit. Without a profile, Play and Options first
// ask for a name.
#pragma once
#include "engine/windows/window.h"

class gcWindow_Title : public VCWindow {
 public:
  enum : int { ID_PLAY = 1, ID_OPTIONS = 2, ID_EXIT = 3 };
  static const char* const kName;
  static const char* const kExitQuestionName;

  // Opens the greeting above the buttons.
  void onShowBegin() override;
  // Takes the greeting away at once.
  void onHideBegin() override;
  void onCommand(int widgetId) override;

  // The fade to the packs: the title goes and the packs come while the fade covers the screen.
  static void fadeToPacks();

 private:
  static void onNameForPlay(void* self, int ok, const std::wstring& name);
  static void onNameForOptions(void* self, int ok, const std::wstring& name);
  static void onExitAnswered(void* self, bool yes);
};
