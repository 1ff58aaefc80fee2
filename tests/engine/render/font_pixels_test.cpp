// A shipped font drawn on the OpenGL device: the ink of every glyph lands where the layout rules
// put it, worked out here from the description and the atlas alone.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/gl_device.h"
#include "engine/platform/system_window.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"

namespace {

const std::string kFolder = std::string(NONOGRAM_SOURCE_DIR) + "/Resources/data/share/font/";
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

struct Box {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  void add(int x, int y) {
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
};

// Where the layout rules put the ink of a text: centred lines (alignment 4) around (x, y).
class ExpectedInk {
 public:
  ExpectedInk(const pugi::xml_node& font, const stbi_uc* atlas, int atlasWidth)
      : atlas_(atlas), width_(atlasWidth) {
    lineHeight_ = font.child("common").attribute("lineHeight").as_int();
    for (const pugi::xml_node& c : font.child("chars").children("char"))
      glyphs_[c.attribute("id").as_int()] = c;
    for (const pugi::xml_node& k : font.child("kernings").children("kerning"))
      kerning_[{k.attribute("first").as_int(), k.attribute("second").as_int()}] =
          k.attribute("amount").as_int();
  }

  // The coverage (0..1) of every pixel the glyphs cover at all.
  void lay(const std::wstring& text, int x, int y) {
    std::vector<std::wstring> lines(1);
    for (wchar_t c : text) {
      if (c == L'\n')
        lines.emplace_back();
      else
        lines.back() += c;
    }
    int top = y - static_cast<int>(lines.size()) * lineHeight_ / 2;
    int previous = 0;
    for (const std::wstring& line : lines) {
      int advance = 0;
      for (wchar_t c : line) advance += glyphs_.count(c) ? glyphs_[c].attribute("xadvance").as_int() : 0;
      int pen = x - advance / 2;
      for (wchar_t c : line) {
        if (!glyphs_.count(c)) continue;
        const pugi::xml_node g = glyphs_[c];
        const auto pair = kerning_.find({previous, static_cast<int>(c)});
        const int left = pen + g.attribute("xoffset").as_int() + (pair == kerning_.end() ? 0 : pair->second);
        const int glyphTop = top + g.attribute("yoffset").as_int();
        for (int j = 0; j < g.attribute("height").as_int(); ++j)
          for (int i = 0; i < g.attribute("width").as_int(); ++i) {
            const int alpha =
                atlas_[((g.attribute("y").as_int() + j) * width_ + g.attribute("x").as_int() + i) * 4 + 3];
            if (alpha == 0) continue;
            // Kerned glyphs overlap; the second is blended over the first.
            double& covered = coverage[{left + i, glyphTop + j}];
            covered += alpha / 255.0 * (1.0 - covered);
          }
        pen += g.attribute("xadvance").as_int();
        previous = c;
      }
      top += lineHeight_;
    }
  }

  std::map<std::pair<int, int>, double> coverage;

 private:
  const stbi_uc* atlas_;
  int width_;
  int lineHeight_ = 0;
  std::map<int, pugi::xml_node> glyphs_;
  std::map<std::pair<int, int>, int> kerning_;
};

class FontPixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = std::make_unique<VCSystemWindow>(kWidth, kHeight);
    std::string error;
    ASSERT_TRUE(window_->create("font pixels", &error)) << error;
    auto device = createGlDevice(*window_, &error);
    ASSERT_TRUE(device) << error;
    device_ = device.get();
    renderer_ = std::make_unique<VCRenderer>();
    ASSERT_EQ(renderer_->init(std::move(device)), 1);
    gRenderer = renderer_.get();
  }
  void TearDown() override {
    gRenderer = nullptr;
    renderer_.reset();
    // Video stays up for the process, as the GL library does.
    window_.reset();
  }

  std::unique_ptr<VCSystemWindow> window_;
  std::unique_ptr<VCRenderer> renderer_;
  VIRenderDevice* device_ = nullptr;
};

