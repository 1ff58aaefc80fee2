// A widget showing a (possibly animated) sprite described inline in its GUI description.
#pragma once
#include <memory>
#include <string>

#include "engine/gui/gui_object.h"
#include "engine/render/animation.h"

namespace pugi {
class xml_node;
}

namespace VEL {

class VC_GUI_IMAGE : public VC_GUI_OBJECT {
 public:
  // "ID", the animation's own keys and an optional "HOT_SPOT" name.
  explicit VC_GUI_IMAGE(const pugi::xml_node& node);

  void setTextureName(const std::string& name);

  VS_GUI_EVENT* tick() override;
  void draw() override;
  VS_GUI_EVENT* onPointerReleased() override;
  VS_GUI_EVENT* onPointerPressed() override;
  float getWidth() override { return animation->width; }
  float getHeight() override { return animation->height; }
  const void* getBatchKey() override { return animation->texture; }
  void loadResources() override;
  void releaseResources() override;
  void onAlphaChanged(float alpha) override;

  std::unique_ptr<G_ANIMATION> animation;  // drawn on the widget's transform
};

}  // namespace VEL
