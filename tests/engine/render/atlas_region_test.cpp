// Images packed into an atlas: quads cut into tiles where they repeat, regions mapped into their
// atlas and batched with it, and the resource records that hand out regions by image name.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/atlas_tiles.h"
#include "engine/render/mesh.h"
#include "engine/render/recording_device.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_atlases.h"
#include "engine/render/texture_reference.h"
#include "engine/resources/resource_manager.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/recording_renderer.h"

namespace {

using render_test::kQuadIndices;
using render_test::quad;
namespace RS = VE_RENDER_STATE;

// A quad of w x h pixels whose texture coordinates run from 0 to (us, vs), as a repeated sprite
// gets them.
std::array<VS_VERTEX, 4> repeatedQuad(float w, float h, float us, float vs) {
  auto v = quad(0.0f, 0.0f, w, h);
  for (VS_VERTEX& vertex : v) {
    vertex.u *= us;
    vertex.v *= vs;
  }
  return v;
}

TEST(AtlasTiles, ARepeatedQuadIsCutAtEveryWholeCoordinate) {
  std::vector<VS_VERTEX> tiles;
  // 10 x 4 pixels repeating 2.5 times along u: tiles of 4, 4 and 2 pixels.
  const auto strip = repeatedQuad(10.0f, 4.0f, 2.5f, 1.0f);
  ASSERT_EQ(cutIntoTiles(strip.data(), true, false, tiles), 3);
  ASSERT_EQ(tiles.size(), 12u);
  const float lefts[] = {0.0f, 4.0f, 8.0f}, rights[] = {4.0f, 8.0f, 10.0f}, ends[] = {1.0f, 1.0f, 0.5f};
  for (int tile = 0; tile < 3; ++tile) {
    SCOPED_TRACE(tile);
    const VS_VERTEX* t = &tiles[tile * 4];
    EXPECT_FLOAT_EQ(t[0].x, lefts[tile]);
    EXPECT_FLOAT_EQ(t[1].x, rights[tile]);
    EXPECT_FLOAT_EQ(t[2].y, 4.0f);
    EXPECT_FLOAT_EQ(t[0].u, 0.0f);
    EXPECT_FLOAT_EQ(t[1].u, ends[tile]);
    EXPECT_FLOAT_EQ(t[3].v, 1.0f);
  }

  // Repeated both ways: 2 x 3 tiles, row by row.
  tiles.clear();
  const auto sheet = repeatedQuad(20.0f, 30.0f, 2.0f, 3.0f);
  ASSERT_EQ(cutIntoTiles(sheet.data(), true, true, tiles), 6);
  EXPECT_FLOAT_EQ(tiles[4 * 5 + 2].x, 20.0f);
  EXPECT_FLOAT_EQ(tiles[4 * 5 + 2].y, 30.0f);
  EXPECT_FLOAT_EQ(tiles[4 * 5 + 2].u, 1.0f);
  EXPECT_FLOAT_EQ(tiles[4 * 5 + 2].v, 1.0f);
}

TEST(AtlasTiles, TurnedImagesAndQuadsThatNeedNoCutting) {
  std::vector<VS_VERTEX> tiles;
  // An image lying turned in its texture: u runs down the quad's side, v along its top.
  auto turned = quad(0.0f, 0.0f, 6.0f, 9.0f);
  const float us[] = {0.0f, 0.0f, 3.0f, 3.0f}, vs[] = {0.0f, 1.0f, 1.0f, 0.0f};
  for (int i = 0; i < 4; ++i) turned[i].u = us[i], turned[i].v = vs[i];
  ASSERT_EQ(cutIntoTiles(turned.data(), true, false, tiles), 3);
  EXPECT_FLOAT_EQ(tiles[4].y, 3.0f);  // the second tile starts a third of the way down
  EXPECT_FLOAT_EQ(tiles[4].u, 0.0f);
  EXPECT_FLOAT_EQ(tiles[4 + 3].u, 1.0f);

  struct Case {
    const char* name;
    std::array<VS_VERTEX, 4> quad;
    bool repeatU, repeatV;
  };
  auto skewed = repeatedQuad(8.0f, 8.0f, 2.0f, 2.0f);
  skewed[2].u = 1.5f;
  const Case kUncut[] = {
      {"within one repetition", repeatedQuad(8.0f, 8.0f, 1.0f, 1.0f), true, true},
      {"past 1 on an axis that does not repeat", repeatedQuad(8.0f, 8.0f, 1.0f, 2.0f), true, false},
      {"coordinates not along its sides", skewed, true, true},
      {"repeating absurdly often", repeatedQuad(8.0f, 8.0f, 1e7f, 1.0f), true, false},
  };
  for (const Case& c : kUncut) {
    SCOPED_TRACE(c.name);
    tiles.clear();
    EXPECT_EQ(cutIntoTiles(c.quad.data(), c.repeatU, c.repeatV, tiles), 0);
    EXPECT_TRUE(tiles.empty());
  }
}

class AtlasRegionBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<VCRecordingDevice>();
    device = owned.get();
    ASSERT_EQ(renderer.init(std::move(owned)), 1);
    gRenderer = &renderer;
    atlas = renderer.createTexture(64, 32);
    ASSERT_TRUE(atlas);
  }
  void TearDown() override { gRenderer = nullptr; }

  VCRenderer renderer;
  VCRecordingDevice* device = nullptr;
  VS_TEXTURE* atlas = nullptr;
};

