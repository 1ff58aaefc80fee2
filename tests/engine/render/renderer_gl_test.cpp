// Pixel tests on the OpenGL backend: draw, read the back buffer before the swap, look at pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "engine/platform/gl_device.h"
#include "engine/platform/system_window.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/gl_window_test.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using render_test::kQuadIndices;
using render_test::quad;
namespace RS = VE_RENDER_STATE;

struct Rgb {
  int r, g, b;
};

Rgb rgb(std::uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
          static_cast<int>(argb & 0xFF)};
}

// Textured triangles with a point filter, so texels stay crisp.
constexpr std::uint32_t kCrisp = RS::ALPHA_BLEND | RS::TEXTURED | (2u << RS::PRIMITIVE_SHIFT);

struct PointParticle {
  float x, y, z, size;
  std::uint32_t color;
  PointParticle* next;
};

class RendererGlTest : public render_test::GlWindowTest {
 protected:
  void SetUp() override {
    GlWindowTest::SetUp();
    if (!HasFatalFailure()) startRenderer();
  }
  // Draws through the callback inside one frame and returns the whole back buffer.
  template <typename DRAW>
  std::vector<std::uint32_t> frame(DRAW draw) {
    EXPECT_EQ(renderer->beginFrame(), 1);
    draw();
    renderer->flush();
    std::vector<std::uint32_t> pixels = device->readBackBuffer(0, 0, 1024, 768);
    renderer->endFrame();
    EXPECT_EQ(pixels.size(), 1024u * 768u);
    return pixels;
  }
  static Rgb at(const std::vector<std::uint32_t>& pixels, int x, int y) { return rgb(pixels[y * 1024 + x]); }
  VS_TEXTURE* png(int width, int height, const std::vector<std::uint8_t>& rgba) {
    const auto bytes = render_test::encodePng(width, height, rgba);
    return renderer->loadTextureMemory(bytes.data(), bytes.size());
  }
  void drawQuad(VS_TEXTURE* texture, std::uint32_t word, float x, float y, float size, std::uint32_t color) {
    const auto v = quad(x, y, size, size, color);
    renderer->addToBatch(v.data(), texture, word, 4, kQuadIndices, 6);
  }
};

#define EXPECT_RGB_NEAR(actual, er, eg, eb)                         \
  do {                                                              \
    const Rgb seen = (actual);                                      \
    EXPECT_NEAR(seen.r, er, 2) << "r " << seen.r << " " << #actual; \
    EXPECT_NEAR(seen.g, eg, 2) << "g " << seen.g << " " << #actual; \
    EXPECT_NEAR(seen.b, eb, 2) << "b " << seen.b << " " << #actual; \
  } while (0)

TEST_F(RendererGlTest, ATintedTextureLandsOnItsPixels) {
  // Four texels: red, green / blue, white; the tint halves every channel.
  const std::vector<std::uint8_t> texels = {255, 0, 0,   255, 0,   255, 0,   255,
                                            0,   0, 255, 255, 255, 255, 255, 255};
  VS_TEXTURE* texture = png(2, 2, texels);
  ASSERT_NE(texture, renderer->defaultTexture());
  const auto pixels = frame([&] { drawQuad(texture, kCrisp, 100, 200, 64, 0xFF808080); });
  EXPECT_RGB_NEAR(at(pixels, 116, 216), 128, 0, 0);
  EXPECT_RGB_NEAR(at(pixels, 148, 216), 0, 128, 0);
  EXPECT_RGB_NEAR(at(pixels, 116, 248), 0, 0, 128);
  EXPECT_RGB_NEAR(at(pixels, 148, 248), 128, 128, 128);
  // Exactly the pixels 100..163 and 200..263 are covered; around them the clear colour.
  EXPECT_RGB_NEAR(at(pixels, 100, 200), 128, 0, 0);
  EXPECT_RGB_NEAR(at(pixels, 163, 263), 128, 128, 128);
  EXPECT_RGB_NEAR(at(pixels, 99, 216), 0x44, 0x44, 0x44);
  EXPECT_RGB_NEAR(at(pixels, 164, 216), 0x44, 0x44, 0x44);
  EXPECT_RGB_NEAR(at(pixels, 116, 199), 0x44, 0x44, 0x44);
  EXPECT_RGB_NEAR(at(pixels, 116, 264), 0x44, 0x44, 0x44);
}

