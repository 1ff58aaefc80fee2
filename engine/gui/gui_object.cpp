#include "engine/gui/gui_object.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/input.h"

bool hitTestArea(const VS_HIT_AREA& area, float x, float y) {
  if (!area.transform) return false;
  const VS_TRANSFORM3& t = *area.transform;
  float px = t.position.x, py = t.position.y;
  float sx = t.scale.x, sy = t.scale.y;
  float r = t.rotation.z;
  if (t.parent) {
    const VS_TRANSFORM3 w = t.parent->world();
    sx *= w.scale.x;
    sy *= w.scale.y;
    float wx = w.position.x + w.scale.x * t.position.x;
    float wy = w.position.y + w.scale.y * t.position.y;
    if (w.rotation.z != 0.0f) {
      const float dx = wx - w.position.x, dy = wy - w.position.y;
      const float c = std::cos(w.rotation.z), s = std::sin(w.rotation.z);
      wx = dx * c + w.position.x - dy * s;
      wy = dy * c + w.position.y + dx * s;
    }
    px = wx;
    py = wy;
    r += w.rotation.z;
  }

  if (area.shape == VS_HIT_AREA::CIRCLE) {
    const float radius = area.width;
    if (x < px - radius || x > px + radius || y < py - radius || y > py + radius) return false;
    const float dx = x - px, dy = y - py;
    return std::sqrt(dx * dx + dy * dy) < radius;
  }
  if (area.shape == VS_HIT_AREA::RECTANGLE) {
    // The scale only widens the quick reject; the test itself uses the unscaled size.
    const float margin = std::max(area.width * sx, area.height * sy) / 2.0f;
    if (!(px - margin < x && x < px + margin && py - margin < y && y < py + margin)) return false;
    float lx = x, ly = y;
    if (r != 0.0f) {
      const float dx = x - px, dy = y - py;
      const float c = std::cos(-r), s = std::sin(-r);
      lx = px + dx * c - dy * s;
      ly = py + dx * s + dy * c;
    }
    return std::fabs(lx - px) < area.width / 2.0f && std::fabs(ly - py) < area.height / 2.0f;
  }
  return false;
}

namespace VEL {

VC_GUI_OBJECT::VC_GUI_OBJECT(int id) : transform(new VS_TRANSFORM3) { event.id = id; }

VC_GUI_OBJECT::~VC_GUI_OBJECT() {
  // The children go first: they follow this widget's transform.
  children.clear();
  delete transform;
}

void VC_GUI_OBJECT::setPosition(float x, float y, float z) { transform->position = {x, y, z}; }

void VC_GUI_OBJECT::setEnabled(bool value) {
  enabled = value;
  for (auto& child : children) child->setEnabled(value);
}

void VC_GUI_OBJECT::adoptChild(std::unique_ptr<VC_GUI_OBJECT> child) {
  child->parent = this;
  child->transform->parent = transform;
  children.push_back(std::move(child));
}

void VC_GUI_OBJECT::notify(const std::unique_ptr<VS_CALLBACK>& callback) {
  if (callback) invokeCallback(callback, this);
}

VS_GUI_EVENT* VC_GUI_OBJECT::dispatch(Dispatch self, Dispatch own) {
  if (!enabled) return nullptr;
  for (auto& child : children) {
    VS_GUI_EVENT* result = ((*child).*self)();
    if (!result) continue;
    if (result->code == GUI_EVENT_PRESSED || result->code == GUI_EVENT_CLICKED) {
      focus = true;
      for (auto& other : children)
        if (other.get() != child.get()) other->setFocus(false);
    }
    return result;
  }
  return (this->*own)();
}

VS_GUI_EVENT* VC_GUI_OBJECT::dispatchTick() {
  return dispatch(&VC_GUI_OBJECT::dispatchTick, &VC_GUI_OBJECT::tick);
}

VS_GUI_EVENT* VC_GUI_OBJECT::dispatchPointerPressed() {
  return dispatch(&VC_GUI_OBJECT::dispatchPointerPressed, &VC_GUI_OBJECT::onPointerPressed);
}

VS_GUI_EVENT* VC_GUI_OBJECT::dispatchPointerReleased() {
  return dispatch(&VC_GUI_OBJECT::dispatchPointerReleased, &VC_GUI_OBJECT::onPointerReleased);
}

VS_GUI_EVENT* VC_GUI_OBJECT::dispatchPointerMoved() {
  if (gPointerPosition) {
    pointerX = static_cast<float>(gPointerPosition->x);
    pointerY = static_cast<float>(gPointerPosition->y);
  }
  return dispatch(&VC_GUI_OBJECT::dispatchPointerMoved, &VC_GUI_OBJECT::onPointerMoved);
}

void VC_GUI_OBJECT::drawTree() {
  if (!visible) return;
  draw();
  for (auto& child : children) child->drawTree();
}

void VC_GUI_OBJECT::setVisible(bool value) {
  visible = value;
  for (auto& child : children) child->setVisible(value);
}

void VC_GUI_OBJECT::setAlpha(float value) {
  alpha = value;
  for (auto& child : children) child->setAlpha(value);
  onAlphaChanged(value);
}

void VC_GUI_OBJECT::setFocus(bool value) {
  focus = value;
  for (auto& child : children) child->setFocus(value);
}

VC_GUI_OBJECT* VC_GUI_OBJECT::findById(int id) {
  for (auto& child : children) {
    if (child->event.id == id) return child.get();
    if (VC_GUI_OBJECT* found = child->findById(id)) return found;
  }
  return nullptr;
}

void VC_GUI_OBJECT::loadResourcesTree() {
  loadResources();
  for (auto& child : children) child->loadResourcesTree();
}

void VC_GUI_OBJECT::releaseResourcesTree() {
  releaseResources();
  for (auto& child : children) child->releaseResourcesTree();
}

}  // namespace VEL
