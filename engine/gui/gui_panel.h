// Background widgets that report hover, press, drag and release: one textured rectangle, and a
// nine-slice panel whose edges and centre repeat their textures over any size.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/gui/gui_object.h"
#include "engine/render/quad.h"

namespace VEL {

// The pointer handling both panels share.
class VC_GUI_DRAGGABLE : public VC_GUI_OBJECT {
 public:
  using VC_GUI_OBJECT::VC_GUI_OBJECT;
  ~VC_GUI_DRAGGABLE() override;

  VS_GUI_EVENT* onPointerReleased() override;
  VS_GUI_EVENT* onPointerPressed() override;
  VS_GUI_EVENT* onPointerMoved() override;

  int movable = 1;
  std::unique_ptr<VS_CALLBACK> dragAction;
  float width = 0.0f;
  float height = 0.0f;
  int grabX = 0;
  int grabY = 0;
  std::unique_ptr<VS_HIT_AREA> hitArea;  // null until the first load
  bool hovered = false;
  bool dragging = false;
};

class VC_GUI_PANEL : public VC_GUI_DRAGGABLE {
 public:
  VC_GUI_PANEL(int id, const std::string& textureName);

  void draw() override;
  void setSize(int width, int height) override;
  void loadResources() override;
  void releaseResources() override;
  void onAlphaChanged(float alpha) override;

  std::string textureName;
  std::unique_ptr<VCQuad> sprite;
  bool spriteBuilt = false;
};

class VC_GUI_PANEL9 : public VC_GUI_DRAGGABLE {
 public:
  // Row by row: upper-left, top, upper-right, left, centre, right, lower-left, bottom, lower-right.
  enum Slice { UL, TOP, UR, LEFT, CENTRE, RIGHT, DL, BOTTOM, DR, SLICE_COUNT };

  VC_GUI_PANEL9(int id, const std::array<std::string, SLICE_COUNT>& textureNames);

  void draw() override;
  void setSize(int width, int height) override;
  void loadResources() override;
  void releaseResources() override;
  void onAlphaChanged(float alpha) override;
  void layout();

  float minWidth = 0.0f;
  float minHeight = 0.0f;
  std::array<std::unique_ptr<VCQuad>, SLICE_COUNT> slices;
  std::array<VS_TRANSFORM3, SLICE_COUNT> sliceTransforms;
  std::array<std::string, SLICE_COUNT> textureNames;
  bool slicesBuilt = false;
};

}  // namespace VEL
