#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "engine/platform/system_window.h"
#include "engine/render/recording_device.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/app_slots.h"

namespace {

using render_test::kQuadIndices;
using render_test::quad;
namespace RS = VE_RENDER_STATE;

int gDeviceResets = 0;
int countReset(std::intptr_t) {
  ++gDeviceResets;
  return 0;
}

// A particle as the emitters keep it: the point's 20 bytes first, then its own fields.
struct TestParticle {
  float x, y, z, size;
  std::uint32_t color;
  float life;
  TestParticle* next;
};

class RendererBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gDeviceResets = 0;
    slots.set(AppEvent::DEVICE_RESET, &countReset);
    auto owned = std::make_unique<VCRecordingDevice>();
    device = owned.get();
    ASSERT_EQ(renderer.init(std::move(owned)), 1);
    gRenderer = &renderer;
    a = renderer.createTexture(8, 8);
    b = renderer.createTexture(8, 8);
    ASSERT_TRUE(a && b);
  }
  void TearDown() override {
    gRenderer = nullptr;
    gDesktopWidth = gDesktopHeight = 0;
  }
  void sprite(VS_TEXTURE* texture, std::uint32_t word = RS::SPRITES, float x = 0.0f) {
    const auto v = quad(x, 0.0f, 10.0f, 10.0f);
    renderer.addToBatch(v.data(), texture, word, 4, kQuadIndices, 6);
  }

  test_support::ScopedAppSlots slots;
  VCRenderer renderer;
  VCRecordingDevice* device = nullptr;
  VS_TEXTURE* a = nullptr;
  VS_TEXTURE* b = nullptr;
};

TEST_F(RendererBatchTest, SameTextureAndWordShareOneDrawCall) {
  ASSERT_EQ(renderer.beginFrame(), 1);
  sprite(a);
  sprite(a, RS::SPRITES, 20.0f);
  renderer.endFrame();
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_EQ(device->draws[0].source, VE_DRAW_SOURCE::INDEXED);
  EXPECT_EQ(device->draws[0].primitiveCount, 4);
  EXPECT_EQ(device->draws[0].state.texture, a->texture);
  // The second sprite's indices point at its own four vertices.
  const std::vector<std::uint16_t> indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  EXPECT_EQ(device->draws[0].indices, indices);

  device->draws.clear();
  ASSERT_EQ(renderer.beginFrame(), 1);
  sprite(a);
  sprite(b);  // a text with its font texture
  sprite(a);
  renderer.endFrame();
  ASSERT_EQ(device->draws.size(), 3u);
  EXPECT_EQ(device->draws[1].state.texture, b->texture);
  EXPECT_EQ(renderer.drawCallsThisFrame(), 3);
  // Two textures went to the device, one of them twice.
  EXPECT_EQ(renderer.texturesThisFrame(), 2);
}

TEST_F(RendererBatchTest, ThreeThousandQuadsFlushOnceAtTheVertexLimit) {
  ASSERT_EQ(renderer.beginFrame(), 1);
  for (int i = 0; i < 3000; ++i) sprite(a);
  EXPECT_EQ(device->draws.size(), 1u);  // flushed when quad 2049 would pass 8192 vertices
  renderer.endFrame();
  ASSERT_EQ(device->draws.size(), 2u);
  EXPECT_EQ(device->draws[0].vertexCount, 8192);
  EXPECT_EQ(device->draws[0].primitiveCount, 2048 * 2);
  EXPECT_EQ(device->draws[0].indices.back(), 8191);
  EXPECT_EQ(device->draws[1].vertexCount, (3000 - 2048) * 4);
  EXPECT_EQ(device->draws[1].indices.front(), 0);  // a fresh buffer after the flush
}

