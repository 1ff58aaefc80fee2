// Stand-ins for the window and the renderer for tests that run the frame without either: input
// that has nothing to pump, and a renderer that begins every frame and draws nothing.
#pragma once
#include "engine/platform/app_frame.h"

namespace test_support {

class IdleFrameInput : public VIFrameInput {
 public:
  void ageKeys() override {}
  int pumpMessages() override { return 0; }
  void setMode(int, int, bool, bool) override {}
};

class IdleFrameRenderer : public VIFrameRenderer {
 public:
  int beginFrame() override { return 1; }
  int endFrame() override { return 0; }
  void setDisplayMode(int, int, bool, bool) override {}
};

}  // namespace test_support
