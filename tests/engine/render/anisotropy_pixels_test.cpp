// What the anisotropic filter of the sprite word changes on screen: a detailed sprite drawn at
// scale 1, scaled down and rotated, once with the device's full anisotropy and once with 1x, and
// the two pictures compared pixel by pixel. Also run on the private X server (GLX on the window).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/platform/gl_device.h"
#include "engine/platform/image_decoder.h"
#include "engine/platform/system_window.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/gl_window_test.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using render_test::kQuadIndices;

struct SpriteCase {
  const char* name;
  float scaleX, scaleY, rotation;
};

// The ways the scenes draw sprites: as they are, shrunk or grown by a tween, turned.
const SpriteCase kCases[] = {
    {"scale 1", 1.0f, 1.0f, 0.0f},
    {"scaled down to 0.6", 0.6f, 0.6f, 0.0f},
    {"scaled down to 0.3", 0.3f, 0.3f, 0.0f},
    {"rotated 30 degrees", 1.0f, 1.0f, 0.5236f},
    {"rotated and scaled down", 0.5f, 0.5f, 1.1f},
    {"scaled up to 1.7", 1.7f, 1.7f, 0.2f},
    // Never drawn by the scenes; shows whether the device filters anisotropically at all.
    {"squeezed to 0.2 by 1", 0.2f, 1.0f, 0.0f},
};

// Fine stripes and a checker: every texel differs from its neighbours.
std::vector<std::uint8_t> detailedTexels(int width, int height) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool ink = ((x / 2 + y / 2) % 2 == 0) != (x % 3 == 0);
      rgba.insert(rgba.end(),
                  {static_cast<std::uint8_t>(ink ? 40 : 240), static_cast<std::uint8_t>(ink ? 60 : 230),
                   static_cast<std::uint8_t>(x * 4), 255});
    }
  return rgba;
}

// The largest of the red, green and blue differences of two A8R8G8B8 pixels.
int largestChannelDifference(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int shift = 0; shift < 24; shift += 8)
    largest = std::max(
        largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return largest;
}

class AnisotropyPixels : public render_test::GlWindowTest {
 protected:
  // The sprite of each case, drawn with the sprite word, through a device with that anisotropy.
  std::vector<std::vector<std::uint32_t>> draw(float anisotropy) {
    std::string error;
    VS_GL_DEVICE_OPTIONS options;
    options.anisotropy = anisotropy;
    auto owned = createGlDevice(*window, &error, options);
    EXPECT_TRUE(owned) << error;
    if (!owned) return {};
    VIRenderDevice* device = owned.get();
    VCRenderer renderer;
    EXPECT_EQ(renderer.init(std::move(owned)), 1);
    // Not a power of two, like most of the art.
    const auto bytes = render_test::encodePng(120, 90, detailedTexels(120, 90));
    VS_TEXTURE* texture = renderer.loadTextureMemory(bytes.data(), bytes.size());
    std::vector<std::vector<std::uint32_t>> pictures;
    for (const SpriteCase& c : kCases) {
      EXPECT_EQ(renderer.beginFrame(), 1);
      VS_TRANSFORM3 transform;
      transform.position = {300.0f, 300.0f, 0.0f};
      transform.pivot = {60.0f, 45.0f, 0.0f};
      transform.scale = {c.scaleX, c.scaleY, 1.0f};
      transform.rotation.z = c.rotation;
      VS_MATRIX matrix;
      matrixIdentity(matrix);  // the transform is multiplied into it
      matrixFromTransform(matrix, transform);
      renderer.setWorldMatrix(matrix);
      const auto v = render_test::quad(0, 0, 120, 90);
      renderer.addToBatch(v.data(), texture, VE_RENDER_STATE::SPRITES, 4, kQuadIndices, 6);
      renderer.flush();
      pictures.push_back(device->readBackBuffer(150, 150, 300, 300));
      renderer.endFrame();
    }
    renderer.releaseTexture(texture);
    return pictures;
  }
};