TEST_F(RendererBatchTest, OnlyTheComparedBitsEndABatch) {
  struct Case {
    std::uint32_t second;
    std::size_t draws;
  };
  const Case cases[] = {
      {RS::SPRITES | RS::ANTIALIAS, 1},  // bit 18 is not compared
      {RS::SPRITES | 0x8, 2},            // bit 3 does nothing, yet is part of the word
      {RS::SPRITES | 0x100, 2},
      {RS::SPRITES | RS::FIRST_CAMERA, 2},
      {RS::SPRITES ^ RS::ALPHA_BLEND, 2},
  };
  for (const Case& c : cases) {
    device->draws.clear();
    ASSERT_EQ(renderer.beginFrame(), 1);
    sprite(a);
    sprite(a, c.second);
    renderer.endFrame();
    EXPECT_EQ(device->draws.size(), c.draws) << std::hex << c.second;
  }
  // Antialiasing is still applied with every word that is applied.
  EXPECT_FALSE(device->state.antialias);
  ASSERT_EQ(renderer.beginFrame(), 1);
  sprite(b, RS::SPRITES | RS::ANTIALIAS);
  renderer.endFrame();
  EXPECT_TRUE(device->state.antialias);
}

TEST_F(RendererBatchTest, PrimitiveFieldPicksTheDrawAndFourToSevenDrawNothing) {
  struct Case {
    std::uint32_t primitive;
    std::size_t draws;
    VE_PRIMITIVE type;
    int count;  // from 6 indices
    bool pointSprite;
  };
  const Case cases[] = {
      {0, 1, VE_PRIMITIVE::POINT_LIST, 6, false},    {1, 1, VE_PRIMITIVE::LINE_LIST, 3, false},
      {2, 1, VE_PRIMITIVE::TRIANGLE_LIST, 2, false}, {3, 1, VE_PRIMITIVE::POINT_LIST, 6, true},
      {4, 0, VE_PRIMITIVE::POINT_LIST, 0, false},    {7, 0, VE_PRIMITIVE::POINT_LIST, 0, false},
  };
  for (const Case& c : cases) {
    device->draws.clear();
    const std::uint32_t word = (RS::SPRITES & ~RS::PRIMITIVE_MASK) | (c.primitive << RS::PRIMITIVE_SHIFT);
    ASSERT_EQ(renderer.beginFrame(), 1);
    sprite(a, word);
    renderer.endFrame();
    ASSERT_EQ(device->draws.size(), c.draws) << c.primitive;
    EXPECT_EQ(renderer.pendingVertexCount(), 0);
    if (c.draws == 0) continue;
    EXPECT_EQ(device->draws[0].primitive, c.type);
    EXPECT_EQ(device->draws[0].primitiveCount, c.count);
    EXPECT_EQ(device->draws[0].state.pointSprite, c.pointSprite);
  }
}

TEST_F(RendererBatchTest, AResetReturnsToItsWordSoTheNextSpriteReappliesItsOwn) {
  EXPECT_EQ(gDeviceResets, 1);  // raised once the device was set up
  EXPECT_EQ(renderer.currentState(), RS::AFTER_RESET);
  ASSERT_EQ(renderer.beginFrame(), 1);
  sprite(a);
  renderer.endFrame();
  EXPECT_EQ(renderer.currentState(), RS::SPRITES);
  EXPECT_EQ(device->state.filter, VE_FILTER::ANISOTROPIC);

  renderer.resetDevice();
  EXPECT_EQ(gDeviceResets, 2);
  EXPECT_EQ(renderer.currentState(), RS::AFTER_RESET);
  EXPECT_EQ(renderer.currentTexture(), nullptr);
  EXPECT_EQ(device->state.filter, VE_FILTER::POINT);  // the device is back at its defaults
  device->draws.clear();
  ASSERT_EQ(renderer.beginFrame(), 1);
  sprite(a);
  renderer.endFrame();
  EXPECT_EQ(renderer.currentState(), RS::SPRITES);
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_EQ(device->draws[0].state.filter, VE_FILTER::ANISOTROPIC);
  EXPECT_EQ(device->draws[0].state.texture, a->texture);
}

