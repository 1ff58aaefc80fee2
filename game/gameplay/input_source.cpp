#include "game/gameplay/input_source.h"

#include "engine/platform/input.h"

VS_VECTOR2 gcEngineInput::pointer() const {
  if (!gPointerPosition) return {};
  return {static_cast<float>(gPointerPosition->x), static_cast<float>(gPointerPosition->y)};
}

std::uint8_t gcEngineInput::keyState(int code) const { return gInput ? gInput->keyState(code) : 0; }

const gcEngineInput& gcEngineInput::instance() {
  static const gcEngineInput input;
  return input;
}