TEST_F(RendererGlTest, AlphaAdditiveAndOpaqueBlending) {
  VS_TEXTURE* red = png(1, 1, {255, 0, 0, 255});
  const std::uint32_t halfAlpha = 0x80FFFFFF;
  const auto pixels = frame([&] {
    drawQuad(red, kCrisp, 0, 0, 32, halfAlpha);
    drawQuad(red, kCrisp | RS::ADDITIVE, 100, 0, 32, halfAlpha);
    drawQuad(red, kCrisp | RS::BLEND_OFF, 200, 0, 32, halfAlpha);
    drawQuad(red, kCrisp & ~RS::TEXTURED, 300, 0, 32, 0xFF00FF00);  // colour only
  });
  // Over the 0x44 grey: src x a + dst x (1 - a), then src x a + dst, then src alone.
  EXPECT_RGB_NEAR(at(pixels, 16, 16), 162, 34, 34);
  EXPECT_RGB_NEAR(at(pixels, 116, 16), 196, 68, 68);
  EXPECT_RGB_NEAR(at(pixels, 216, 16), 255, 0, 0);
  EXPECT_RGB_NEAR(at(pixels, 316, 16), 0, 255, 0);
}

// The depth buffer is cleared for the first depth-tested draw of a frame, not at its start: what
// one frame left there never hides the next frame's drawing, and within a frame the test holds.
TEST_F(RendererGlTest, EveryFrameStartsWithAClearDepthBuffer) {
  VS_TEXTURE* white = png(1, 1, {255, 255, 255, 255});
  const auto square = [&](float z, std::uint32_t color) {
    auto v = quad(312, 184, 400, 400, color);
    for (VS_VERTEX& vertex : v) vertex.z = z;
    renderer->addToBatch(v.data(), white, kCrisp | RS::DEPTH_TEST, 4, kQuadIndices, 6);
  };
  const auto nearThenBehind = frame([&] {
    square(0.0f, 0xFFFF0000);
    square(-50.0f, 0xFF00FF00);
  });
  EXPECT_RGB_NEAR(at(nearThenBehind, 512, 384), 255, 0, 0);
  // A frame without depth testing in between, then the square behind alone.
  frame([&] { drawQuad(white, kCrisp, 0, 0, 8, 0xFFFFFFFF); });
  const auto behindAlone = frame([&] { square(-50.0f, 0xFF00FF00); });
  EXPECT_RGB_NEAR(at(behindAlone, 512, 384), 0, 255, 0);
}

TEST_F(RendererGlTest, APointSpriteShowsItsTextureUpright) {
  // Top row red, bottom row blue: the sprite's texture origin is its upper left corner.
  VS_TEXTURE* texture = png(1, 2, {255, 0, 0, 255, 0, 0, 255, 255});
  PointParticle second{600, 300, 0, 8, 0xFFFFFFFF, nullptr};
  PointParticle first{300, 300, 0, 16, 0xFFFFFFFF, &second};
  const std::uint32_t word = RS::ALPHA_BLEND | RS::TEXTURED | (3u << RS::PRIMITIVE_SHIFT);
  const auto pixels = frame([&] { renderer->drawPoints(&first, texture, word); });
  EXPECT_RGB_NEAR(at(pixels, 300, 294), 255, 0, 0);
  EXPECT_RGB_NEAR(at(pixels, 300, 305), 0, 0, 255);
  EXPECT_RGB_NEAR(at(pixels, 300, 290), 0x44, 0x44, 0x44);  // 16 pixels across, no more
  EXPECT_RGB_NEAR(at(pixels, 310, 300), 0x44, 0x44, 0x44);
  EXPECT_RGB_NEAR(at(pixels, 600, 297), 255, 0, 0);
  EXPECT_RGB_NEAR(at(pixels, 600, 302), 0, 0, 255);
}