TEST_F(RendererBatchTest, DisplayModesSetBackBufferAndLetterbox) {
  struct Case {
    int desktopWidth, desktopHeight;
    bool fullscreen, keepAspect;
    int backWidth, backHeight;
    float scaleX, scaleY;
  };
  const Case cases[] = {
      {1920, 1080, true, true, 1920, 1080, 0.75f, 1.0f},    // bars left and right
      {1280, 1024, true, true, 1280, 1024, 1.0f, 0.9375f},  // bars above and below
      {1024, 768, true, true, 1024, 768, 1.0f, 1.0f},      {1920, 1080, false, true, 1024, 768, 1.0f, 1.0f},
      {1920, 1080, true, false, 1024, 768, 1.0f, 1.0f},  // the picture is stretched instead
  };
  for (const Case& c : cases) {
    gDesktopWidth = c.desktopWidth;
    gDesktopHeight = c.desktopHeight;
    renderer.setDisplayMode(1024, 768, false, false);
    const int resets = gDeviceResets;
    renderer.setDisplayMode(1024, 768, c.fullscreen, c.keepAspect);
    EXPECT_EQ(gDeviceResets, resets + ((c.fullscreen || c.keepAspect) ? 1 : 0));
    EXPECT_EQ(renderer.backBufferWidth(), c.backWidth);
    EXPECT_EQ(renderer.backBufferHeight(), c.backHeight);
    EXPECT_EQ(device->backBufferWidth, c.backWidth);
    EXPECT_FLOAT_EQ(renderer.letterboxMatrix().m[0][0], c.scaleX) << c.desktopWidth;
    EXPECT_FLOAT_EQ(renderer.letterboxMatrix().m[1][1], c.scaleY) << c.desktopWidth;
  }
  // The same mode again changes nothing.
  const int resets = gDeviceResets;
  renderer.setDisplayMode(1024, 768, true, false);
  EXPECT_EQ(gDeviceResets, resets);
}

// Where a point of the logical screen lands in normalised device coordinates.
VS_POINT3 project(const VS_MATRIX& m, float x, float y) {
  const float cx = x * m.m[0][0] + y * m.m[1][0] + m.m[3][0];
  const float cy = x * m.m[0][1] + y * m.m[1][1] + m.m[3][1];
  const float cz = x * m.m[0][2] + y * m.m[1][2] + m.m[3][2];
  const float cw = x * m.m[0][3] + y * m.m[1][3] + m.m[3][3];
  return {cx / cw, cy / cw, cz / cw};
}

TEST_F(RendererBatchTest, ScreenPixelsMapOntoTheBackBufferWithTheirBars) {
  ASSERT_EQ(renderer.beginFrame(), 1);
  sprite(a);
  renderer.endFrame();
  const VS_MATRIX windowed = device->draws.back().state.transform;
  struct Case {
    float x, y, ndcX, ndcY;
  };
  // The aspect of (w + 1) / (h + 1) leaves the edges a fraction of a pixel off.
  for (const Case& c :
       {Case{0, 0, -1, 1}, Case{1024, 768, 1, -1}, Case{512, 384, 0, 0}, Case{256, 192, -0.5f, 0.5f}}) {
    const VS_POINT3 p = project(windowed, c.x, c.y);
    EXPECT_NEAR(p.x, c.ndcX, 0.001f) << c.x;
    EXPECT_NEAR(p.y, c.ndcY, 0.001f) << c.y;
    EXPECT_GT(p.z, 0.0f);
    EXPECT_LT(p.z, 1.0f);
  }

  gDesktopWidth = 1920;
  gDesktopHeight = 1080;
  renderer.setDisplayMode(1024, 768, true, true);
  ASSERT_EQ(renderer.beginFrame(), 1);
  sprite(a);
  renderer.endFrame();
  const VS_MATRIX fullscreen = device->draws.back().state.transform;
  // 240-pixel bars at desktop scale on either side.
  EXPECT_NEAR((project(fullscreen, 0, 0).x + 1.0f) / 2.0f * 1920.0f, 240.0f, 0.5f);
  EXPECT_NEAR((project(fullscreen, 1024, 768).x + 1.0f) / 2.0f * 1920.0f, 1680.0f, 0.5f);
  EXPECT_NEAR(project(fullscreen, 1024, 768).y, -1.0f, 0.001f);
}