TEST_F(AtlasRegionBatchTest, RegionsDrawFromTheirAtlasInOneCallAndRepeatAsTiles) {
  VS_TEXTURE* left = renderer.createRegion(atlas, 0, 0, 16, 16);
  VS_TEXTURE* strip = renderer.createRegion(atlas, 32, 8, 4, 16);
  ASSERT_TRUE(left && strip);
  EXPECT_EQ(left->width, 16);
  EXPECT_EQ(strip->height, 16);

  ASSERT_EQ(renderer.beginFrame(), 1);
  const auto plain = quad(0.0f, 0.0f, 16.0f, 16.0f);
  renderer.addToBatch(plain.data(), left, RS::SPRITES, 4, kQuadIndices, 6);
  // The strip repeated 3 times along u, as a repeated sprite asks with the wrap bit.
  const auto repeated = repeatedQuad(12.0f, 16.0f, 3.0f, 1.0f);
  renderer.addToBatch(repeated.data(), strip, RS::SPRITES | RS::WRAP_U, 4, kQuadIndices, 6);
  renderer.addToBatch(plain.data(), atlas, RS::SPRITES, 4, kQuadIndices, 6);
  renderer.endFrame();

  ASSERT_EQ(device->draws.size(), 1u);
  const VS_RECORDED_DRAW& draw = device->draws[0];
  EXPECT_EQ(draw.state.texture, atlas->texture);
  EXPECT_FALSE(draw.state.wrapU);
  EXPECT_EQ(draw.primitiveCount, 2 * (1 + 3 + 1));
  ASSERT_EQ(draw.vertices.size(), 20u);
  // The left region: a quarter of the atlas's width, half its height.
  EXPECT_FLOAT_EQ(draw.vertices[2].u, 0.25f);
  EXPECT_FLOAT_EQ(draw.vertices[2].v, 0.5f);
  // Each tile of the strip covers the strip's own rectangle, 4 pixels wide on screen.
  for (int tile = 0; tile < 3; ++tile) {
    SCOPED_TRACE(tile);
    const VS_VERTEX* t = &draw.vertices[4 + tile * 4];
    EXPECT_FLOAT_EQ(t[0].x, tile * 4.0f);
    EXPECT_FLOAT_EQ(t[0].u, 0.5f);
    EXPECT_FLOAT_EQ(t[1].u, 36.0f / 64.0f);
    EXPECT_FLOAT_EQ(t[0].v, 0.25f);
    EXPECT_FLOAT_EQ(t[2].v, 0.75f);
  }
  // The atlas drawn as itself keeps its own coordinates.
  EXPECT_FLOAT_EQ(draw.vertices[18].u, 1.0f);
}