TEST_F(FontPixelsTest, ShippedFontInkLandsWhereTheLayoutSays) {
  pugi::xml_document description;
  ASSERT_TRUE(description.load_file((kFolder + "font_title.xml").c_str()));
  int atlasWidth = 0, atlasHeight = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> atlas(
      stbi_load((kFolder + "font_title.png").c_str(), &atlasWidth, &atlasHeight, &channels, 4),
      stbi_image_free);
  ASSERT_TRUE(atlas);
  VS_TEXTURE* texture = renderer_->loadTextureFile(kFolder + "font_title.png");
  ASSERT_NE(texture, renderer_->defaultTexture());

  VCFont font;
  ASSERT_TRUE(font.load(&description, texture, 600));
  font.alignment = 4;
  font.color = 0xFFFF0000;
  // Two centred lines, the kerning pairs T-o and A-V, and a percent sign printed as it stands.
  const std::wstring text = L"Nonogram\nTo AV 100%";
  ExpectedInk expected(description.child("font"), atlas.get(), atlasWidth);
  expected.lay(text, 512, 300);
  ASSERT_FALSE(expected.coverage.empty());

  // Red text over the grey clear colour: the red channel tells the coverage of each pixel.
  const auto drawWith = [&](std::uint32_t word) {
    font.state = word;
    std::map<std::pair<int, int>, double> drawn;
    EXPECT_EQ(renderer_->beginFrame(), 1);
    font.printText(512.0f, 300.0f, text);
    renderer_->flush();
    const std::vector<std::uint32_t> pixels = device_->readBackBuffer(0, 0, kWidth, kHeight);
    renderer_->endFrame();
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight && !pixels.empty(); ++y)
      for (int x = 0; x < kWidth; ++x) {
        const std::uint32_t argb = pixels[static_cast<std::size_t>(y) * kWidth + x];
        if ((argb & 0xFFFFFF) == 0x444444) continue;
        EXPECT_GT((argb >> 16) & 0xFF, (argb >> 8) & 0xFF) << x << ", " << y;
        drawn[{x, y}] = (static_cast<int>((argb >> 16) & 0xFF) - 0x44) / double(0xFF - 0x44);
      }
    return drawn;
  };

  // Point-filtered, every pixel shows exactly the coverage of the texel the layout puts there.
  const auto crisp = drawWith(VE_RENDER_STATE::SPRITES & ~VE_RENDER_STATE::FILTER_MASK);
  int wrong = 0;
  for (const auto& entry : expected.coverage) {
    const auto found = crisp.find(entry.first);
    const double alpha = found == crisp.end() ? 0.0 : found->second;
    if (std::abs(alpha - entry.second) > 2.0 / 255.0) ++wrong;
  }
  for (const auto& entry : crisp)
    if (!expected.coverage.count(entry.first)) ++wrong;
  EXPECT_EQ(wrong, 0) << "of " << expected.coverage.size() << " covered pixels";

  // With the font's own word the filter may bleed into neighbouring pixels, no further; the ink
  // keeps its amount and its place.
  const auto shown = drawWith(VE_RENDER_STATE::SPRITES);
  Box laidOut, drawn;
  double expectedX = 0, expectedY = 0, expectedMass = 0, drawnX = 0, drawnY = 0, drawnMass = 0;
  for (const auto& entry : expected.coverage) {
    laidOut.add(entry.first.first, entry.first.second);
    expectedX += entry.first.first * entry.second;
    expectedY += entry.first.second * entry.second;
    expectedMass += entry.second;
  }
  int stray = 0;
  for (const auto& entry : shown) {
    const int x = entry.first.first, y = entry.first.second;
    drawn.add(x, y);
    drawnX += x * entry.second;
    drawnY += y * entry.second;
    drawnMass += entry.second;
    bool near = false;
    for (int dy = -1; dy <= 1 && !near; ++dy)
      for (int dx = -1; dx <= 1 && !near; ++dx) near = expected.coverage.count({x + dx, y + dy}) != 0;
    if (!near) ++stray;
  }
  EXPECT_EQ(stray, 0) << "pixels drawn away from every glyph";
  EXPECT_NEAR(drawn.left, laidOut.left, 1);
  EXPECT_NEAR(drawn.top, laidOut.top, 1);
  EXPECT_NEAR(drawn.right, laidOut.right, 1);
  EXPECT_NEAR(drawn.bottom, laidOut.bottom, 1);
  ASSERT_GT(drawnMass, 0.0);
  EXPECT_NEAR(drawnMass / expectedMass, 1.0, 0.03);
  EXPECT_NEAR(drawnX / drawnMass, expectedX / expectedMass, 0.5);
  EXPECT_NEAR(drawnY / drawnMass, expectedY / expectedMass, 0.5);
}

}  // namespace
