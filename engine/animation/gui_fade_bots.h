// Scripted fades of a widget: in (shown, alpha 0 to 1) and out (alpha 1 to 0, then hidden).
#pragma once
#include <memory>

#include "engine/animation/scripted_bot.h"
#include "engine/gui/gui_object.h"
#include "engine/resources/property_map.h"

// Hides the widget at construction; at its start shows it and fades its alpha (and its
// descendants') in over the time. Done once the fade has ended.
class VCBot_GuiShow : public VCBot {
 public:
  VCBot_GuiShow(VEL::VC_GUI_OBJECT* target, float time, float delay);
  // From a bot description: "delay", "time".
  static std::unique_ptr<VCBot_GuiShow> create(const VCPropertyMap& description, VEL::VC_GUI_OBJECT* target);

 protected:
  void onStart() override;
  int tick(float dt) override;
  // Visible with alpha 1 at once.
  void finish() override;

 private:
  float mTime;
  VEL::VC_GUI_OBJECT* mTarget;  // not owned
};

// At its start fades the widget's alpha (and its descendants') out over the time, or at once with a
// time of 0; hides the widget once the fade has ended. Nothing changes before the start.
class VCBot_GuiHide : public VCBot {
 public:
  VCBot_GuiHide(VEL::VC_GUI_OBJECT* target, float time, float delay);
  // From a bot description: "delay", "time".
  static std::unique_ptr<VCBot_GuiHide> create(const VCPropertyMap& description, VEL::VC_GUI_OBJECT* target);

 protected:
  void onStart() override;
  int tick(float dt) override;
  // Alpha 0 and hidden at once.
  void finish() override;

 private:
  float mTime;
  VEL::VC_GUI_OBJECT* mTarget;  // not owned
};
