// The window and renderer modules through the frame's start-up and shutdown.
#include "engine/render/render_modules.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/system_window.h"
#include "engine/render/renderer.h"
#include "tests/support/app_slots.h"

namespace {

int gResets = 0;
int countReset(std::intptr_t) {
  ++gResets;
  return 0;
}
int startGame(std::intptr_t) { return 1; }

class RenderModulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    savedDriver_ = driver ? driver : "";
    setenv("NONOGRAM_NO_MESSAGE_BOX", "1", 1);
    savedModules_ = gEngineModules;
    installWindowAndRendererModules();
    gAppSettings = appInitGlobals();
    slots_.set(AppEvent::INIT, &startGame);
    slots_.set(AppEvent::DEVICE_RESET, &countReset);
    gResets = 0;
  }
  void TearDown() override {
    gEngineModules = savedModules_;
    if (savedDriver_.empty())
      unsetenv("SDL_VIDEODRIVER");
    else
      setenv("SDL_VIDEODRIVER", savedDriver_.c_str(), 1);
  }

  std::string savedDriver_;
  VS_ENGINE_MODULES savedModules_;
  test_support::ScopedAppSlots slots_;
};

TEST_F(RenderModulesTest, WithoutOpenGlTheStartUpFailsAndSaysWhy) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "an earlier test in this process chose the video driver";
  setenv("SDL_VIDEODRIVER", "dummy", 1);  // a video driver without OpenGL
  testing::internal::CaptureStderr();
  EXPECT_EQ(appInit(""), -112);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("The game window cannot be opened"), std::string::npos) << said;
  EXPECT_EQ(gSystemWindow, nullptr);
  EXPECT_EQ(gRenderer, nullptr);
  EXPECT_EQ(gFrameInput, nullptr);
}

TEST_F(RenderModulesTest, TheDeviceResetsOnceAtStartAndOnceForEachModeChange) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ASSERT_EQ(appInit(""), 1);
  ASSERT_NE(gRenderer, nullptr);
  ASSERT_NE(gSystemWindow, nullptr);
  EXPECT_EQ(gFrameRenderer, gRenderer);
  EXPECT_EQ(gAppSettings->desktopWidth, gDesktopWidth);
  EXPECT_EQ(gResets, 1);
  EXPECT_EQ(gRenderer->beginFrame(), 1);
  EXPECT_EQ(gRenderer->endFrame(), 0);

  appSetFullscreen(true);
  EXPECT_EQ(gResets, 2);
  EXPECT_TRUE(gSystemWindow->fullscreen());
  appSetFullscreen(true);  // no change, no reset
  EXPECT_EQ(gResets, 2);
  appSetFullscreen(false);
  EXPECT_EQ(gResets, 3);
  EXPECT_FALSE(gSystemWindow->fullscreen());
  EXPECT_EQ(gRenderer->beginFrame(), 1);  // the same context draws on
  EXPECT_EQ(gRenderer->endFrame(), 0);

  appShutdown();
  EXPECT_EQ(gRenderer, nullptr);
  EXPECT_EQ(gSystemWindow, nullptr);
}

}  // namespace
