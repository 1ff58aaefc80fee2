// The money bar over the menu screens: the star total of the ordinary packs and the current
// player's money, which follows every change at once.
#pragma once
#include <string>

#include "engine/animation/event_dispatcher.h"
#include "engine/windows/window.h"

class VCProperty;
namespace VEL {
class VC_GUI_WLABEL;
}

class gcWindow_BarMoney : public VCWindow, public VEL::gListener {
 public:
  enum WidgetId { ID_STARS = 1, ID_MONEY = 2 };

  // Hears every change of the current player's statistics through the context's dispatcher.
  gcWindow_BarMoney();

  void onGuiLoaded(const pugi::xml_node& gui) override;
  // The star total is read here only; the money also on every change.
  void onShowBegin() override;
  void onCommand(int widgetId) override {}

  VEL::VC_GUI_WLABEL* moneyLabel = nullptr;  // in the window's tree
  VEL::VC_GUI_WLABEL* starsLabel = nullptr;  // in the window's tree

 private:
  void onPropertyChanged(std::string name, const VCProperty* value);
};
