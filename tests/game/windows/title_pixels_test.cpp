// The shipped title screen drawn through OpenGL without any X server, as the player sees it after
// loading with a profile: the pictures are kept under the build folder (screenshots/title.png,
// title_link_hovered.png, title_profiles.png) for people to look at, and a few pixels are checked.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/gl_device.h"
#include "engine/platform/system_window.h"
#include "game/windows/title_top_window.h"
#include "tests/game/windows/screen_test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// The largest channel difference.
int distance(Rgb a, Rgb b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class TitlePixelsTest : public screen_test::ScreenTest {
 protected:
  void setUpRenderer() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = std::make_unique<VCSystemWindow>(kWidth, kHeight);
    std::string error;
    ASSERT_TRUE(window_->create("title pixels", &error)) << error;
    auto device = createGlDevice(*window_, &error);
    ASSERT_TRUE(device) << error;
    glRenderer_ = std::make_unique<VCRenderer>();
    ASSERT_EQ(glRenderer_->init(std::move(device)), 1);
    gRenderer = glRenderer_.get();
  }
  void TearDown() override {
    ScreenTest::TearDown();
    glRenderer_.reset();
    // Video stays up for the process, as the GL library does.
    window_.reset();
  }

  // One frame of the open windows, read back before it is shown and kept as a picture.
  void drawFrame(const std::string& picture) {
    ASSERT_EQ(glRenderer_->beginFrame(), 1);
    manager().draw();
    glRenderer_->flush();
    pixels_ = glRenderer_->device()->readBackBuffer(0, 0, kWidth, kHeight);
    glRenderer_->endFrame();
    ASSERT_EQ(pixels_.size(), static_cast<std::size_t>(kWidth * kHeight));
    std::vector<std::uint8_t> rgba;
    for (std::uint32_t pixel : pixels_)
      rgba.insert(rgba.end(), {channel(pixel, 16), channel(pixel, 8), channel(pixel, 0), 255});
    const fs::path folder = fs::path(NONOGRAM_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    stbi_write_png((folder / picture).string().c_str(), kWidth, kHeight, 4, rgba.data(), kWidth * 4);
  }
  Rgb at(int x, int y) const {
    const std::uint32_t pixel = pixels_[static_cast<std::size_t>(y * kWidth + x)];
    return {channel(pixel, 16), channel(pixel, 8), channel(pixel, 0)};
  }
  // Whether some pixel of the box is within the tolerance of the colour.
  bool boxHolds(int left, int top, int right, int bottom, Rgb colour, int tolerance) const {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (distance(at(x, y), colour) <= tolerance) return true;
    return false;
  }

 private:
  static std::uint8_t channel(std::uint32_t pixel, int shift) {
    return static_cast<std::uint8_t>(pixel >> shift);
  }

  std::unique_ptr<VCSystemWindow> window_;
  std::unique_ptr<VCRenderer> glRenderer_;
  std::vector<std::uint32_t> pixels_;
};

const Rgb kPaper{0xF3, 0xEE, 0xE5};
const Rgb kCard{0xFC, 0xFA, 0xF6};
const Rgb kTeal{0x2E, 0x8C, 0x85};
const Rgb kInk{0x3D, 0x48, 0x56};
const Rgb kInkSoft{0x6B, 0x76, 0x84};

TEST_F(TitlePixelsTest, TheTitleWithItsGreetingAndTheProfilesOverIt) {
  loadShipped({"Title", "Title_Top", "Players"});
  addProfile(L"Ann");
  game->openWindow("Title", false);
  settle();
  ASSERT_TRUE(isOpen("Title_Top"));

  drawFrame("title.png");
  EXPECT_LE(distance(at(200, 720), kPaper), 3);
  EXPECT_LE(distance(at(400, 486), kTeal), 3);  // Play, beside its label
  EXPECT_LE(distance(at(320, 80), kCard), 3);   // the greeting's card
  // "Hello, Ann!" in ink on the card, the link in the soft ink under it.
  EXPECT_TRUE(boxHolds(380, 45, 650, 90, kInk, 12));
  // The link's thin strokes never reach their full colour.
  EXPECT_TRUE(boxHolds(440, 100, 590, 124, kInkSoft, 32));
  EXPECT_FALSE(boxHolds(440, 100, 590, 124, kTeal, 32));

  auto* top = window<gcWindow_TitleTop>("Title_Top");
  input_.pointerMoved(512, 112);
  manager().pointerMoved();
  ASSERT_TRUE(top->linkHovered);
  drawFrame("title_link_hovered.png");
  EXPECT_TRUE(boxHolds(440, 100, 590, 124, kTeal, 32));

  game->openWindow("Players", false);
  settle();
  drawFrame("title_profiles.png");
  // The only profile is selected: its row carries the teal highlight; the dialog's card is light.
  EXPECT_LE(distance(at(660, 238), kTeal), 3);
  EXPECT_LE(distance(at(320, 640 - 30), kCard), 3);
}

}  // namespace
