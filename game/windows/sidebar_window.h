// The side menu of the menu screens: it switches between the packs, the levels' pack list, the
// tutorial packs and the trophies, opens the options, the shop and the offer wall, and its back
// button leads from the levels to their pack list and from the pack list to the title screen.
#pragma once
#include <memory>

#include "engine/windows/window.h"

class gcWindow_Sidebar : public VCWindow {
 public:
  enum {
    ID_PACKS = 2,
    ID_TROPHIES = 3,
    ID_OPTIONS = 4,
    ID_BACK = 5,
    ID_SHOP = 6,
    ID_TUTORIAL = 8,
    ID_OFFERWALL = 9,
  };

  // On a mobile platform the back button waits for the level selection.
  void onShowStarted() override;
  void onCommand(int widgetId) override;

 private:
  // "Levels" shows and hides the back button on a mobile platform. Looked up when first needed,
  // so the order of the window list does not matter.
  void linkLevels();
  static void onLevelsShowStarted(void* sidebar);
  static void onLevelsHideStarted(void* sidebar);
  void showBackButton(bool shown);
  // The sections' windows that are open hide.
  void hideSections(bool instant);
  // Hides the sections and shows the page window through the step, only when that window
  // exists: a missing one leaves the screen as it is.
  void switchSection(const char* pageWindow, void (*show)(gcWindow_Sidebar& sidebar));
  void back();

  bool mLevelsLinked = false;
};
