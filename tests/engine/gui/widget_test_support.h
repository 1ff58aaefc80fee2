// Test helpers for the widgets: the drawable fixture with an input state whose pointer and
// mouse-button counters the tests set, and a callback that counts its calls.
#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/input.h"
#include "tests/support/recording_renderer.h"

namespace widget_test {

// Calls of the counting callbacks and the argument of the last one (widgets pass themselves,
// actions their user data).
inline int gCallbackCalls = 0;
inline std::intptr_t gCallbackArgument = 0;

class WidgetTest : public test_support::DrawableTest {
 protected:
  void SetUp() override {
    DrawableTest::SetUp();
    gInput = &input_;
    gPointerPosition = &input_.pointer();
    gFrameDelta = 0.0f;
    gCallbackCalls = 0;
    gCallbackArgument = 0;
  }
  void TearDown() override {
    gInput = nullptr;
    gPointerPosition = nullptr;
    DrawableTest::TearDown();
  }
  void pointerAt(int x, int y) { input_.pointerMoved(x, y); }
  // Counter of a mouse button (1 left, 2 right, 4 middle); the other two are up.
  void button(int code, std::uint8_t counter) {
    for (int other : {1, 2, 4}) input_.setKeyState(other, kKeyUp);
    input_.setKeyState(code, counter);
  }
  void leftDown() { button(1, kKeyPressed); }
  void leftUp() { button(1, kKeyReleased); }
  static int code(const VS_GUI_EVENT* event) { return event ? event->code : -1; }

  VCInput input_;
};

// A callback record that counts its calls in gCallbackCalls.
inline std::unique_ptr<VS_CALLBACK> countingCallback(std::intptr_t userData = 0) {
  std::unique_ptr<VS_CALLBACK> record = newCallback([](std::intptr_t argument) {
    ++gCallbackCalls;
    gCallbackArgument = argument;
    return 0;
  });
  record->userData = userData;
  return record;
}

}  // namespace widget_test
