#include "engine/gui/gui_checkbox.h"

#include <memory>

#include "engine/animation/scripted_move_bots.h"
#include "engine/gui/gui_button.h"
#include "engine/platform/input.h"
#include "engine/platform/member_callback.h"
#include "engine/render/texture_reference.h"

namespace VEL {

namespace {

// A quad of one frame of an n-frame strip on the transform, centred.
std::unique_ptr<VCQuad> makeStripQuad(const std::string& name, VS_TRANSFORM3* transform, int frames) {
  VS_TEXTURE* texture = acquireTextureResource(name);
  auto quad = std::make_unique<VCQuad>(texture, transform);
  const float width = texture ? static_cast<float>(texture->width) : 0.0f;
  const float height = texture ? static_cast<float>(texture->height) : 0.0f;
  setQuadCorners(quad->vertices, width / static_cast<float>(frames), height);
  quad->setHotSpot(0.0f, 0.0f, HS_MID);
  return quad;
}

}  // namespace

VC_GUI_CHECKBOX5::VC_GUI_CHECKBOX5(int id, const std::string& name)
    : VC_GUI_CHECKBOX_INTERFACE(id), textureName(name) {
  type = GUI_TYPE_CHECKBOX;
}

void VC_GUI_CHECKBOX5::showFrame(int frame) {
  if (sprite) sprite->selectFrame(5, frame);
}

void VC_GUI_CHECKBOX5::loadResources() {
  if (!spriteBuilt) {
    sprite = makeStripQuad(textureName, transform, 5);
    showFrame(state);
    hitArea = std::make_unique<VS_HIT_AREA>();
    hitArea->shape = VS_HIT_AREA::RECTANGLE;
    hitArea->width = sprite->pixelWidth();
    hitArea->height = sprite->pixelHeight();
    hitArea->transform = transform;
    spriteBuilt = true;
  } else {
    restoreQuadTexture(sprite.get(), textureName);
  }
  onAlphaChanged(alpha);
}

void VC_GUI_CHECKBOX5::releaseResources() { releaseQuadTexture(sprite.get()); }

void VC_GUI_CHECKBOX5::onAlphaChanged(float value) { setMeshAlpha(sprite.get(), value); }

VS_GUI_EVENT* VC_GUI_CHECKBOX5::onPointerMoved() {
  event.code = GUI_EVENT_NONE;
  if (!hitArea) return nullptr;
  const bool inside = hitTestArea(*hitArea, pointerX, pointerY);
  if (inside) {
    if (state == ON) {
      // Repeats on every move over a checked box.
      hovered = true;
      focus = true;
      notify(onHoverEnter);
      event.code = GUI_EVENT_HOVER_ENTER;
    } else if (state == OFF) {
      state = OFF_HOVERED;
      notify(onHoverEnter);
      event.code = GUI_EVENT_HOVER_ENTER;
      focus = true;
    }
  } else if (state == ON) {
    hovered = false;
    pressed = false;
  } else if (state == OFF_HOVERED) {
    state = OFF;
    pressed = false;
    notify(onHoverLeave);
    event.code = GUI_EVENT_HOVER_LEAVE;
    focus = false;
  }
  showFrame(state);
  return event.code != GUI_EVENT_NONE ? &event : nullptr;
}

VS_GUI_EVENT* VC_GUI_CHECKBOX5::onPointerPressed() {
  event.code = GUI_EVENT_NONE;
  if (!anyButtonPressed()) return nullptr;
  if (state == OFF_HOVERED && focus) {
    state = OFF_PRESSED;
    showFrame(state);
  } else if (!(state == ON && hovered)) {
    return nullptr;
  }
  pressed = true;
  notify(onPressed);
  event.code = GUI_EVENT_PRESSED;
  return &event;
}

VS_GUI_EVENT* VC_GUI_CHECKBOX5::onPointerReleased() {
  event.code = GUI_EVENT_NONE;
  if (!pressed || (state != ON && state != OFF_PRESSED)) return nullptr;
  pressed = false;
  state = state == ON ? OFF_HOVERED : ON;
  showFrame(state);
  notify(onClicked);
  event.code = GUI_EVENT_CLICKED;
  return &event;
}

void VC_GUI_CHECKBOX5::setChecked(bool value, bool) {
  state = value ? ON : OFF;
  showFrame(state);
}

void VC_GUI_CHECKBOX5::draw() {
  if (!sprite || !visible) return;
  if (state == ON) {
    // The box under the mark follows the pointer.
    showFrame(hovered ? (pressed ? OFF_PRESSED : OFF_HOVERED) : OFF);
    sprite->draw();
    showFrame(ON);
  }
  sprite->draw();
}

void VC_GUI_CHECKBOX5::setSize(int width, int height) {
  if (!sprite) return;
  setQuadCorners(sprite->vertices, static_cast<float>(width), static_cast<float>(height));
  sprite->setHotSpot(0.0f, 0.0f, HS_MID);
  hitArea->width = static_cast<float>(width);
  hitArea->height = static_cast<float>(height);
}

VC_GUI_CHECKBOX_IOS::VC_GUI_CHECKBOX_IOS(int id, const std::string& panelName, const std::string& knobName)
    : VC_GUI_CHECKBOX_INTERFACE(id), panelTextureName(panelName), knobTextureName(knobName) {
  type = GUI_TYPE_CHECKBOX_IOS;
  if (gPointerPosition) {
    pointerX = &gPointerPosition->x;
    pointerY = &gPointerPosition->y;
  }
  knobTransform.parent = transform;
}

VC_GUI_CHECKBOX_IOS::~VC_GUI_CHECKBOX_IOS() { bots.clear(); }

void VC_GUI_CHECKBOX_IOS::loadResources() {
  if (!spritesBuilt) {
    panelSprite = makeStripQuad(panelTextureName, transform, 1);
    knobSprite = makeStripQuad(knobTextureName, &knobTransform, 1);
    hitArea = std::make_unique<VS_HIT_AREA>();
    hitArea->shape = VS_HIT_AREA::RECTANGLE;
    hitArea->width = panelSprite->pixelWidth();
    hitArea->height = panelSprite->pixelHeight();
    hitArea->transform = transform;
    const float a = panelSprite->pixelWidth() / 2.0f - knobSprite->pixelWidth() / 2.0f;
    onPosition = {-a, 0.0f, 0.0f};
    offPosition = {a, 0.0f, 0.0f};
    knobTransform.position = checked ? onPosition : offPosition;
    spritesBuilt = true;
  } else {
    restoreQuadTexture(panelSprite.get(), panelTextureName);
    restoreQuadTexture(knobSprite.get(), knobTextureName);
  }
  onAlphaChanged(alpha);
}

void VC_GUI_CHECKBOX_IOS::releaseResources() {
  releaseQuadTexture(panelSprite.get());
  releaseQuadTexture(knobSprite.get());
}

void VC_GUI_CHECKBOX_IOS::onAlphaChanged(float value) {
  setMeshAlpha(panelSprite.get(), value);
  setMeshAlpha(knobSprite.get(), value);
}

VS_GUI_EVENT* VC_GUI_CHECKBOX_IOS::tick() {
  bots.update();
  return nullptr;
}

void VC_GUI_CHECKBOX_IOS::draw() {
  if (panelSprite) panelSprite->draw();
  if (knobSprite) knobSprite->draw();
}

VS_GUI_EVENT* VC_GUI_CHECKBOX_IOS::onPointerPressed() {
  event.code = GUI_EVENT_NONE;
  if (!hitArea || !pointerX || !anyButtonPressed()) return nullptr;
  if (!hitTestArea(*hitArea, static_cast<float>(*pointerX), static_cast<float>(*pointerY))) return nullptr;
  setChecked(!isChecked(), false);
  event.code = GUI_EVENT_CLICKED;
  return &event;
}

void VC_GUI_CHECKBOX_IOS::onMoveFinished() { idle = true; }

void VC_GUI_CHECKBOX_IOS::setChecked(bool value, bool immediate) {
  if (!knobSprite || value == isChecked() || !idle) return;
  checked = value ? 1 : 0;
  const VS_POINT3 target = value ? onPosition : offPosition;
  if (immediate) {
    knobTransform.position = target;
    return;
  }
  idle = false;
  // The scripted move: its first tick already moves the knob and it ends after the move time,
  // where a tween's first frame stays at the start and it ends a tick late.
  auto move = std::make_unique<VCBot_Move>(&knobTransform, knobTransform.position, target, kMoveTime, 0.0f);
  move->setCompletion(memberCallback<&VC_GUI_CHECKBOX_IOS::onMoveFinished>, callbackData(this));
  bots.add(std::move(move));
}

}  // namespace VEL