TEST_F(RendererBatchTest, VerticesAreTransformedByTheWorldMatrixOnTheWay) {
  VS_MATRIX world;
  matrixIdentity(world);
  world.m[0][0] = 2.0f;  // scale x by 2, then move by (100, 50, 0)
  world.m[3][0] = 100.0f;
  world.m[3][1] = 50.0f;
  renderer.setWorldMatrix(world);
  ASSERT_EQ(renderer.beginFrame(), 1);
  sprite(a);
  renderer.endFrame();
  ASSERT_EQ(device->draws.size(), 1u);
  const auto& v = device->draws[0].vertices;
  EXPECT_FLOAT_EQ(v[2].x, 120.0f);
  EXPECT_FLOAT_EQ(v[2].y, 60.0f);
  EXPECT_FLOAT_EQ(v[2].u, 1.0f);
  EXPECT_EQ(v[2].color, 0xFFFFFFFFu);
}

TEST_F(RendererBatchTest, GeometryLargerThanTheBuffersIsDropped) {
  std::vector<VS_VERTEX> many(VCRenderer::kVertexCapacity + 1);
  std::vector<std::uint16_t> indices(VCRenderer::kIndexCapacity + 3, 0);
  ASSERT_EQ(renderer.beginFrame(), 1);
  renderer.addToBatch(many.data(), a, RS::SPRITES, static_cast<int>(many.size()), nullptr, 0);
  renderer.addToBatch(many.data(), a, RS::SPRITES, 3, indices.data(), static_cast<int>(indices.size()));
  EXPECT_EQ(renderer.pendingVertexCount(), 0);
  // A batch whose indices would overflow is flushed first, like one whose vertices would.
  std::vector<std::uint16_t> fan(VCRenderer::kIndexCapacity - 3, 0);
  renderer.addToBatch(many.data(), a, RS::SPRITES, 3, fan.data(), static_cast<int>(fan.size()));
  renderer.addToBatch(many.data(), a, RS::SPRITES, 3, fan.data(), 6);
  EXPECT_EQ(renderer.pendingIndexCount(), 6);
  renderer.addToBatch(many.data(), a, 0, 3, nullptr, 0);  // no word: nothing
  renderer.endFrame();
  EXPECT_EQ(device->draws.size(), 2u);
}

TEST_F(RendererBatchTest, AFailedClearLeavesNoSceneOpen) {
  device->failClear = true;
  EXPECT_EQ(renderer.beginFrame(), -1);
  EXPECT_FALSE(device->sceneOpen);
  EXPECT_TRUE(renderer.frameIdle());
  device->failClear = false;
  EXPECT_EQ(renderer.beginFrame(), 1);   // the next frame draws
  EXPECT_EQ(renderer.beginFrame(), -1);  // one frame at a time
  EXPECT_EQ(renderer.endFrame(), 0);
  EXPECT_EQ(renderer.endFrame(), -1);
  EXPECT_EQ(device->presents, 1);
  device->failBeginScene = true;
  EXPECT_EQ(renderer.beginFrame(), 0);
}

TEST_F(RendererBatchTest, AFailedResetSkipsFramesUntilOneSucceeds) {
  device->failReset = true;
  renderer.resetDevice();
  EXPECT_EQ(renderer.beginFrame(), -110);  // tried again, still failing
  ASSERT_EQ(renderer.beginFrame(), -110);
  sprite(a);  // drawing without buffers does nothing
  EXPECT_EQ(renderer.pendingVertexCount(), 0);
  device->failReset = false;
  EXPECT_EQ(renderer.beginFrame(), -110);  // this one resets
  EXPECT_EQ(renderer.beginFrame(), 1);
  renderer.endFrame();
}

