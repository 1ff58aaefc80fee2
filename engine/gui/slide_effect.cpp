#include "engine/gui/slide_effect.h"

#include <cmath>
#include <memory>

#include "engine/animation/transform_bot.h"
#include "engine/platform/app_frame.h"
#include "engine/platform/input.h"
#include "engine/platform/member_callback.h"

namespace {

VS_POINTER currentPointer() { return gPointerPosition ? *gPointerPosition : VS_POINTER{}; }

}  // namespace

VCSlideEffect::VCSlideEffect() {
  completion.userData = VEL::callbackData(this);
  completion.function = VEL::memberCallback<&VCSlideEffect::onTurnFinished>;
  computePageTransforms();
  computeThresholds();
}

VCSlideEffect::~VCSlideEffect() { runningTurns.clear(); }

int VCSlideEffect::handleMessage(int message, float, float, float, std::intptr_t) {
  switch (message) {
    case MSG_UPDATE:
      runningTurns.update();
      break;
    case MSG_POINTER_DOWN:
      onPress();
      break;
    case MSG_POINTER_UP:
      if (dragging) {
        dragging = false;
        if (onRelease()) return RESULT_HANDLED;
      }
      break;
    case MSG_POINTER_MOVE:
      onMove();
      break;
    default:
      break;
  }
  return 0;
}

bool VCSlideEffect::goToPage(int i) {
  if (i < 0 || i >= pageCount || i >= static_cast<int>(pageTransforms.size()) || !target) return false;
  targetPage = i;
  const VS_TRANSFORM3& page = pageTransforms[static_cast<std::size_t>(i)];
  float distance = 0.0f;
  if (turnType == TURN_HORIZONTAL)
    distance = page.position.x - target->position.x;
  else if (turnType == TURN_VERTICAL)
    distance = page.position.y - target->position.y;
  const float duration = speed > 0.0f ? std::fabs(distance) / speed : 0.0f;
  if (!finishingTurn_) runningTurns.clear();  // the earlier turn stops where it is, without its callback
  auto turn = std::make_unique<VEL::VC_BOT_TRANSFORM>(duration, target, &page, 0.0f);
  turn->handleMessage(MSG_SET_CALLBACK, 0, 0, 0, reinterpret_cast<std::intptr_t>(&completion));
  runningTurns.add(std::move(turn));
  return true;
}

void VCSlideEffect::computePageTransforms() {
  pageTransforms.clear();
  VS_TRANSFORM3 base;
  if (target) base = *target;
  base.parent = nullptr;
  for (int i = 0; i < pageCount; ++i) {
    VS_TRANSFORM3 page = base;
    page.position.x -= static_cast<float>(i) * pageOffsetX;
    pageTransforms.push_back(page);
  }
}

void VCSlideEffect::computeThresholds() {
  const float d = std::fabs(slideLeft - slideRight) / 4.0f;
  thresholdLeft = thresholdTop = thresholdRight = thresholdBottom = 0.0f;
  if (turnType == TURN_HORIZONTAL) {
    thresholdLeft = slideLeft + d;
    thresholdRight = slideRight - d;
    thresholdTop = slideTop;
    thresholdBottom = slideBottom;
  } else if (turnType == TURN_VERTICAL) {
    thresholdLeft = slideLeft;
    thresholdRight = slideRight;
    thresholdTop = slideTop + d;
    thresholdBottom = slideBottom - d;
  }
}

void VCSlideEffect::onTurnFinished() {
  currentPage = targetPage;
  finishingTurn_ = true;
  if (delegate) delegate->onPageChanged(currentPage);
  finishingTurn_ = false;
}

void VCSlideEffect::onPress() {
  if (!enabled || turnType == TURN_MOMENTAL) return;
  const VS_POINTER pointer = currentPointer();
  const float x = static_cast<float>(pointer.x);
  const float y = static_cast<float>(pointer.y);
  if (!(slideLeft < x && x < slideRight && slideTop < y && y < slideBottom)) return;
  dragging = true;
  lastPointerX = pointer.x;
  lastPointerY = pointer.y;
  dragStartTime = appFrameClock();
  runningTurns.clear();  // a turn in progress stops where it is, without its callback
  if (delegate) delegate->onSlideStarted();
}

void VCSlideEffect::onMove() {
  if (!dragging || !target) return;
  const VS_POINTER pointer = currentPointer();
  if (turnType == TURN_HORIZONTAL)
    target->position.x += static_cast<float>(pointer.x - lastPointerX);
  else
    target->position.y += static_cast<float>(pointer.y - lastPointerY);
  lastPointerX = pointer.x;
  lastPointerY = pointer.y;
}

bool VCSlideEffect::onRelease() {
  if (!runningTurns.empty()) return false;
  int p = currentPage;
  // Without pages (or a target) there is nothing to measure against.
  if (!target || p < 0 || p >= static_cast<int>(pageTransforms.size())) return false;
  const float dx = target->position.x - pageTransforms[static_cast<std::size_t>(p)].position.x;
  if (turnType == TURN_HORIZONTAL && std::fabs(dx) >= kTurnDistance) {
    const std::uint32_t elapsed = appFrameClock() - dragStartTime;  // unsigned: safe across the wrap
    if (elapsed <= kFlickMilliseconds) {
      p = dx < 0.0f ? p + 1 : p - 1;
    } else {
      const float x = static_cast<float>(currentPointer().x);
      if (x < thresholdLeft)
        ++p;
      else if (x > thresholdRight)
        --p;
    }
  }
  float moved = std::fabs(dx);
  if (turnType != TURN_HORIZONTAL) {
    const int measured = p >= 0 && p < static_cast<int>(pageTransforms.size()) ? p : currentPage;
    moved = std::fabs(target->position.y - pageTransforms[static_cast<std::size_t>(measured)].position.y);
  }
  if (!goToPage(p)) goToPage(currentPage);  // no such page: snap back
  return moved >= kClickDistance;
}
