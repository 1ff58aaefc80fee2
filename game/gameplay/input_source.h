// What the level reads of the input state: the pointer in logical pixels and the key counters
// (0 up, 1 just pressed, 2 to 125 held, 255 just released; the mouse buttons are the keys 1 and 2).
#pragma once
#include <cstdint>

#include "engine/platform/maths.h"

class gcInputSource {
 public:
  virtual ~gcInputSource() = default;
  virtual VS_VECTOR2 pointer() const = 0;
  virtual std::uint8_t keyState(int code) const = 0;
};

// The engine's input state (nothing is down and the pointer is at 0, 0 without one).
class gcEngineInput : public gcInputSource {
 public:
  VS_VECTOR2 pointer() const override;
  std::uint8_t keyState(int code) const override;

  // One for every level controller that has no other source.
  static const gcEngineInput& instance();
};