TEST_F(RendererBatchTest, PointsStreamInBlocksOf512ThroughTheRing) {
  std::vector<TestParticle> particles(1300);
  for (std::size_t i = 0; i < particles.size(); ++i) {
    particles[i] = {static_cast<float>(i), 5.0f, 0.0f, 8.0f, 0xFF00FF00u, 1.0f, nullptr};
    if (i > 0) particles[i - 1].next = &particles[i];
  }
  VS_MATRIX world;
  matrixIdentity(world);
  world.m[3][1] = 100.0f;
  renderer.setWorldMatrix(world);
  ASSERT_EQ(renderer.beginFrame(), 1);
  sprite(a);  // pending quads go out before the points
  renderer.drawPoints(particles.data(), b, RS::PARTICLES);
  renderer.endFrame();
  ASSERT_EQ(device->draws.size(), 4u);
  EXPECT_EQ(device->draws[0].source, VE_DRAW_SOURCE::INDEXED);
  const int firsts[] = {0, 512, 1024};
  const int counts[] = {512, 512, 276};
  for (int i = 0; i < 3; ++i) {
    const VS_RECORDED_DRAW& draw = device->draws[1 + i];
    EXPECT_EQ(draw.source, VE_DRAW_SOURCE::POINTS);
    EXPECT_EQ(draw.first, firsts[i]);
    EXPECT_EQ(draw.vertexCount, counts[i]);
    EXPECT_TRUE(draw.state.pointSprite);
    EXPECT_TRUE(draw.state.additive);
    EXPECT_EQ(draw.state.texture, b->texture);
  }
  EXPECT_FLOAT_EQ(device->draws[2].points[0].x, 512.0f);
  EXPECT_FLOAT_EQ(device->draws[2].points[0].y, 105.0f);  // moved by the world matrix
  EXPECT_FLOAT_EQ(device->draws[2].points[0].size, 8.0f);
  EXPECT_EQ(device->draws[2].points[0].color, 0xFF00FF00u);

  // The write position ends a block past the last one; the ring wraps back to 0.
  device->draws.clear();
  ASSERT_EQ(renderer.beginFrame(), 1);
  renderer.drawPoints(particles.data(), b, RS::PARTICLES);  // from 1536
  renderer.drawPoints(particles.data(), b, RS::PARTICLES);  // from 3072, wrapping after two blocks
  renderer.endFrame();
  ASSERT_EQ(device->draws.size(), 6u);
  const int wrapped[] = {1536, 2048, 2560, 3072, 3584, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(device->draws[i].first, wrapped[i]) << i;

  // The particles' texture is the current one now, so no later batch runs on a stale binding.
  EXPECT_EQ(renderer.currentTexture(), b);
}

TEST_F(RendererBatchTest, ImagesThatCannotBeReadGiveTheDefaultTexture) {
  VS_TEXTURE* fallback = renderer.defaultTexture();
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->width, 16);
  EXPECT_EQ(fallback->height, 16);
  const char notAnImage[] = "<sprites/>";
  EXPECT_EQ(renderer.loadTextureMemory(notAnImage, sizeof notAnImage), fallback);
  EXPECT_EQ(renderer.loadTextureMemory(nullptr, 0), fallback);
  EXPECT_EQ(renderer.loadTextureFile(""), fallback);
  EXPECT_EQ(renderer.loadTextureFile(NONOGRAM_SOURCE_DIR "/CMakeLists.txt"), fallback);
  EXPECT_EQ(renderer.loadTextureFile(NONOGRAM_SOURCE_DIR "/no such image.png"), fallback);

  const auto png = render_test::encodePng(3, 5, render_test::solid(3, 5, 255, 0, 0, 255));
  VS_TEXTURE* red = renderer.loadTextureMemory(png.data(), png.size());
  ASSERT_NE(red, fallback);
  EXPECT_EQ(red->width, 3);
  EXPECT_EQ(red->height, 5);
  EXPECT_EQ(device->textures.at(red->texture), std::make_pair(3, 5));

  EXPECT_EQ(releaseTextureSafe(fallback), -1);
  EXPECT_EQ(device->textures.count(fallback->texture), 1u);  // kept
  EXPECT_FALSE(renderer.releaseTexture(fallback));
  EXPECT_EQ(device->textures.count(fallback->texture), 1u);
  EXPECT_EQ(releaseTextureSafe(nullptr), -1);
  VS_TEXTURE stranger;
  EXPECT_EQ(releaseTextureSafe(&stranger), -1);
  const VS_DEVICE_TEXTURE redTexture = red->texture;
  EXPECT_EQ(releaseTextureSafe(red), 1);
  EXPECT_EQ(device->textures.count(redTexture), 0u);
  EXPECT_EQ(releaseTextureSafe(red), -1);  // already gone
}