// The software rasterizer's anisotropic path moves even a sprite at scale 1 off its texels, where
// 1x shows them; the other cases are printed side by side for the record.
TEST_F(AnisotropyPixels, AtScale1The1xFilterShowsTheTexelsAndFullAnisotropyNoCloser) {
  const auto full = draw(16.0f);
  const auto single = draw(1.0f);
  ASSERT_EQ(full.size(), std::size(kCases));
  ASSERT_EQ(single.size(), std::size(kCases));
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    ASSERT_EQ(full[i].size(), single[i].size());
    int largest = 0;
    long long total = 0;
    int differing = 0;
    for (std::size_t p = 0; p < full[i].size(); ++p) {
      const int worst = largestChannelDifference(full[i][p], single[i][p]);
      largest = std::max(largest, worst);
      total += worst;
      if (worst > 0) ++differing;
    }
    std::cout << kCases[i].name << ", 16x against 1x: " << differing << " pixels differ, largest " << largest
              << ", mean " << static_cast<double>(total) / static_cast<double>(full[i].size()) << "\n";
  }
  // Case 0 at scale 1: the sprite's texel (x, y) lands on the read pixel (90 + x, 105 + y).
  const std::vector<std::uint8_t> texels = detailedTexels(120, 90);
  int offAt[2] = {};
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 120; ++x) {
      const std::uint8_t* texel = &texels[static_cast<std::size_t>(y * 120 + x) * 4];
      const std::uint32_t expected = 0xFF000000u | (texel[0] << 16) | (texel[1] << 8) | texel[2];
      const std::size_t read = static_cast<std::size_t>((105 + y) * 300 + 90 + x);
      offAt[0] = std::max(offAt[0], largestChannelDifference(single[0][read], expected));
      offAt[1] = std::max(offAt[1], largestChannelDifference(full[0][read], expected));
    }
  std::cout << "scale 1 against its texels: 1x " << offAt[0] << ", 16x " << offAt[1] << "\n";
  // The perspective camera places the quad within a tenth of a pixel, and a texel here differs
  // from its neighbour by up to 200 levels.
  EXPECT_LE(offAt[0], 24);
  EXPECT_LE(offAt[0], offAt[1]);
}

// The shipped level backdrop, a soft gradient, over the whole screen at scale 1, against its own
// texels: 1x stays within a few levels of them (the filter's rounding), and no further off than
// full anisotropy, whose path on a software rasterizer moves them further.
TEST_F(AnisotropyPixels, TheBackdropAtScale1ShowsItsOwnTexelsAt1x) {
  VS_IMAGE art;
  ASSERT_TRUE(
      decodeImageFile(NONOGRAM_SOURCE_DIR "/Resources/data/share/gameplay/level_background.png", art));
  ASSERT_EQ(art.width, 1024);
  ASSERT_EQ(art.height, 768);
  int largestAt[2] = {};
  for (const float anisotropy : {1.0f, 16.0f}) {
    SCOPED_TRACE(anisotropy);
    std::string error;
    VS_GL_DEVICE_OPTIONS options;
    options.anisotropy = anisotropy;
    auto owned = createGlDevice(*window, &error, options);
    ASSERT_TRUE(owned) << error;
    VIRenderDevice* device = owned.get();
    VCRenderer renderer;
    ASSERT_EQ(renderer.init(std::move(owned)), 1);
    VS_TEXTURE* texture = renderer.createTexture(
        art.width, art.height, std::vector<std::uint8_t>(art.rgba.data(), art.rgba.data() + art.rgba.size()));
    ASSERT_EQ(renderer.beginFrame(), 1);
    const auto v = render_test::quad(0, 0, 1024, 768);
    renderer.addToBatch(v.data(), texture, VE_RENDER_STATE::SPRITES, 4, kQuadIndices, 6);
    renderer.flush();
    const std::vector<std::uint32_t> shown = device->readBackBuffer(0, 0, 1024, 768);
    renderer.endFrame();
    ASSERT_EQ(shown.size(), 1024u * 768u);
    int largest = 0;
    for (std::size_t p = 0; p < shown.size(); ++p)
      for (int channel = 0; channel < 3; ++channel)
        largest = std::max(largest, std::abs(static_cast<int>((shown[p] >> (16 - 8 * channel)) & 0xFF) -
                                             static_cast<int>(art.rgba[p * 4 + channel])));
    std::cout << anisotropy << "x: largest difference from the texels " << largest << "\n";
    largestAt[anisotropy == 1.0f ? 0 : 1] = largest;
    renderer.releaseTexture(texture);
  }
  EXPECT_LE(largestAt[0], 4);
  EXPECT_LE(largestAt[0], largestAt[1]);
}

TEST(AnisotropyChoice, SoftwareRasterizersStayAt1x) {
  const struct {
    float maximum;
    const char* renderer;
    float expected;
  } cases[] = {
      {16.0f, "llvmpipe (LLVM 15.0.6, 256 bits)", 1.0f},
      {16.0f, "softpipe", 1.0f},
      {16.0f, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 16.0f},
      {0.0f, "AMD Radeon", 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.renderer);
    EXPECT_EQ(anisotropyFor(c.maximum, c.renderer), c.expected);
  }
}

}  // namespace
