// The push button drawn from a five-frame strip (normal, hover, pressed, unused, disabled), and
// the alpha rule every widget applies to its quads.
#pragma once
#include <memory>
#include <string>

#include "engine/gui/gui_object.h"
#include "engine/render/quad.h"

// 255 at or above 1, 0 at or below 0, else the rounded byte.
int alphaToByte(float alpha);
// Every vertex of the mesh keeps its colour and takes the alpha byte.
void setMeshAlpha(VEL::VC_MESH* mesh, float alpha);
// The named texture into a quad that holds the renderer's default one.
void restoreQuadTexture(VCQuad* quad, const std::string& name);
// A held real texture is given back and the quad returns to the default texture.
void releaseQuadTexture(VCQuad* quad);
// True when the left mouse button went down (counter 1) or up (counter 255) in this frame.
bool leftButtonPressed();
bool leftButtonReleased();
// Any of the three mouse buttons went down in this frame.
bool anyButtonPressed();

namespace VEL {

class VC_GUI_BUTTON5 : public VC_GUI_OBJECT {
 public:
  enum State { NORMAL = 0, HOVER = 1, PRESSED = 2, DISABLED = 4 };

  VC_GUI_BUTTON5(int id, const std::string& textureName);

  VS_GUI_EVENT* tick() override;
  void draw() override;
  VS_GUI_EVENT* onPointerReleased() override;
  VS_GUI_EVENT* onPointerPressed() override;
  VS_GUI_EVENT* onPointerMoved() override;
  void setEnabled(bool enabled) override;
  void loadResources() override;
  void releaseResources() override;
  void onAlphaChanged(float alpha) override;

  void setState(int value);
  void resetState() { setState(NORMAL); }
  bool isPointerInside() const;
  void updateHover();

  int state = NORMAL;
  std::unique_ptr<VCQuad> sprite;
  std::string textureName;
  float hoverRecheckTime = 0.0f;
};

}  // namespace VEL
