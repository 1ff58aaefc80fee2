#include "engine/gui/gui_button.h"

#include "engine/platform/input.h"
#include "engine/render/texture_reference.h"

int alphaToByte(float alpha) {
  if (alpha >= 1.0f) return 255;
  if (alpha <= 0.0f) return 0;
  return static_cast<int>(alpha * 255.0f + 0.5f);
}

void setMeshAlpha(VEL::VC_MESH* mesh, float alpha) {
  if (!mesh || !mesh->vertices) return;
  const auto byte = static_cast<std::uint32_t>(alphaToByte(alpha)) << 24;
  for (int i = 0; i < mesh->vertexCount; ++i)
    mesh->vertices[i].color = (mesh->vertices[i].color & 0x00FFFFFFu) | byte;
}

void restoreQuadTexture(VCQuad* quad, const std::string& name) {
  if (quad && !isRealTexture(quad->texture)) quad->setTexture(acquireTextureResource(name));
}

void releaseQuadTexture(VCQuad* quad) {
  if (!quad || !isRealTexture(quad->texture)) return;
  releaseTextureRef(quad->texture);
  quad->setTexture(rendererDefaultTexture());
}

bool leftButtonPressed() { return gInput && gInput->keyState(VK_LEFT_BUTTON) == kKeyPressed; }
bool leftButtonReleased() { return gInput && gInput->keyState(VK_LEFT_BUTTON) == kKeyReleased; }
bool anyButtonPressed() {
  if (!gInput) return false;
  for (int code : {1, 2, 4})
    if (gInput->keyState(code) == kKeyPressed) return true;
  return false;
}

namespace VEL {

VC_GUI_BUTTON5::VC_GUI_BUTTON5(int id, const std::string& name) : VC_GUI_OBJECT(id), textureName(name) {
  type = GUI_TYPE_BUTTON;
}

void VC_GUI_BUTTON5::setState(int value) {
  state = value;
  if (sprite) sprite->selectFrame(5, state);
}

bool VC_GUI_BUTTON5::isPointerInside() const {
  if (!sprite || !gPointerPosition) return false;
  float x = static_cast<float>(gPointerPosition->x);
  float y = static_cast<float>(gPointerPosition->y);
  screenToLocal(x, y, *transform);
  return 0.0f < x && x < sprite->pixelWidth() && 0.0f < y && y < sprite->pixelHeight();
}

void VC_GUI_BUTTON5::updateHover() {
  if (!sprite) return;
  const bool inside = isPointerInside();
  if (inside && state == NORMAL) {
    setState(HOVER);
    notify(onHoverEnter);
    event.code = GUI_EVENT_HOVER_ENTER;
    focus = true;
  } else if (!inside && (state == HOVER || state == PRESSED)) {
    setState(NORMAL);
    notify(onHoverLeave);
    event.code = GUI_EVENT_HOVER_LEAVE;
    focus = false;
  }
}

VS_GUI_EVENT* VC_GUI_BUTTON5::onPointerMoved() {
  event.code = GUI_EVENT_NONE;
  updateHover();
  return event.code != GUI_EVENT_NONE ? &event : nullptr;
}

VS_GUI_EVENT* VC_GUI_BUTTON5::tick() {
  // A pointer that rests while the button moves or appears still lights it within 0.1 s.
  hoverRecheckTime += gFrameDelta;
  if (hoverRecheckTime >= 0.1f) {
    updateHover();
    hoverRecheckTime = 0.0f;
  }
  event.code = GUI_EVENT_NONE;
  return nullptr;
}

VS_GUI_EVENT* VC_GUI_BUTTON5::onPointerPressed() {
  event.code = GUI_EVENT_NONE;
  if (!focus || state != HOVER || !leftButtonPressed()) return nullptr;
  setState(PRESSED);
  notify(onPressed);
  event.code = GUI_EVENT_PRESSED;
  return &event;
}

VS_GUI_EVENT* VC_GUI_BUTTON5::onPointerReleased() {
  event.code = GUI_EVENT_NONE;
  if (!focus || state != PRESSED || !leftButtonReleased()) return nullptr;
  setState(isPointerInside() ? HOVER : NORMAL);
  notify(onClicked);
  event.code = GUI_EVENT_CLICKED;
  return &event;
}

void VC_GUI_BUTTON5::setEnabled(bool value) {
  VC_GUI_OBJECT::setEnabled(value);
  setState(value ? NORMAL : DISABLED);
}

void VC_GUI_BUTTON5::loadResources() {
  if (!sprite) {
    VS_TEXTURE* texture = acquireTextureResource(textureName);
    sprite = std::make_unique<VCQuad>(texture, transform);
    const float width = texture ? static_cast<float>(texture->width) : 0.0f;
    const float height = texture ? static_cast<float>(texture->height) : 0.0f;
    setQuadCorners(sprite->vertices, width / 5.0f, height);
    sprite->setHotSpot(0.0f, 0.0f, HS_MID);
    sprite->selectFrame(5, state);
  } else {
    restoreQuadTexture(sprite.get(), textureName);
  }
  onAlphaChanged(alpha);
}

void VC_GUI_BUTTON5::releaseResources() { releaseQuadTexture(sprite.get()); }

void VC_GUI_BUTTON5::draw() {
  if (sprite && visible) sprite->draw();
}

void VC_GUI_BUTTON5::onAlphaChanged(float value) { setMeshAlpha(sprite.get(), value); }

}  // namespace VEL