TEST_F(AtlasRegionBatchTest, ARegionMustLieInsideATextureOfItsOwn) {
  VS_TEXTURE* region = renderer.createRegion(atlas, 0, 0, 8, 8);
  ASSERT_TRUE(region);
  VS_TEXTURE stranger;
  stranger.width = stranger.height = 64;
  struct Case {
    const char* name;
    VS_TEXTURE* atlas;
    int x, y, width, height;
  };
  const Case kRefused[] = {
      {"no atlas", nullptr, 0, 0, 8, 8},
      {"the default texture", renderer.defaultTexture(), 0, 0, 8, 8},
      {"a region of a region", region, 0, 0, 4, 4},
      {"not the renderer's", &stranger, 0, 0, 8, 8},
      {"past the right edge", atlas, 60, 0, 8, 8},
      {"past the bottom", atlas, 0, 30, 8, 8},
      {"before the left edge", atlas, -1, 0, 8, 8},
      {"empty", atlas, 0, 0, 0, 8},
  };
  for (const Case& c : kRefused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(renderer.createRegion(c.atlas, c.x, c.y, c.width, c.height), nullptr);
  }
  // A region gives back its record only; the atlas's pixels stay.
  EXPECT_TRUE(renderer.releaseTexture(region));
  EXPECT_TRUE(renderer.ownsTexture(atlas));
  EXPECT_NE(atlas->texture, 0u);
}

// The atlas description and the images it names, in a fresh resource folder.
class AtlasResourceTest : public test_support::DrawableTest {
 protected:
  void SetUp() override {
    DrawableTest::SetUp();
    textureAtlases().clear();
    putTexture("art", "atlas.png", 64, 32);
    putTexture("art", "cell.png", 16, 16);
    putTexture("art", "strip.png", 4, 16);
  }
  void TearDown() override {
    textureAtlases().clear();
    DrawableTest::TearDown();
  }
  void describe(const std::string& regions) {
    putFile("art/atlas.xml", "<atlas texture=\"art atlas.png\">" + regions + "</atlas>");
    openRepository("art");
  }
};

TEST_F(AtlasResourceTest, PackedImagesComeFromTheAtlasAndGiveItBack) {
  describe(
      "<region name=\"art cell.png\" x=\"2\" y=\"2\" width=\"16\" height=\"16\"/>"
      "<region name=\"art strip.png\" x=\"22\" y=\"2\" width=\"4\" height=\"16\"/>");
  ASSERT_TRUE(textureAtlases().load("art atlas.xml"));

  VS_TEXTURE* cell = acquireTextureResource("art cell.png");
  VS_TEXTURE* strip = acquireTextureResource("art strip.png");
  ASSERT_TRUE(cell && strip);
  ASSERT_NE(cell->atlas, nullptr);
  EXPECT_EQ(cell->atlas, strip->atlas);
  EXPECT_EQ(cell->width, 16);
  EXPECT_EQ(strip->width, 4);
  EXPECT_EQ(references("art atlas.png"), 2);  // one per region

  releaseTexture(cell);
  releaseTexture(strip);
  collectUnusedResources();
  EXPECT_EQ(references("art atlas.png"), 0);
  collectUnusedResources();
  EXPECT_FALSE(record("art atlas.png")->loaded);
}

TEST_F(AtlasResourceTest, WithoutAUsableAtlasEachImageIsItsOwnTexture) {
  struct Case {
    const char* name;
    std::string description;
    bool loads;
  };
  const Case kCases[] = {
      {"a region past the atlas's edge",
       "<region name=\"art cell.png\" x=\"60\" y=\"2\" width=\"16\" height=\"16\"/>", true},
      {"a region without a size", "<region name=\"art cell.png\" x=\"2\" y=\"2\"/>", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    textureAtlases().clear();
    describe(c.description);
    EXPECT_EQ(textureAtlases().load("art atlas.xml"), c.loads);
    VS_TEXTURE* cell = acquireTextureResource("art cell.png");
    ASSERT_TRUE(isRealTexture(cell));
    EXPECT_EQ(cell->atlas, nullptr);
    EXPECT_EQ(cell->width, 16);
    EXPECT_EQ(references("art atlas.png"), 0);
    releaseTexture(cell);
    collectUnusedResources();
  }
  // A description that is not there at all.
  EXPECT_FALSE(textureAtlases().load("art missing.xml"));
  // An atlas that names a texture that is not there.
  textureAtlases().clear();
  putFile("art/other.xml",
          "<atlas texture=\"art gone.png\"><region name=\"art strip.png\" x=\"0\" y=\"0\" "
          "width=\"4\" height=\"16\"/></atlas>");
  openRepository("art");
  ASSERT_TRUE(textureAtlases().load("art other.xml"));
  VS_TEXTURE* strip = acquireTextureResource("art strip.png");
  ASSERT_TRUE(isRealTexture(strip));
  EXPECT_EQ(strip->atlas, nullptr);
  releaseTexture(strip);
}

}  // namespace
