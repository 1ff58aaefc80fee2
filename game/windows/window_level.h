// The level screen: the levels of the current pack as pages of tiles with their stars, numbers and
// the marker of the newest open level. A click on an open level starts it behind the fade; without
// hearts the player is offered the shop instead.
#pragma once
#include <memory>
#include <string>

#include "engine/gui/pages.h"
#include "engine/resources/property_map.h"
#include "engine/windows/window.h"

class gcGame;

class gcWindow_Level : public VCWindow, public VIPagesDelegate {
 public:
  ~gcWindow_Level() override;

  // The settings map ("gui_pagination": the page-number widget's id).
  void onSettings(const pugi::xml_node& settings) override;
  // Takes the current pack's grid, shows it one page at a time and brings its tiles up to date.
  void onShowBegin() override;
  void onShowFinished() override;
  void onHideBegin() override;
  // The grid leaves the script bots; it stays the pack's.
  void onHideFinished() override;
  // Nothing before the first show: there is no grid yet.
  void refresh() override;
  void onCommand(int widgetId) override {}
  std::unique_ptr<VCPagesItem> createItem(const pugi::xml_node& node, int index) override { return nullptr; }
  void onItemClicked(VCPagesItem* item) override;

  VCPropertyMap settings;
  std::string selectedLevelName;  // the "name" of the level clicked last
  VCPages* grid = nullptr;        // the current pack's; not owned

 private:
  // The fade covers the screen: the level screen and the menu bars go, then the level starts.
  void hideLevelScreen();
  // Once the first bar has hidden (at once when no bar was open).
  static void onLevelScreenHidden(void* window);
  void startSelectedLevel();
  // Every loaded window lets its resources go (a window still moving, when its hide ends).
  void releaseWindowResources();
  static void onHeartsAnswer(void* window, bool yes);
  void detachGrid();
  static gcGame* game();
};

std::unique_ptr<VCWindow> createLevelWindow();