TEST_F(RendererGlTest, AFileThatIsNotAnImageDrawsTheDefaultTexture) {
  VS_TEXTURE* texture = renderer->loadTextureFile(NONOGRAM_SOURCE_DIR "/CMakeLists.txt");
  ASSERT_EQ(texture, renderer->defaultTexture());
  EXPECT_EQ(texture->width, 16);
  // The default texture is transparent black: invisible when blended, black when not.
  const auto pixels = frame([&] {
    drawQuad(texture, kCrisp, 0, 0, 32, 0xFFFFFFFF);
    drawQuad(texture, kCrisp | RS::BLEND_OFF, 100, 0, 32, 0xFFFFFFFF);
  });
  EXPECT_RGB_NEAR(at(pixels, 16, 16), 0x44, 0x44, 0x44);
  EXPECT_RGB_NEAR(at(pixels, 116, 16), 0, 0, 0);
}

TEST_F(RendererGlTest, ATextureDecodedOnAnotherThreadDrawsOnTheMainOne) {
  const auto bytes = render_test::encodePng(8, 8, render_test::solid(8, 8, 0, 200, 100, 255));
  VS_TEXTURE* texture = nullptr;
  std::thread loader([&] { texture = renderer->loadTextureMemory(bytes.data(), bytes.size()); });
  loader.join();
  ASSERT_NE(texture, renderer->defaultTexture());
  EXPECT_EQ(texture->texture, 0u);
  const auto pixels = frame([&] { drawQuad(texture, kCrisp, 500, 500, 20, 0xFFFFFFFF); });
  EXPECT_RGB_NEAR(at(pixels, 510, 510), 0, 200, 100);
}

TEST_F(RendererGlTest, BatchesShareTheStreamingBuffersWithoutReallocatingThem) {
  // Two textures taking turns: every quad is its own batch, each written after the one before.
  VS_TEXTURE* red = png(1, 1, {255, 0, 0, 255});
  VS_TEXTURE* blue = png(1, 1, {0, 0, 255, 255});
  constexpr int kQuads = 60;
  constexpr int kFrames = 120;  // enough to use the vertex ring up once
  const VS_DEVICE_COUNTERS before = device->counters();
  std::vector<std::uint32_t> pixels;
  for (int f = 0; f < kFrames; ++f)
    pixels = frame([&] {
      for (int i = 0; i < kQuads; ++i)
        drawQuad(i % 2 ? blue : red, kCrisp, 16.0f * (i % 60), 16.0f * (f % 8), 12, 0xFFFFFFFF);
    });
  for (int i = 0; i < kQuads; ++i) {
    SCOPED_TRACE(i);
    if (i % 2)
      EXPECT_RGB_NEAR(at(pixels, 16 * i + 6, 16 * ((kFrames - 1) % 8) + 6), 0, 0, 255);
    else
      EXPECT_RGB_NEAR(at(pixels, 16 * i + 6, 16 * ((kFrames - 1) % 8) + 6), 255, 0, 0);
  }
  const VS_DEVICE_COUNTERS after = device->counters();
  EXPECT_EQ(renderer->drawCallsThisFrame(), kQuads);
  // Storage is renewed only when a ring is used up: once here, never per batch or per frame.
  EXPECT_LE(after.bufferAllocations - before.bufferAllocations, 2);
  // Exactly the written vertices and indices travel, nothing of the buffers' unused rest.
  EXPECT_EQ(after.bytesUploaded - before.bytesUploaded,
            static_cast<long long>(kFrames) * kQuads * (4 * sizeof(VS_VERTEX) + 6 * sizeof(std::uint16_t)));
}

}  // namespace
