#include "engine/gui/gui_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/gui_button.h"
#include "engine/platform/input.h"
#include "engine/render/texture_reference.h"

namespace VEL {

namespace {

float length(float x, float y) { return std::sqrt(x * x + y * y); }

// The unit vector, or the raw difference when it has no length.
VS_VECTOR2 unitOrRaw(float x, float y) {
  const float d = length(x, y);
  if (d == 0.0f) return {x, y};
  return {x / d, y / d};
}

VS_VECTOR2 worldPosition(const VS_TRANSFORM3& transform) {
  const VS_TRANSFORM3 w = transform.world();
  return {w.position.x, w.position.y};
}

void callAction(const VS_CALLBACK* action) {
  if (action && action->function) action->function(action->userData);
}

}  // namespace

VC_BASESLIDER::VC_BASESLIDER(int id, float radius, float distance, float minimumValue, float maximumValue,
                             float stepValue, float startValue, float sx, float sy, float ex, float ey,
                             float size)
    : VC_GUI_OBJECT(id),
      innerDistance(distance * size),
      minimum(minimumValue),
      maximum(maximumValue),
      step(stepValue),
      value(startValue),
      startX(sx),
      startY(sy),
      endX(ex),
      endY(ey),
      buttonSize(size),
      buttonDistance(distance),
      radius_(radius),
      givenStartX_(sx),
      givenStartY_(sy),
      givenEndX_(ex),
      givenEndY_(ey) {
  for (int i = 0; i < PART_COUNT; ++i) {
    parts[i] = std::make_unique<VS_TRANSFORM3>();
    parts[i]->parent = transform;
    hitAreas[i] = std::make_unique<VS_HIT_AREA>();
    hitAreas[i]->shape = VS_HIT_AREA::CIRCLE;
    hitAreas[i]->width = radius;
    hitAreas[i]->transform = parts[i].get();
  }
  setUpSegment();
}

VC_BASESLIDER::~VC_BASESLIDER() { delete valueChanged; }

void VC_BASESLIDER::setUpSegment() {
  const VS_VECTOR2 u = unitOrRaw(givenEndX_ - givenStartX_, givenEndY_ - givenStartY_);
  const float half = buttonSize / 2.0f;
  const float ax = givenStartX_ + u.x * half, ay = givenStartY_ + u.y * half;
  const float bx = givenEndX_ - u.x * half, by = givenEndY_ - u.y * half;
  const float mx = (ax + bx) / 2.0f, my = (ay + by) / 2.0f;
  transform->position.x = mx;
  transform->position.y = my;
  // Kept relative to the slider, so that the near test can add the slider's world position.
  startX = ax - mx;
  startY = ay - my;
  endX = bx - mx;
  endY = by - my;
  for (const auto& area : hitAreas) area->width = radius_;
  setSegment(startX, startY, endX, endY);
}

void VC_BASESLIDER::setSegment(float ax, float ay, float bx, float by) {
  parts[MINUS]->position = {ax, ay, 0.0f};
  parts[PLUS]->position = {bx, by, 0.0f};
  direction = unitOrRaw(bx - ax, by - ay);
  const float d = length(bx - ax, by - ay);
  const float range = std::fabs(maximum - minimum);
  unitLength_ = range == 0.0f ? 0.0f : (d - 2.0f * innerDistance) / range;
  stepVector = {direction.x * unitLength_, direction.y * unitLength_};
  startOffset = {direction.x * innerDistance, direction.y * innerDistance};
  setValue(value);
}

void VC_BASESLIDER::setValue(float v) {
  value = std::max(std::min(v, maximum), minimum);
  const VS_POINT3& minus = parts[MINUS]->position;
  const float k = value - minimum;
  parts[THUMB]->position = {minus.x + startOffset.x + stepVector.x * k,
                            minus.y + startOffset.y + stepVector.y * k, 0.0f};
  callAction(valueChanged);
}

bool VC_BASESLIDER::isPointerNear() const {
  if (!gPointerPosition) return false;
  const VS_VECTOR2 at = worldPosition(*transform);
  const float px = static_cast<float>(gPointerPosition->x), py = static_cast<float>(gPointerPosition->y);
  const float ax = at.x + startX, ay = at.y + startY, bx = at.x + endX, by = at.y + endY;
  const float ab = length(bx - ax, by - ay);
  return length(px - ax, py - ay) + length(px - bx, py - by) - ab <= 0.05f * ab;
}

VS_GUI_EVENT* VC_BASESLIDER::onPointerMoved() {
  event.code = GUI_EVENT_NONE;
  focus = isPointerNear();
  if (focus) {
    for (int i = 0; i < PART_COUNT && event.code == GUI_EVENT_NONE; ++i) {
      const bool hit = hitTestArea(*hitAreas[i], pointerX, pointerY);
      if (states[i] == IDLE && hit) {
        states[i] = HOVERED;
        event.code = GUI_EVENT_HOVER_ENTER;
      } else if (states[i] == HOVERED && !hit) {
        states[i] = IDLE;
        event.code = GUI_EVENT_HOVER_LEAVE;
        dragging = false;
      }
    }
    if (event.code == GUI_EVENT_NONE && states[THUMB] == PRESSED && dragging) {
      dragThumb();
      event.code = GUI_EVENT_VALUE_CHANGED;
    }
  } else if (states[THUMB] == PRESSED) {
    // Leaving the segment lets a dragged thumb go where it is.
    dragging = false;
    states[THUMB] = HOVERED;
    setValue(value);
    event.code = GUI_EVENT_VALUE_CHANGED;
  }
  return event.code != GUI_EVENT_NONE ? &event : nullptr;
}

VS_GUI_EVENT* VC_BASESLIDER::onPointerPressed() {
  event.code = GUI_EVENT_NONE;
  if (focus && leftButtonPressed()) {
    for (int i = 0; i < PART_COUNT; ++i) {
      if (states[i] != HOVERED) continue;
      states[i] = PRESSED;
      dragging = true;
      event.code = GUI_EVENT_PRESSED;
      break;
    }
  }
  callAction(onPressed);
  return event.code != GUI_EVENT_NONE ? &event : nullptr;
}

VS_GUI_EVENT* VC_BASESLIDER::onPointerReleased() {
  event.code = GUI_EVENT_NONE;
  if (leftButtonReleased()) {
    // The buttons step on release wherever the pointer is.
    int released = -1;
    if (states[MINUS] == PRESSED) {
      released = MINUS;
      setValue(value - step);
    } else if (states[PLUS] == PRESSED) {
      released = PLUS;
      setValue(value + step);
    } else if (states[THUMB] == PRESSED) {
      released = THUMB;
      setValue(value);
    }
    if (released >= 0) {
      states[released] = HOVERED;
      dragging = false;
      event.code = GUI_EVENT_VALUE_CHANGED;
    }
  }
  callAction(onClicked);
  return event.code != GUI_EVENT_NONE ? &event : nullptr;
}

void VC_BASESLIDER::dragThumb() {
  const VS_VECTOR2 minusWorld = worldPosition(*parts[MINUS]);
  const float vx = pointerX - minusWorld.x, vy = pointerY - minusWorld.y;
  const float p = std::max(0.0f, vx * direction.x + vy * direction.y);
  const VS_POINT3 minus = parts[MINUS]->position;
  const VS_POINT3 plus = parts[PLUS]->position;
  VS_POINT3& thumb = parts[THUMB]->position;
  thumb = {minus.x + direction.x * p, minus.y + direction.y * p, 0.0f};
  float v = minimum;
  if (unitLength_ != 0.0f)
    v = std::floor((length(thumb.x - minus.x, thumb.y - minus.y) - innerDistance) / unitLength_ + minimum);
  // Snaps to whole steps; a step below 1 does not snap.
  const auto wholeStep = static_cast<long long>(step);
  if (wholeStep != 0) v -= static_cast<float>(static_cast<long long>(v) % wholeStep);
  if (v > maximum - step) {
    v = maximum;
    thumb = {plus.x - startOffset.x, plus.y - startOffset.y, 0.0f};
  } else if (v < minimum + step) {
    v = minimum;
    thumb = {minus.x + startOffset.x, minus.y + startOffset.y, 0.0f};
  }
  value = v;
}

VC_GUI_SLIDER13::VC_GUI_SLIDER13(int id, const std::string& name, float radius, float distance,
                                 float minimumValue, float maximumValue, float stepValue, float startValue,
                                 float sx, float sy, float ex, float ey)
    : VC_BASESLIDER(
          id, radius, distance, minimumValue, maximumValue, stepValue, startValue, sx, sy, ex, ey,
          rendererDefaultTexture() ? static_cast<float>(rendererDefaultTexture()->width / 13) : 0.0f),
      textureName(name) {
  type = GUI_TYPE_SLIDER;
  for (VS_TRANSFORM3& own : ownTransforms) own.parent = transform;
}

VC_GUI_SLIDER13::~VC_GUI_SLIDER13() = default;

void VC_GUI_SLIDER13::repeatFrame(VCQuad& quad, float along, int frame) {
  setQuadCorners(quad.vertices, frameWidth, along);
  quad.fitTexCoords();
  const float shift = static_cast<float>(frame) / 13.0f;
  for (int i = 0; i < 4; ++i) quad.vertices[i].u += shift;
}

void VC_GUI_SLIDER13::build() {
  texture = acquireTextureResource(textureName);
  const float textureWidth = texture ? static_cast<float>(texture->width) : 0.0f;
  frameWidth = textureWidth / 13.0f;
  frameHeight = texture ? static_cast<float>(texture->height) : 0.0f;
  buttonSize = frameWidth;
  innerDistance = buttonDistance * buttonSize;
  setUpSegment();

  const VS_VECTOR2 u = direction;
  const float angle = endY > startY ? std::acos(u.x) : std::acos(-u.x) + kPi;
  VS_TRANSFORM3* const on[QUAD_COUNT] = {parts[MINUS].get(), parts[PLUS].get(), parts[THUMB].get(),
                                         &ownTransforms[0],  &ownTransforms[1], &ownTransforms[2],
                                         &ownTransforms[3]};
  for (int i = 0; i < QUAD_COUNT; ++i) {
    quads[i] = std::make_unique<VCQuad>(texture, on[i]);
    setQuadCorners(quads[i]->vertices, frameWidth, frameHeight);
    on[i]->rotation.z = i == Q_TRACK || i == Q_FILL ? angle - kPi / 2.0f : angle;
  }
  quads[Q_START_CAP]->selectFrame(13, 9);
  quads[Q_END_CAP]->selectFrame(13, 11);
  const float capInset = innerDistance - buttonSize / 2.0f;
  ownTransforms[0].position = {startX + u.x * capInset, startY + u.y * capInset, 0.0f};
  ownTransforms[1].position = {endX - u.x * capInset, endY - u.y * capInset, 0.0f};
  ownTransforms[2].position = {(startX + endX) / 2.0f, (startY + endY) / 2.0f, 0.0f};
  trackLength = length(endX - startX, endY - startY) - 2.0f * innerDistance;
  quads[Q_TRACK]->state |= VE_RENDER_STATE::WRAP_V;
  quads[Q_FILL]->state |= VE_RENDER_STATE::WRAP_V;
  repeatFrame(*quads[Q_TRACK], trackLength, 10);
  for (int i = Q_MINUS; i <= Q_TRACK; ++i) quads[i]->setHotSpot(0.0f, 0.0f, HS_MID);
  built = true;
  refresh();
}

void VC_GUI_SLIDER13::refresh() {
  if (!built) return;
  const float trackStartX = startX + direction.x * innerDistance;
  const float trackStartY = startY + direction.y * innerDistance;
  const VS_POINT3& thumb = parts[THUMB]->position;
  fillLength = length(thumb.x - trackStartX, thumb.y - trackStartY);
  ownTransforms[3].position = {trackStartX, trackStartY, 0.0f};
  repeatFrame(*quads[Q_FILL], fillLength, 12);
  quads[Q_FILL]->setHotSpot(0.0f, 0.0f, HS_MU);
  quads[Q_MINUS]->selectFrame(13, states[MINUS]);
  quads[Q_PLUS]->selectFrame(13, 3 + states[PLUS]);
  quads[Q_THUMB]->selectFrame(13, 6 + states[THUMB]);
}

void VC_GUI_SLIDER13::setValue(float v) {
  VC_BASESLIDER::setValue(v);
  refresh();
}

VS_GUI_EVENT* VC_GUI_SLIDER13::onPointerReleased() {
  VS_GUI_EVENT* result = VC_BASESLIDER::onPointerReleased();
  refresh();
  return result;
}

VS_GUI_EVENT* VC_GUI_SLIDER13::onPointerPressed() {
  VS_GUI_EVENT* result = VC_BASESLIDER::onPointerPressed();
  refresh();
  return result;
}

VS_GUI_EVENT* VC_GUI_SLIDER13::onPointerMoved() {
  VS_GUI_EVENT* result = VC_BASESLIDER::onPointerMoved();
  refresh();
  return result;
}

void VC_GUI_SLIDER13::loadResources() {
  if (!built) {
    build();
  } else if (!isRealTexture(texture)) {
    texture = acquireTextureResource(textureName);
    for (const auto& quad : quads) quad->setTexture(texture);
  }
  onAlphaChanged(alpha);
}

void VC_GUI_SLIDER13::releaseResources() {
  if (!built || !isRealTexture(texture)) return;
  releaseTextureRef(texture);
  texture = rendererDefaultTexture();
  for (const auto& quad : quads) quad->setTexture(texture);
}

void VC_GUI_SLIDER13::draw() {
  if (!built) return;
  for (int i : {Q_START_CAP, Q_END_CAP, Q_TRACK, Q_FILL, Q_MINUS, Q_PLUS, Q_THUMB}) quads[i]->draw();
}

void VC_GUI_SLIDER13::onAlphaChanged(float a) {
  if (!built) return;
  for (const auto& quad : quads) setMeshAlpha(quad.get(), a);
}

VC_GUI_SIMPLE_SLIDER::VC_GUI_SIMPLE_SLIDER(int id, const std::string& trackName,
                                           const std::string& runnerName)
    : VC_GUI_OBJECT(id), trackTextureName(trackName), runnerTextureName(runnerName) {
  trackTransform.parent = transform;
  runnerTransform.parent = &trackTransform;
}

float VC_GUI_SIMPLE_SLIDER::trackWorldX() const { return trackTransform.world().position.x; }

void VC_GUI_SIMPLE_SLIDER::loadResources() {
  if (!track) {
    VS_TEXTURE* trackTexture = acquireTextureResource(trackTextureName);
    VS_TEXTURE* runnerTexture = acquireTextureResource(runnerTextureName);
    track = std::make_unique<VCQuad>(trackTexture, &trackTransform);
    trackLength = trackTexture ? static_cast<float>(trackTexture->width) / 2.0f : 0.0f;
    trackHeight = trackTexture ? static_cast<float>(trackTexture->height) : 0.0f;
    setQuadCorners(track->vertices, trackLength, trackHeight);
    track->setHotSpot(0.0f, 0.0f, HS_MID);
    runner = std::make_unique<VCQuad>(runnerTexture, &runnerTransform);
    runner->setHotSpot(0.0f, 0.0f, HS_MID);
    runnerWidth = runner->pixelWidth();
    runnerHeight = runner->pixelHeight();
    travel = trackLength - runnerWidth;
    hitArea = std::make_unique<VS_HIT_AREA>();
    hitArea->shape = VS_HIT_AREA::RECTANGLE;
    hitArea->width = runnerWidth;
    hitArea->height = runnerHeight;
    hitArea->transform = &runnerTransform;
    setValue(value);
  } else {
    restoreQuadTexture(track.get(), trackTextureName);
    restoreQuadTexture(runner.get(), runnerTextureName);
  }
  onAlphaChanged(alpha);
}

void VC_GUI_SIMPLE_SLIDER::releaseResources() {
  releaseQuadTexture(track.get());
  releaseQuadTexture(runner.get());
}

void VC_GUI_SIMPLE_SLIDER::setFromPointerX(int x) {
  const float left = trackWorldX() - travel / 2.0f;
  float t = std::trunc(std::max(static_cast<float>(x), left));
  t = std::trunc(std::min(t, left + travel));
  // A runner as wide as the track has no travel: it rests at 0.
  value = travel > 0.0f ? (t - left) / travel : 0.0f;
  runnerTransform.position = {value * travel - travel / 2.0f, 0.0f, 0.0f};
}

void VC_GUI_SIMPLE_SLIDER::setValue(float v) {
  value = v;
  if (track) setFromPointerX(static_cast<int>(std::trunc(trackWorldX() - travel / 2.0f + travel * v)));
}

VS_GUI_EVENT* VC_GUI_SIMPLE_SLIDER::onPointerPressed() {
  event.code = GUI_EVENT_NONE;
  if (!hitArea || !anyButtonPressed() || !hitTestArea(*hitArea, pointerX, pointerY)) return nullptr;
  dragging = true;
  event.code = GUI_EVENT_PRESSED;
  return &event;
}

VS_GUI_EVENT* VC_GUI_SIMPLE_SLIDER::onPointerMoved() {
  event.code = GUI_EVENT_NONE;
  if (!dragging) return nullptr;
  setFromPointerX(static_cast<int>(std::trunc(pointerX)));
  event.code = GUI_EVENT_DRAGGED;
  return &event;
}

VS_GUI_EVENT* VC_GUI_SIMPLE_SLIDER::onPointerReleased() {
  event.code = GUI_EVENT_NONE;
  if (!dragging) return nullptr;
  dragging = false;
  event.code = GUI_EVENT_CLICKED;
  return &event;
}

void VC_GUI_SIMPLE_SLIDER::draw() {
  if (!track || !runner) return;
  const float f =
      trackLength > 0.0f
          ? (runnerTransform.world().position.x - (trackWorldX() - trackLength / 2.0f)) / trackLength
          : 0.0f;
  setQuadCorners(track->vertices, trackLength, trackHeight);
  setQuadUVs(track->vertices, 0.0f, 0.0f, 0.5f, 1.0f);
  track->draw();
  // The filled part from the right half, from the track's left end to the runner.
  setQuadCorners(track->vertices, f * trackLength, trackHeight);
  setQuadUVs(track->vertices, 0.5f, 0.0f, 0.5f + f / 2.0f, 1.0f);
  track->draw();
  setQuadCorners(track->vertices, trackLength, trackHeight);
  runner->draw();
}

void VC_GUI_SIMPLE_SLIDER::onAlphaChanged(float a) {
  setMeshAlpha(track.get(), a);
  setMeshAlpha(runner.get(), a);
}

}  // namespace VEL
