// The level's windows drawn with the shipped art and fonts through OpenGL without any X server:
// the cards stand where their art puts them, the won stars are the teal half of the strip, and a
// screenshot of each scene lands in screenshots/level_windows/ of the build folder.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/gl_device.h"
#include "engine/platform/system_window.h"
#include "engine/render/renderer.h"
#include "engine/render/renderer_textures.h"
#include "engine/render/sprite.h"
#include "game/gameplay/level_result.h"
#include "game/windows/game_finish_window.h"
#include "game/windows/second_chance.h"
#include "tests/game/windows/level_windows_fixture.h"

namespace {

using namespace level_windows_test;
namespace fs = std::filesystem;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class LevelWindowsRenderTest : public LevelWindowsTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = std::make_unique<VCSystemWindow>(kWidth, kHeight);
    std::string error;
    ASSERT_TRUE(window_->create("level windows", &error)) << error;
    auto device = createGlDevice(*window_, &error);
    ASSERT_TRUE(device) << error;
    device_ = device.get();
    renderer_ = std::make_unique<VCRenderer>();
    ASSERT_EQ(renderer_->init(std::move(device)), 1);
    gRenderer = renderer_.get();
    LevelWindowsTest::SetUp();
    // The renderer's own textures, from the shipped data folder.
    gResourceTextures = nullptr;
    installRendererTextures();
    fs::create_directory_symlink(sourcePath("Resources/data"), resources() / "data");
    for (const char* folder : {"data/share/font", "data/share/gameplay", "data/share/image/gui"})
      ASSERT_EQ(openRepository(folder), 1) << folder;
    backdrop_ = std::make_unique<VEL::G_SPRITE>("data/share/gameplay level_background.png");
    backdrop_->acquire();
    backdrop_->setHotSpot(0.0f, 0.0f, 0);
    addPack();
    addPlayer(0, 120);
  }
  void TearDown() override {
    if (backdrop_) backdrop_->release();
    backdrop_.reset();
    LevelWindowsTest::TearDown();
    gRenderer = nullptr;
    renderer_.reset();
    window_.reset();
  }

  // Draws the level's backdrop and the open windows, saves the picture as name.png and keeps it.
  void photograph(const std::string& name) {
    // The stars and other bots of the windows come to rest too.
    for (int frame = 0; frame < 200; ++frame) {
      bool busy = false;
      for (VCWindow* window : context->windowManager.openWindows)
        busy = busy || window->animating || !window->updateBots.empty() || !window->transitionBots.empty();
      if (!busy) break;
      step();
    }
    ASSERT_EQ(renderer_->beginFrame(), 1);
    backdrop_->draw();
    context->windowManager.draw();
    renderer_->flush();
    pixels_ = device_->readBackBuffer(0, 0, kWidth, kHeight);
    renderer_->endFrame();
    ASSERT_EQ(pixels_.size(), static_cast<std::size_t>(kWidth * kHeight));
    std::vector<unsigned char> rgba(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
      rgba[i * 4] = static_cast<unsigned char>(pixels_[i] >> 16);
      rgba[i * 4 + 1] = static_cast<unsigned char>(pixels_[i] >> 8);
      rgba[i * 4 + 2] = static_cast<unsigned char>(pixels_[i]);
      rgba[i * 4 + 3] = 255;
    }
    const fs::path folder = fs::path(NONOGRAM_BINARY_DIR) / "screenshots" / "level_windows";
    fs::create_directories(folder);
    EXPECT_NE(stbi_write_png((folder / (name + ".png")).string().c_str(), kWidth, kHeight, 4, rgba.data(),
                             kWidth * 4),
              0);
  }
  Rgb at(int x, int y) const {
    const std::uint32_t argb = pixels_[static_cast<std::size_t>(y) * kWidth + x];
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF)};
  }
  // Teal: green and blue well above red.
  bool teal(int x, int y) const {
    const Rgb c = at(x, y);
    return c.g > c.r + 40 && c.b > c.r + 30;
  }
  // Ink of text in the box: pixels much darker than the card.
  int darkPixels(int left, int top, int right, int bottom) const {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) count += at(x, y).r < 150 ? 1 : 0;
    return count;
  }

  std::unique_ptr<VCSystemWindow> window_;
  std::unique_ptr<VCRenderer> renderer_;
  VIRenderDevice* device_ = nullptr;
  std::unique_ptr<VEL::G_SPRITE> backdrop_;
  std::vector<std::uint32_t> pixels_;
};

TEST_F(LevelWindowsRenderTest, TheLevelStartCardShowsTitleTipAndPlay) {
  addShipped("GP_Start");
  startLevel();
  game->openWindow("GP_Start", false);
  photograph("level_start");
  // The title above the rule, the tip below it, the teal button at the bottom.
  EXPECT_GT(darkPixels(440, 275, 584, 320), 50);
  EXPECT_GT(darkPixels(300, 380, 724, 430), 50);
  EXPECT_TRUE(teal(512 - 90, 384 + 98));
  // The card's paper around its centre.
  EXPECT_GT(at(512 - 200, 384 + 60).r, 240);
}

TEST_F(LevelWindowsRenderTest, ThePauseMenuWithItsRestartQuestion) {
  setHearts(true);
  addShipped("GP_Menu");
  addShipped("Confirm_Close_Lvl");
  startLevel();
  game->openWindow("GP_Menu", false);
  photograph("pause_menu");
  EXPECT_TRUE(teal(512 - 100, 384 - 64));
  EXPECT_GT(darkPixels(430, 210, 594, 250), 50);
  window("GP_Menu")->onCommand(3);
  photograph("pause_menu_leave_question");
  EXPECT_TRUE(teal(512 - 84 - 60, 384 + 56));
}

TEST_F(LevelWindowsRenderTest, TheFinishCardFillsTheWonStars) {
  addShipped("GP_Finish");
  startLevel();
  gcLevelResult result;
  result.time = 83.0f;
  result.errors = 1;
  result.hintsUsed = 1;
  result.moneyEarned = 14;
  passFinishResult("GP_Finish", result);
  game->openWindow("GP_Finish", false);
  photograph("finish_two_stars");
  // Stars at 96-pixel steps on the row 86 above the centre: two won, the third an outline.
  EXPECT_TRUE(teal(512 - 96, 384 - 86));
  EXPECT_TRUE(teal(512, 384 - 86));
  EXPECT_FALSE(teal(512 + 96, 384 - 86));
  // The result tiles hold their values.
  EXPECT_GT(darkPixels(400, 368, 500, 392), 20);
}

TEST_F(LevelWindowsRenderTest, TheSecondChanceQuestions) {
  for (const char* name : {"Confirm_SecondChance", "Confirm_SecondChanceBuy", "Confirm_SecondChanceNoMoney"})
    addShipped(name);
  pugi::xml_document store;
  store.load_string("<store><item name=\"secondchance\" endless=\"1\" value=\"1\" price=\"150\"/></store>");
  context->storeItems.loadXml(store.document_element());
  startLevel();
  ASSERT_TRUE(offerSecondChance(*game));
  photograph("second_chance");
  EXPECT_TRUE(teal(512 - 182 - 60, 384 + 64));
  window("Confirm_SecondChance")->onCommand(4);
  photograph("second_chance_short_of_money");
  EXPECT_GT(darkPixels(300, 330, 724, 390), 100);
}

}  // namespace
