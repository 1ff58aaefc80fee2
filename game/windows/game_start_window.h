// The notice over a level as it begins: the level's number and one tip chosen at random; the
// level stays paused while it shows and resumes, with its tutorial, once it has gone.
#pragma once
#include <cstddef>
#include <string>

#include "engine/resources/property_map.h"
#include "engine/windows/window.h"

// The tip's index among count tips, drawn from the shared generator as it stands: -1 for none,
// 0 for one without a draw, else one draw modulo count - 1 (so the last tip is never chosen).
int chooseTipIndex(std::size_t count);

class gcWindow_GameStart : public VCWindow {
 public:
  enum : int { ID_CLOSE = 1, ID_TITLE = 2, ID_TIP = 3 };

  // Starts the tutorial of that name at its first step; installed by the tutorial sequencer, which
  // shows nothing for a name without a tutorial. Null starts none.
  using TutorialStarter = void (*)(const std::string& tutorialName);
  static TutorialStarter tutorialStarter;

  // The tips: entries keyed "0", "1", ... whose values are localisation keys.
  void onSettings(const pugi::xml_node& settings) override;
  // Pauses the level, then fills the title and the tip.
  void onShowBegin() override;
  // Resumes the level and starts its tutorial.
  void onHideFinished() override;
  void onCommand(int widgetId) override;

  std::wstring titleFormat;  // the title label's text as loaded, taken at the first show
  bool titleFormatTaken = false;
  VCPropertyMap tips;

 private:
  void showTitle();
  void showTip();
};
