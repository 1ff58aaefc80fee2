// Scripted fades of a widget: in (shown, alpha 0 to 1) and out (alpha 1 to 0, then hidden).
#pragma once
#include <memory>

#include "engine/animation/scripted_bot.h"
#include "engine/gui/gui_object.h"
#include "engine/resources/property_map.h"

// What both fades share: the widget (not owned), the time, and the alpha interpolation they run in
// their own list; setAlpha carries each value to the widget's descendants.
class VCBot_GuiFade : public VCBot {
 protected:
  VCBot_GuiFade(VEL::VC_GUI_OBJECT* target, float time, float delay);
  // From a bot description: "delay", "time".
  template <class Fade>
  static std::unique_ptr<Fade> createFrom(const VCPropertyMap& description, VEL::VC_GUI_OBJECT* target);
  // Starts in the update that adds it.
  void addFade(float from, float to);

  float mTime;
  VEL::VC_GUI_OBJECT* mTarget;
};

// Hides the widget at construction; at its start shows it and fades it in over the time. Done once
// the fade has ended; a finish shows it with alpha 1 at once.
class VCBot_GuiShow : public VCBot_GuiFade {
 public:
  VCBot_GuiShow(VEL::VC_GUI_OBJECT* target, float time, float delay);
  static std::unique_ptr<VCBot_GuiShow> create(const VCPropertyMap& description, VEL::VC_GUI_OBJECT* target);

 protected:
  void onStart() override;
  int tick(float dt) override;
  void finish() override;
};

// At its start fades the widget out over the time, or at once with a time of 0; hides it once the
// fade has ended. Nothing changes before the start; a finish hides it with alpha 0 at once.
class VCBot_GuiHide : public VCBot_GuiFade {
 public:
  VCBot_GuiHide(VEL::VC_GUI_OBJECT* target, float time, float delay);
  static std::unique_ptr<VCBot_GuiHide> create(const VCPropertyMap& description, VEL::VC_GUI_OBJECT* target);

 protected:
  void onStart() override;
  int tick(float dt) override;
  void finish() override;
};
