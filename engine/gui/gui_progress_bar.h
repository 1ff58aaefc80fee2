// The progress bar: a bar and a fill from the two halves of one texture, the fill growing from
// the bar's left edge.
#pragma once
#include "engine/gui/gui_object.h"
#include "engine/render/sprite.h"

namespace pugi {
class xml_node;
}

namespace VEL {

class VC_BASEPROGRESS : public VC_GUI_OBJECT {
 public:
  using VC_GUI_OBJECT::VC_GUI_OBJECT;
  ~VC_BASEPROGRESS() override;
  virtual void updateGeometry() = 0;
  // The value, clamped to the range, and the fill fraction it gives; the geometry follows.
  void setValue(float value);

  bool changeArmed = false;
  float minimum = 0.0f;
  float maximum = 100.0f;
  float value = 0.0f;
  float fillFraction = 0.0f;
  std::unique_ptr<VS_CALLBACK> changeCallback;
  bool changePending = false;
  float width = -1.0f;  // -1: not yet known
  float height = -1.0f;
};

class VC_GUI_PROGRESS_BAR : public VC_BASEPROGRESS {
 public:
  VC_GUI_PROGRESS_BAR();
  // "ID" (false without it) and the node read by both sprites.
  bool loadXml(const pugi::xml_node& node);

  void updateGeometry() override;
  void draw() override;
  void loadResources() override;
  void releaseResources() override;
  void onAlphaChanged(float alpha) override;

  G_SPRITE bar;  // both drawn on the widget's transform
  G_SPRITE fill;
};

}  // namespace VEL
