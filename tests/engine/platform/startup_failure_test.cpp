#include <gtest/gtest.h>

#include "engine/platform/app_frame.h"
#include "tests/support/app_slots.h"

namespace {

// Start-up through module seams that fail: appInit must report failure, not run windowless.
struct FakeModules {
  static bool windowFails;
  static bool rendererFails;
  static int windowsDestroyed;
  static int inputsDestroyed;
  static int inits;

  class Input : public VIFrameInput {
   public:
    void ageKeys() override {}
    int pumpMessages() override { return 0; }
    void setMode(int, int, bool, bool) override {}
  };
  class Renderer : public VIFrameRenderer {
   public:
    int beginFrame() override { return 1; }
    int endFrame() override { return 0; }
    void setDisplayMode(int, int, bool, bool) override {}
  };
  static Input input;
  static Renderer renderer;

  static VIFrameInput* createInput(VS_APP_SETTINGS&) { return windowFails ? nullptr : &input; }
  static void destroyInput() { ++inputsDestroyed; }
  static void destroyWindow() { ++windowsDestroyed; }
  static VIFrameRenderer* createRenderer(VS_APP_SETTINGS&) { return rendererFails ? nullptr : &renderer; }
  static void destroyRenderer() {}
  static int onInit(std::intptr_t) {
    ++inits;
    return 1;
  }
};
bool FakeModules::windowFails = false;
bool FakeModules::rendererFails = false;
int FakeModules::windowsDestroyed = 0;
int FakeModules::inputsDestroyed = 0;
int FakeModules::inits = 0;
FakeModules::Input FakeModules::input;
FakeModules::Renderer FakeModules::renderer;

TEST(StartupFailure, AMissingWindowOrRendererFailsTheStartUp) {
  const VS_ENGINE_MODULES saved = gEngineModules;
  gEngineModules = VS_ENGINE_MODULES{};
  gEngineModules.createInputAndWindow = &FakeModules::createInput;
  gEngineModules.destroyInput = &FakeModules::destroyInput;
  gEngineModules.destroyWindow = &FakeModules::destroyWindow;
  gEngineModules.createRenderer = &FakeModules::createRenderer;
  gEngineModules.destroyRenderer = &FakeModules::destroyRenderer;
  test_support::ScopedAppSlots slots;
  slots.set(AppEvent::INIT, &FakeModules::onInit);
  gAppSettings = appInitGlobals();

  struct Case {
    bool windowFails, rendererFails;
    int inputsDestroyed, windowsDestroyed;
  };
  for (const Case& c : {Case{true, false, 0, 1}, Case{false, true, 1, 1}}) {
    FakeModules::windowFails = c.windowFails;
    FakeModules::rendererFails = c.rendererFails;
    FakeModules::inputsDestroyed = FakeModules::windowsDestroyed = FakeModules::inits = 0;
    EXPECT_EQ(appInit(""), -112);
    EXPECT_EQ(FakeModules::inits, 0);  // the game's start-up never ran
    EXPECT_EQ(gFrameInput, nullptr);
    EXPECT_EQ(gFrameRenderer, nullptr);
    EXPECT_EQ(FakeModules::inputsDestroyed, c.inputsDestroyed);
    EXPECT_EQ(FakeModules::windowsDestroyed, c.windowsDestroyed);
  }

  FakeModules::windowFails = FakeModules::rendererFails = false;
  EXPECT_EQ(appInit(""), 1);
  EXPECT_EQ(FakeModules::inits, 1);
  appShutdown();
  gEngineModules = saved;
}

}  // namespace
