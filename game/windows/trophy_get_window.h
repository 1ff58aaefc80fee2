// The notice of an awarded trophy: its title, description, picture and reward over the screen,
// one award per showing, in the order the trophies were awarded; a level beneath it waits.
#pragma once
#include <deque>
#include <string>

#include "engine/platform/maths.h"
#include "engine/render/font_set.h"
#include "engine/windows/window.h"
#include "game/shell/trophy_notice.h"

namespace VEL {
class G_TROPHY;
class VC_GUI_IMAGE;
class VC_GUI_WLABEL;
}  // namespace VEL

class gcWindow_TrophyGet : public VCWindow, public gcTrophyNotice {
 public:
  enum { ID_CLOSE = 1, ID_IMAGE = 2, ID_REWARD = 3 };
  static const char* const kName;  // "Trophy_Get"

  // Waits for the next showing; each showing takes the trophy awarded first.
  void addTrophy(VEL::G_TROPHY* trophy) override;

  // The title and description styles and shifts of "fontTitle" and "fontDescription".
  void onSettings(const pugi::xml_node& settings) override;
  void onGuiLoaded(const pugi::xml_node& gui) override;
  // Takes the next trophy and pauses the level; with none waiting nothing changes.
  void onShowBegin() override;
  // Over a level, the level goes on.
  void onHideFinished() override;
  void onDrawAfter() override;
  // The close button hides the notice; other ids do nothing.
  void onCommand(int widgetId) override;

  std::deque<VEL::G_TROPHY*> queue;  // not owned: the trophy list's
  std::wstring title;
  std::wstring description;
  std::wstring rewardFormat;  // label 3's text as loaded, taken on first use
  bool rewardFormatTaken = false;
  VS_TEXT_STYLE titleStyle;
  VS_TEXT_STYLE descriptionStyle;
  VS_VECTOR2 titleShift;
  VS_VECTOR2 descriptionShift;
  VEL::VC_GUI_IMAGE* image = nullptr;         // in the GUI tree
  VEL::VC_GUI_WLABEL* rewardLabel = nullptr;  // in the GUI tree

 private:
  void showTrophy(const VEL::G_TROPHY& trophy);
};
