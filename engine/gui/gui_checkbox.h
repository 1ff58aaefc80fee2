// The two check boxes: the five-frame box with its check mark and the sliding switch, read and
// set through one interface.
#pragma once
#include <memory>
#include <string>

#include "engine/animation/bot_list.h"
#include "engine/gui/gui_object.h"
#include "engine/render/quad.h"

namespace VEL {

class VC_GUI_CHECKBOX_INTERFACE : public VC_GUI_OBJECT {
 public:
  using VC_GUI_OBJECT::VC_GUI_OBJECT;
  virtual bool isChecked() = 0;
  // immediate: no animation, where the box has one.
  virtual void setChecked(bool value, bool immediate) = 0;
};

class VC_GUI_CHECKBOX5 : public VC_GUI_CHECKBOX_INTERFACE {
 public:
  enum State { OFF = 0, OFF_HOVERED = 1, OFF_PRESSED = 2, ON = 3 };

  VC_GUI_CHECKBOX5(int id, const std::string& textureName);

  void draw() override;
  VS_GUI_EVENT* onPointerReleased() override;
  VS_GUI_EVENT* onPointerPressed() override;
  VS_GUI_EVENT* onPointerMoved() override;
  void setSize(int width, int height) override;
  void loadResources() override;
  void releaseResources() override;
  void onAlphaChanged(float alpha) override;
  bool isChecked() override { return state == ON; }
  void setChecked(bool value, bool immediate) override;

  bool hovered = false;
  bool pressed = false;
  std::unique_ptr<VS_HIT_AREA> hitArea;
  std::string textureName;
  int state = OFF;
  std::unique_ptr<VCQuad> sprite;
  bool spriteBuilt = false;

 private:
  void showFrame(int frame);
};

class VC_GUI_CHECKBOX_IOS : public VC_GUI_CHECKBOX_INTERFACE {
 public:
  static constexpr float kMoveTime = 0.3f;

  VC_GUI_CHECKBOX_IOS(int id, const std::string& panelTextureName, const std::string& knobTextureName);
  ~VC_GUI_CHECKBOX_IOS() override;

  VS_GUI_EVENT* tick() override;
  void draw() override;
  VS_GUI_EVENT* onPointerPressed() override;
  void loadResources() override;
  void releaseResources() override;
  void onAlphaChanged(float alpha) override;
  bool isChecked() override { return checked != 0; }
  void setChecked(bool value, bool immediate) override;

  std::unique_ptr<VS_HIT_AREA> hitArea;
  const int* pointerX = nullptr;  // the input state's pointer, null without one
  const int* pointerY = nullptr;
  bool idle = true;
  int checked = 1;
  VS_POINT3 onPosition;
  VS_POINT3 offPosition;
  std::unique_ptr<VCQuad> panelSprite;
  std::unique_ptr<VCQuad> knobSprite;
  VS_TRANSFORM3 knobTransform;
  std::string panelTextureName;
  std::string knobTextureName;
  VCBotList bots;
  bool spritesBuilt = false;

 private:
  void onMoveFinished();
};

}  // namespace VEL
