// The base of every widget: id and event record, owned children, notification callbacks, the
// visible, enabled and focus flags, an own transform and the recursive input dispatch.
#pragma once
#include <list>
#include <memory>
#include <vector>

#include "engine/platform/callback.h"
#include "engine/platform/maths.h"

struct VS_GUI_EVENT {
  int id = 0;
  int code = 0;
};

// Event codes produced by widgets.
enum VE_GUI_EVENT_CODE {
  GUI_EVENT_NONE = 0,
  GUI_EVENT_HOVER_ENTER = 3,
  GUI_EVENT_HOVER_LEAVE = 4,
  GUI_EVENT_PRESSED = 7,
  GUI_EVENT_CLICKED = 8,
  GUI_EVENT_DRAGGED = 9,
  GUI_EVENT_VALUE_CHANGED = 10,
};

// Widget type codes (the type field). The label translation selects labels by their code.
enum VE_GUI_TYPE {
  GUI_TYPE_OBJECT = 0,  // tree roots, page numbers, simple sliders
  GUI_TYPE_BUTTON = 1,
  GUI_TYPE_CHECKBOX = 2,
  GUI_TYPE_LINEBOX = 4,
  GUI_TYPE_PROGRESS_BAR = 5,
  GUI_TYPE_PANEL = 7,
  GUI_TYPE_IMAGE = 9,
  GUI_TYPE_SLIDER = 11,
  GUI_TYPE_LABEL = 13,
  GUI_TYPE_LISTBOX = 14,
  GUI_TYPE_PANEL9 = 15,
  GUI_TYPE_CHECKBOX_IOS = 16,
};

// A rectangle or circle that follows a transform; owned by the widget that creates it.
struct VS_HIT_AREA {
  enum Shape { NONE = 0, CIRCLE = 1, RECTANGLE = 2 };
  int shape = NONE;
  float width = 0.0f;  // the radius for a circle
  float height = 0.0f;
  const VS_TRANSFORM3* transform = nullptr;  // not owned
};

// The point test of an area; false for an area without a shape.
bool hitTestArea(const VS_HIT_AREA& area, float x, float y);

namespace VEL {

class VC_GUI_OBJECT {
 public:
  explicit VC_GUI_OBJECT(int id = 0);
  virtual ~VC_GUI_OBJECT();
  VC_GUI_OBJECT(const VC_GUI_OBJECT&) = delete;
  VC_GUI_OBJECT& operator=(const VC_GUI_OBJECT&) = delete;

  virtual VS_GUI_EVENT* tick() { return nullptr; }
  virtual void draw() {}
  virtual VS_GUI_EVENT* onPointerReleased() { return nullptr; }
  virtual VS_GUI_EVENT* onPointerPressed() { return nullptr; }
  virtual VS_GUI_EVENT* onPointerMoved() { return nullptr; }
  virtual float getWidth() { return 0.0f; }
  virtual float getHeight() { return 0.0f; }
  // The texture this widget draws with, so that a tree can group widgets by it; null for most.
  virtual const void* getBatchKey() { return nullptr; }
  virtual void setPosition(float x, float y, float z);
  virtual void setSize(int width, int height) {}
  // Stores the flag and passes it to every child.
  virtual void setEnabled(bool enabled);
  virtual void loadResources() {}
  virtual void releaseResources() {}
  virtual void onAlphaChanged(float alpha) {}

  // Attaches a child (owned from now on) and parents its transform to this one's.
  void addChild(VC_GUI_OBJECT* child);

  VS_GUI_EVENT* dispatchTick();
  VS_GUI_EVENT* dispatchPointerPressed();
  VS_GUI_EVENT* dispatchPointerReleased();
  VS_GUI_EVENT* dispatchPointerMoved();

  void drawTree();
  void setVisible(bool visible);
  void setAlpha(float alpha);
  void setFocus(bool focus);
  // Depth-first among the descendants (never the object itself); null when absent.
  VC_GUI_OBJECT* findById(int id);
  void loadResourcesTree();
  void releaseResourcesTree();

  VS_GUI_EVENT event;
  VC_GUI_OBJECT* parent = nullptr;
  std::list<VC_GUI_OBJECT*> children;   // owned
  VS_CALLBACK* onHoverEnter = nullptr;  // the four callbacks are owned
  VS_CALLBACK* onHoverLeave = nullptr;
  VS_CALLBACK* onPressed = nullptr;
  VS_CALLBACK* onClicked = nullptr;
  int type = GUI_TYPE_OBJECT;  // a VE_GUI_TYPE
  bool visible = true;
  bool enabled = true;
  bool focus = false;
  VS_TRANSFORM3* transform;  // owned
  float pointerX = 0.0f;
  float pointerY = 0.0f;
  float alpha = 1.0f;

 protected:
  // Calls one of the four callbacks with this widget as its argument.
  void notify(VS_CALLBACK* callback);

 private:
  using Dispatch = VS_GUI_EVENT* (VC_GUI_OBJECT::*)();
  VS_GUI_EVENT* dispatch(Dispatch self, Dispatch own);
};

}  // namespace VEL
