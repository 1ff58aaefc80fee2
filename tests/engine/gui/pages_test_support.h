// Shared helpers of the paged grid tests: a settable pointer and clock, frame updates and a
// delegate of the slide effect that records what it heard.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/animation/base_object.h"
#include "engine/gui/slide_effect.h"
#include "engine/platform/app_frame.h"
#include "engine/platform/input.h"
#include "engine/platform/platform_clock.h"

namespace pages_test {

inline std::uint32_t gNowMs = 0;
inline std::uint32_t fakeNow() { return gNowMs; }

// Points gPointerPosition at its own pointer and runs the clock by hand.
class PointerAndClock : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPointer_ = gPointerPosition;
    gPointerPosition = &pointer;
    savedClock_ = setPlatformClock({&fakeNow, nullptr});
    gNowMs = 4000000000u;  // near the counter's wrap: differences must stay right
  }
  void TearDown() override {
    gPointerPosition = savedPointer_;
    setPlatformClock(savedClock_);
  }
  void pointAt(int x, int y) {
    pointer.x = x;
    pointer.y = y;
  }
  static int send(VEL::VC_BASE& object, int message, std::intptr_t data = 0) {
    return object.handleMessage(message, 0, 0, 0, data);
  }
  // Updates until nothing is left to animate (at most ten seconds of frames).
  static void runFrames(VEL::VC_BASE& object, float dt = 0.05f) {
    gFrameDelta = dt;
    for (int i = 0; i < 200; ++i) send(object, VEL::VC_BASE::MSG_UPDATE);
  }

  VS_POINTER pointer;

 private:
  const VS_POINTER* savedPointer_ = nullptr;
  VS_PLATFORM_CLOCK savedClock_{};
};

class RecordingSlideDelegate : public VCSlideEffectDelegate {
 public:
  void onSlideStarted() override { ++starts; }
  void onPageChanged(int page) override { pages.push_back(page); }
  int starts = 0;
  std::vector<int> pages;
};

}  // namespace pages_test
