#include "engine/gui/gui_panel.h"

#include <algorithm>

#include "engine/gui/gui_button.h"
#include "engine/render/texture_reference.h"

namespace VEL {

namespace {

std::unique_ptr<VS_HIT_AREA> rectangleArea(float width, float height, const VS_TRANSFORM3* transform) {
  auto area = std::make_unique<VS_HIT_AREA>();
  area->shape = VS_HIT_AREA::RECTANGLE;
  area->width = width;
  area->height = height;
  area->transform = transform;
  return area;
}

}  // namespace

VC_GUI_DRAGGABLE::~VC_GUI_DRAGGABLE() { delete dragAction; }

VS_GUI_EVENT* VC_GUI_DRAGGABLE::onPointerMoved() {
  event.code = GUI_EVENT_NONE;
  if (!hitArea) return nullptr;
  const bool inside = hitTestArea(*hitArea, pointerX, pointerY);
  if (inside && !hovered) {
    notify(onHoverEnter);
    event.code = GUI_EVENT_HOVER_ENTER;
    hovered = true;
  } else if (!inside && hovered) {
    notify(onHoverLeave);
    event.code = GUI_EVENT_HOVER_LEAVE;
    hovered = false;
  }
  if (dragging && movable) {
    setPosition(pointerX - static_cast<float>(grabX), pointerY - static_cast<float>(grabY), 0.0f);
    if (dragAction && dragAction->function) invokeCallback(dragAction, this);
    event.code = GUI_EVENT_DRAGGED;
  }
  return event.code != GUI_EVENT_NONE ? &event : nullptr;
}

VS_GUI_EVENT* VC_GUI_DRAGGABLE::onPointerPressed() {
  event.code = GUI_EVENT_NONE;
  if (!hitArea || !leftButtonPressed()) return nullptr;
  if (!hovered) {
    focus = false;
    return nullptr;
  }
  dragging = true;
  focus = true;
  grabX = static_cast<int>(pointerX - transform->position.x);
  grabY = static_cast<int>(pointerY - transform->position.y);
  notify(onPressed);
  event.code = GUI_EVENT_PRESSED;
  return &event;
}

VS_GUI_EVENT* VC_GUI_DRAGGABLE::onPointerReleased() {
  event.code = GUI_EVENT_NONE;
  // A release away from the panel leaves the drag running.
  if (!hitArea || !hovered || !focus || !leftButtonReleased()) return nullptr;
  dragging = false;
  notify(onClicked);
  event.code = GUI_EVENT_CLICKED;
  return &event;
}

VC_GUI_PANEL::VC_GUI_PANEL(int id, const std::string& name) : VC_GUI_DRAGGABLE(id), textureName(name) {
  type = GUI_TYPE_PANEL;
}

void VC_GUI_PANEL::loadResources() {
  if (!spriteBuilt) {
    sprite = std::make_unique<VCQuad>(acquireTextureResource(textureName), transform);
    sprite->setHotSpot(0.0f, 0.0f, HS_MID);
    width = sprite->pixelWidth();
    height = sprite->pixelHeight();
    hitArea = rectangleArea(width, height, transform);
    spriteBuilt = true;
  } else {
    restoreQuadTexture(sprite.get(), textureName);
  }
  onAlphaChanged(alpha);
}

void VC_GUI_PANEL::setSize(int w, int h) {
  width = static_cast<float>(w);
  height = static_cast<float>(h);
  if (sprite) {
    setQuadCorners(sprite->vertices, width, height);
    sprite->setHotSpot(0.0f, 0.0f, HS_MID);
  }
  if (hitArea) {
    hitArea->width = width;
    hitArea->height = height;
  }
}

void VC_GUI_PANEL::draw() {
  if (sprite && visible) sprite->draw();
}

void VC_GUI_PANEL::releaseResources() { releaseQuadTexture(sprite.get()); }

void VC_GUI_PANEL::onAlphaChanged(float value) { setMeshAlpha(sprite.get(), value); }

VC_GUI_PANEL9::VC_GUI_PANEL9(int id, const std::array<std::string, SLICE_COUNT>& names)
    : VC_GUI_DRAGGABLE(id), textureNames(names) {
  type = GUI_TYPE_PANEL9;
  movable = 0;
}

void VC_GUI_PANEL9::loadResources() {
  if (!slicesBuilt) {
    for (int i = 0; i < SLICE_COUNT; ++i) {
      slices[i] = std::make_unique<VCQuad>(acquireTextureResource(textureNames[i]), &sliceTransforms[i]);
      sliceTransforms[i].parent = transform;
    }
    for (Slice s : {TOP, BOTTOM}) slices[s]->state |= VE_RENDER_STATE::WRAP_U;
    for (Slice s : {LEFT, RIGHT}) slices[s]->state |= VE_RENDER_STATE::WRAP_V;
    slices[CENTRE]->state |= VE_RENDER_STATE::WRAP_U | VE_RENDER_STATE::WRAP_V;
    minWidth = slices[UL]->pixelWidth() + slices[UR]->pixelWidth();
    minHeight = slices[UL]->pixelHeight() + slices[DL]->pixelHeight();
    // A size set before the first load stays, even below the minimum.
    if (width == 0.0f) width = minWidth;
    if (height == 0.0f) height = minHeight;
    hitArea = rectangleArea(width, height, transform);
    slicesBuilt = true;
    layout();
  } else {
    for (int i = 0; i < SLICE_COUNT; ++i) restoreQuadTexture(slices[i].get(), textureNames[i]);
  }
  onAlphaChanged(alpha);
}

void VC_GUI_PANEL9::setSize(int w, int h) {
  width = std::max(minWidth, static_cast<float>(w));
  height = std::max(minHeight, static_cast<float>(h));
  if (slicesBuilt) layout();
  if (hitArea) {
    hitArea->width = width;
    hitArea->height = height;
  }
}

void VC_GUI_PANEL9::layout() {
  if (!slicesBuilt) return;
  const float cw = width - slices[UL]->pixelWidth() - slices[UR]->pixelWidth();
  const float ch = height - slices[UL]->pixelHeight() - slices[DL]->pixelHeight();
  auto resize = [this](Slice s, float w, float h) {
    setQuadCorners(slices[s]->vertices, w, h);
    slices[s]->fitTexCoords();
  };
  resize(CENTRE, cw, ch);
  resize(TOP, cw, slices[TOP]->pixelHeight());
  resize(BOTTOM, cw, slices[BOTTOM]->pixelHeight());
  resize(LEFT, slices[LEFT]->pixelWidth(), ch);
  resize(RIGHT, slices[RIGHT]->pixelWidth(), ch);
  // Each slice's hot spot lands on the named point around the centre rectangle.
  struct Place {
    Slice slice;
    int hotSpot;
    float x, y;
  };
  const float l = -cw / 2.0f, r = cw / 2.0f, t = -ch / 2.0f, b = ch / 2.0f;
  const Place places[] = {{CENTRE, 4, 0, 0}, {UL, 8, l, t}, {TOP, 7, 0, t},    {UR, 6, r, t}, {LEFT, 5, l, 0},
                          {RIGHT, 3, r, 0},  {DL, 2, l, b}, {BOTTOM, 1, 0, b}, {DR, 0, r, b}};
  for (const Place& place : places) {
    sliceTransforms[place.slice].position = {place.x, place.y, 0.0f};
    slices[place.slice]->setHotSpot(0.0f, 0.0f, place.hotSpot);
  }
}

void VC_GUI_PANEL9::draw() {
  if (!slicesBuilt) return;
  for (const auto& slice : slices) slice->draw();
}

void VC_GUI_PANEL9::releaseResources() {
  if (!slicesBuilt) return;
  for (const auto& slice : slices) releaseQuadTexture(slice.get());
}

void VC_GUI_PANEL9::onAlphaChanged(float value) {
  for (const auto& slice : slices) setMeshAlpha(slice.get(), value);
}

}  // namespace VEL