TEST_F(RendererBatchTest, ReleasingTheBoundTextureDrawsItsPendingGeometryFirst) {
  ASSERT_EQ(renderer.beginFrame(), 1);
  sprite(a);
  const VS_DEVICE_TEXTURE texture = a->texture;
  EXPECT_TRUE(renderer.releaseTexture(a));
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_EQ(device->draws[0].state.texture, texture);
  EXPECT_EQ(renderer.currentTexture(), nullptr);
  renderer.endFrame();
}

TEST_F(RendererBatchTest, TexturesMadeOnAnotherThreadAreUploadedAtFirstUse) {
  const auto png = render_test::encodePng(4, 2, render_test::solid(4, 2, 0, 0, 255, 255));
  const std::size_t devicesBefore = device->textures.size();
  VS_TEXTURE* loaded = nullptr;
  VS_TEXTURE* empty = nullptr;
  std::thread loader([&] {
    loaded = renderer.loadTextureMemory(png.data(), png.size());
    empty = renderer.createTexture(32, 32);
  });
  loader.join();
  ASSERT_NE(loaded, renderer.defaultTexture());
  EXPECT_EQ(loaded->width, 4);  // known at once
  EXPECT_EQ(loaded->height, 2);
  EXPECT_EQ(loaded->texture, 0u);  // not yet on the device
  EXPECT_EQ(device->textures.size(), devicesBefore);
  EXPECT_TRUE(renderer.ownsTexture(loaded));
  ASSERT_NE(empty, nullptr);

  ASSERT_EQ(renderer.beginFrame(), 1);
  sprite(loaded);
  renderer.endFrame();
  ASSERT_NE(loaded->texture, 0u);
  EXPECT_TRUE(loaded->pendingPixels.empty());
  EXPECT_EQ(device->draws.back().state.texture, loaded->texture);
  EXPECT_EQ(device->textures.at(loaded->texture), std::make_pair(4, 2));

  // A texture released off the main thread leaves the device on the next frame.
  const VS_DEVICE_TEXTURE uploaded = loaded->texture;
  std::thread releaser([&] { EXPECT_TRUE(renderer.releaseTexture(loaded)); });
  releaser.join();
  EXPECT_EQ(device->textures.count(uploaded), 1u);
  ASSERT_EQ(renderer.beginFrame(), 1);
  renderer.endFrame();
  EXPECT_EQ(device->textures.count(uploaded), 0u);
}

TEST_F(RendererBatchTest, NoDefaultTextureMeansNoRenderer) {
  VCRenderer other;
  auto owned = std::make_unique<VCRecordingDevice>();
  owned->failTextures = true;
  EXPECT_EQ(other.init(std::move(owned)), -1);
  EXPECT_EQ(other.init(nullptr), -1);
  // Without a default texture an unreadable image gives an empty record.
  VS_TEXTURE* record = other.loadTextureMemory("x", 1);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->texture, 0u);
}

}  // namespace
