#include "engine/platform/system_window.h"

#include <gtest/gtest.h>

#include "engine/platform/screen_size.h"

namespace {

// The window logic without a platform window: letterbox factors and the pointer mapping.
class SystemWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    gDesktopWidth = 0;
    gDesktopHeight = 0;
  }
};

TEST_F(SystemWindowTest, LetterboxFactorsForDesktopSizes) {
  struct Case {
    int desktopWidth, desktopHeight;
    float scale, offsetX, offsetY;
  };
  const Case cases[] = {
      {1920, 1080, 1.40625f, 240.0f, 0.0f},  // bars left and right
      {1280, 1024, 1.25f, 0.0f, 32.0f},      // bars above and below
      {1024, 768, 1.0f, 0.0f, 0.0f},
      {2048, 1536, 2.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    gDesktopWidth = c.desktopWidth;
    gDesktopHeight = c.desktopHeight;
    VCSystemWindow window(kLogicalScreenWidth, kLogicalScreenHeight);
    window.setMode(kLogicalScreenWidth, kLogicalScreenHeight, true, true);
    EXPECT_FLOAT_EQ(window.letterboxScale(), c.scale) << c.desktopWidth;
    EXPECT_FLOAT_EQ(window.letterboxOffsetX(), c.offsetX) << c.desktopWidth;
    EXPECT_FLOAT_EQ(window.letterboxOffsetY(), c.offsetY) << c.desktopWidth;
  }
}

TEST_F(SystemWindowTest, PointerMapsBackToTheLogicalScreen) {
  gDesktopWidth = 1920;
  gDesktopHeight = 1080;
  VCSystemWindow window(kLogicalScreenWidth, kLogicalScreenHeight);
  window.setMode(kLogicalScreenWidth, kLogicalScreenHeight, true, true);
  struct Case {
    int x, y, expectedX, expectedY;
  };
  const Case cases[] = {
      {240, 0, 0, 0},
      {1680, 1080, 1024, 768},
      {960, 540, 512, 384},
      {100, 10, -99, 7},  // in the bar: truncated toward zero, not floored
  };
  for (const Case& c : cases) {
    int x = c.x, y = c.y;
    window.mapPointer(x, y);
    EXPECT_EQ(x, c.expectedX) << c.x;
    EXPECT_EQ(y, c.expectedY) << c.y;
  }
  // Windowed, client pixels are logical pixels.
  window.setMode(kLogicalScreenWidth, kLogicalScreenHeight, false, true);
  int x = 300, y = 200;
  window.mapPointer(x, y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 200);
  // Fullscreen without keep-aspect stretches the picture over the desktop.
  window.setMode(kLogicalScreenWidth, kLogicalScreenHeight, true, false);
  x = 1920;
  y = 540;
  window.mapPointer(x, y);
  EXPECT_EQ(x, 1024);
  EXPECT_EQ(y, 384);
}

TEST(SystemLocale, IsAlwaysNoLocale) { EXPECT_EQ(getSystemLocale(), "no locale"); }

}  // namespace
