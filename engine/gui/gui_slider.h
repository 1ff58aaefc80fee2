// Value sliders: a slider along a segment with minus and plus buttons and a thumb (drawn from a
// thirteen-frame strip), and a horizontal 0-to-1 slider whose runner is dragged along a track.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/gui/gui_object.h"
#include "engine/render/quad.h"

namespace VEL {

class VC_BASESLIDER : public VC_GUI_OBJECT {
 public:
  enum Part { MINUS, PLUS, THUMB, PART_COUNT };
  enum PartState { IDLE = 0, HOVERED = 1, PRESSED = 2 };

  // Segment ends in screen (parent) coordinates; buttonSize is the size of one button frame.
  VC_BASESLIDER(int id, float radius, float buttonDistance, float minimum, float maximum, float step,
                float value, float startX, float startY, float endX, float endY, float buttonSize);
  ~VC_BASESLIDER() override;

  // Clamps the value, places the thumb and runs the value-changed action.
  virtual void setValue(float v);
  // Ends in slider coordinates: the buttons go there and the step vector follows.
  void setSegment(float ax, float ay, float bx, float by);

  VS_GUI_EVENT* onPointerReleased() override;
  VS_GUI_EVENT* onPointerPressed() override;
  VS_GUI_EVENT* onPointerMoved() override;

  // The pointer close to the segment's line between its ends.
  bool isPointerNear() const;
  float unitLength() const { return unitLength_; }

  float innerDistance;  // D
  float minimum, maximum, step, value;
  float startX, startY, endX, endY;  // the inset ends in slider coordinates
  float buttonSize;                  // S
  std::array<int, PART_COUNT> states{};
  bool dragging = false;
  VS_VECTOR2 stepVector;
  VS_VECTOR2 startOffset;
  VS_VECTOR2 direction;
  std::array<std::unique_ptr<VS_HIT_AREA>, PART_COUNT> hitAreas;
  std::array<std::unique_ptr<VS_TRANSFORM3>, PART_COUNT> parts;
  std::unique_ptr<VS_CALLBACK> valueChanged;
  float buttonDistance;

 protected:
  // Insets the constructor's ends by half a button, centres the slider between them and sets
  // the segment.
  void setUpSegment();
  void dragThumb();
  float radius_;

 private:
  float givenStartX_, givenStartY_, givenEndX_, givenEndY_;
  float unitLength_ = 0.0f;
};

class VC_GUI_SLIDER13 : public VC_BASESLIDER {
 public:
  // Quads of the strip, in the order they are kept.
  enum Quad { Q_MINUS, Q_PLUS, Q_THUMB, Q_START_CAP, Q_END_CAP, Q_TRACK, Q_FILL, QUAD_COUNT };

  VC_GUI_SLIDER13(int id, const std::string& textureName, float radius, float buttonDistance, float minimum,
                  float maximum, float step, float value, float startX, float startY, float endX, float endY);
  ~VC_GUI_SLIDER13() override;

  void setValue(float v) override;
  VS_GUI_EVENT* onPointerReleased() override;
  VS_GUI_EVENT* onPointerPressed() override;
  VS_GUI_EVENT* onPointerMoved() override;
  void draw() override;
  void loadResources() override;
  void releaseResources() override;
  void onAlphaChanged(float alpha) override;

  std::string textureName;
  VS_TEXTURE* texture = nullptr;
  std::array<std::unique_ptr<VCQuad>, QUAD_COUNT> quads;
  std::array<VS_TRANSFORM3, 4> ownTransforms;  // start cap, end cap, track, fill
  float frameWidth = 0.0f;
  float frameHeight = 0.0f;
  float fillLength = 0.0f;
  float trackLength = 0.0f;
  bool built = false;

 private:
  void build();
  // The fill reaches the thumb and the part frames follow their states.
  void refresh();
  // Size, repeated texture coordinates of one frame.
  void repeatFrame(VCQuad& quad, float length, int frame);
};

class VC_GUI_SIMPLE_SLIDER : public VC_GUI_OBJECT {
 public:
  VC_GUI_SIMPLE_SLIDER(int id, const std::string& trackTextureName, const std::string& runnerTextureName);

  void setValue(float v);
  void setFromPointerX(int x);

  VS_GUI_EVENT* onPointerReleased() override;
  VS_GUI_EVENT* onPointerPressed() override;
  VS_GUI_EVENT* onPointerMoved() override;
  void draw() override;
  void loadResources() override;
  void releaseResources() override;
  void onAlphaChanged(float alpha) override;

  std::string trackTextureName;
  std::string runnerTextureName;
  float runnerWidth = 0.0f;
  float runnerHeight = 0.0f;
  float trackLength = 0.0f;  // L
  float trackHeight = 0.0f;
  std::unique_ptr<VCQuad> track;
  std::unique_ptr<VCQuad> runner;
  VS_TRANSFORM3 trackTransform;
  VS_TRANSFORM3 runnerTransform;
  std::unique_ptr<VS_HIT_AREA> hitArea;
  float travel = 0.0f;
  float value = 0.0f;
  bool dragging = false;

 private:
  float trackWorldX() const;
};

}  // namespace VEL
