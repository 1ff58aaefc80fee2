// The window after a won level: time, hints, errors, money and the level's best time and number,
// one to three stars that pop in one after another, and the ways on: next level, restart, levels.
#pragma once
#include <string>
#include <vector>

#include "engine/resources/property_map.h"
#include "engine/windows/window.h"

struct gcLevelResult;
namespace VEL {
class VC_GUI_OBJECT;
}

// When each star starts to pop in, for stars stars and one star's time.
std::vector<float> starDelays(int stars, float starTime);

class gcWindow_GameFinish : public VCWindow {
 public:
  enum : int {
    ID_NEXT = 1,
    ID_RESTART = 2,
    ID_LEVELS = 3,
    ID_TIME = 4,
    ID_HINTS = 5,
    ID_ERRORS = 6,
    ID_MONEY_EARNED = 7,
    ID_BEST_TIME = 8,
    ID_LEVEL_NUMBER = 9,
    ID_MONEY = 10,
  };

  // Keeps the result (not owned: it must outlive the window's showing) and fills the labels.
  void setResult(const gcLevelResult& result);

  // The settings map, then the three stars by their ids (all three, or none).
  void onSettings(const pugi::xml_node& settings) override;
  // Pauses the level, stops the stars of an earlier show and refreshes the money labels.
  void onShowBegin() override;
  // The stars pop in.
  void onShowFinished() override;
  void onCommand(int widgetId) override;

  std::wstring levelNumberFormat;  // label 9's text as loaded, taken at the first result
  bool levelNumberFormatTaken = false;
  const gcLevelResult* result = nullptr;
  VCPropertyMap settings;
  std::vector<VEL::VC_GUI_OBJECT*> stars;  // not owned: widgets of the GUI tree

 private:
  float setting(const char* key) const;
  VEL::VC_GUI_OBJECT* settingWidget(const char* key);
  void showMoney();
  void showStarImage(int starCount);
  void popStars();
  void nextLevel();
  void backToPacks();
  static void onRestartAnswer(void* window, bool yes);
};

// The finish window of that name takes the result, when the window list has one of that type.
void passFinishResult(const std::string& windowName, const gcLevelResult& result);
