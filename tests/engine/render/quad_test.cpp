// Light quads: setup from an image region, frames, repeats, hot spots and the temporary draws.
#include "engine/render/quad.h"

#include <gtest/gtest.h>

#include "tests/engine/render/drawable_test_support.h"

namespace {

using drawable_test::DrawableTest;

class QuadTest : public DrawableTest {
 protected:
  void SetUp() override {
    DrawableTest::SetUp();
    texture_ = gRenderer->createTexture(128, 64);
    ASSERT_NE(texture_, nullptr);
  }
  VS_TEXTURE* texture_ = nullptr;
};

void expectUVs(const VCQuad& quad, const float (&uv)[8], const char* what) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(quad.vertices[i].u, uv[2 * i], 1e-6f) << what << " corner " << i;
    EXPECT_NEAR(quad.vertices[i].v, uv[2 * i + 1], 1e-6f) << what << " corner " << i;
  }
}

TEST_F(QuadTest, SetupShowsTheImageUprightOrRotated) {
  VCQuad quad;
  EXPECT_EQ(quad.setup(nullptr, nullptr), -1);
  VS_QUAD_IMAGE image;
  EXPECT_EQ(quad.setup(&image, nullptr), -1);  // no texture

  image = {texture_, 40.0f, 20.0f, 0.25f, 0.5f, 0.75f, 1.0f, false};
  ASSERT_EQ(quad.setup(&image, nullptr), 1);
  EXPECT_FLOAT_EQ(quad.pixelWidth(), 40.0f);
  EXPECT_FLOAT_EQ(quad.pixelHeight(), 20.0f);
  EXPECT_EQ(quad.vertices[1].color, 0xFFFFFFFFu);
  expectUVs(quad, {0.25f, 0.5f, 0.75f, 0.5f, 0.75f, 1.0f, 0.25f, 1.0f}, "upright");

  image.rotated = true;
  ASSERT_EQ(quad.setup(&image, nullptr), 1);
  expectUVs(quad, {0.25f, 1.0f, 0.25f, 0.5f, 0.75f, 0.5f, 0.75f, 1.0f}, "rotated");
  EXPECT_EQ(quad.state, 0x2432u);
}

TEST_F(QuadTest, SelectFrameSplitsTheRectangleIntoEqualFrames) {
  VCQuad quad(texture_, nullptr);
  quad.selectFrame(5, 4);
  expectUVs(quad, {0.8f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.8f, 1.0f}, "frame 4 of 5");
  quad.selectFrame(5, 6);  // modulo the count
  EXPECT_NEAR(quad.vertices[0].u, 0.2f, 1e-6f);
  quad.selectFrame(0, 3);  // no frames reads as one
  expectUVs(quad, {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f}, "one frame");

  // Rotated, the frames run up the texture: frame 0 is the bottom quarter.
  VS_QUAD_IMAGE image{texture_, 32.0f, 32.0f, 0.0f, 0.0f, 1.0f, 1.0f, true};
  quad.setup(&image, nullptr);
  quad.selectFrame(4, 0);
  expectUVs(quad, {0.0f, 1.0f, 0.0f, 0.75f, 1.0f, 0.75f, 1.0f, 1.0f}, "rotated frame 0");
}

TEST_F(QuadTest, FitRepeatsTheTextureWithinTheRectangle) {
  VS_QUAD_IMAGE image{texture_, 256.0f, 32.0f, 0.0f, 0.0f, 0.5f, 1.0f, false};
  VCQuad quad;
  quad.setup(&image, nullptr);
  quad.fitTexCoords();
  // 256 / 128 of the rectangle's width and 32 / 64 of its height.
  expectUVs(quad, {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.5f, 0.0f, 0.5f}, "fit");
}

TEST_F(QuadTest, HotSpotsOutsideTheRangeCountAsTheCentre) {
  VS_QUAD_IMAGE image{texture_, 40.0f, 20.0f};
  VCQuad quad;
  quad.setup(&image, nullptr);
  quad.setHotSpot(0.0f, 0.0f, HS_DR);
  EXPECT_FLOAT_EQ(quad.transform->pivot.x, 40.0f);
  EXPECT_FLOAT_EQ(quad.transform->pivot.y, 20.0f);
  quad.applyHotSpot(5.0f, 1.0f, 12);
  EXPECT_FLOAT_EQ(quad.transform->pivot.x, 25.0f);
  EXPECT_FLOAT_EQ(quad.transform->pivot.y, 11.0f);
}

TEST_F(QuadTest, TransformsAreOwnedOnlyWhenNoneIsGiven) {
  VS_TRANSFORM3 given;
  VCQuad quad(texture_, &given);
  EXPECT_EQ(quad.transform, &given);
  EXPECT_FALSE(quad.ownsTransform());
  quad.setTransform(nullptr);
  EXPECT_NE(quad.transform, &given);
  EXPECT_TRUE(quad.ownsTransform());
  EXPECT_EQ(quad.setTexture(nullptr), 1);
  EXPECT_EQ(quad.state & 0x400u, 0u);
  EXPECT_EQ(quad.setTexture(texture_), 1);
  EXPECT_EQ(quad.state & 0x400u, 0x400u);
}

TEST_F(QuadTest, DrawAtLeavesTheParentOutAndRestoresTheTransform) {
  VS_TRANSFORM3 parent;
  parent.position = {500.0f, 500.0f, 0.0f};
  VCQuad quad(texture_, nullptr);
  quad.transform->parent = &parent;
  quad.transform->position = {3.0f, 4.0f, 9.0f};
  quad.transform->scale = {1.0f, 1.0f, 5.0f};
  quad.drawAt(10.0f, 20.0f, 0.0f, 2.0f, 0.0f);  // scale y 0: the same as x
  const std::vector<VS_RECORDED_DRAW> draws = takeDraws();
  ASSERT_EQ(draws.size(), 1u);
  const VS_VERTEX& lowerRight = draws[0].vertices[2];
  EXPECT_FLOAT_EQ(lowerRight.x, 10.0f + 256.0f);
  EXPECT_FLOAT_EQ(lowerRight.y, 20.0f + 128.0f);
  EXPECT_FLOAT_EQ(quad.transform->position.x, 3.0f);
  EXPECT_FLOAT_EQ(quad.transform->position.z, 0.0f);
  EXPECT_FLOAT_EQ(quad.transform->scale.z, 1.0f);
}

TEST_F(QuadTest, DrawRegionShowsPartOfTheImageAtItsUpperLeft) {
  VCQuad quad(texture_, nullptr);
  quad.drawRegion(30.0f, 40.0f, 0.25f, 0.5f, 0.5f, 1.0f, 32.0f, 32.0f);
  const std::vector<VS_RECORDED_DRAW> draws = takeDraws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 30.0f);
  EXPECT_FLOAT_EQ(draws[0].vertices[0].y, 40.0f);
  EXPECT_FLOAT_EQ(draws[0].vertices[2].x, 62.0f);
  expectUVs(quad, {0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.25f, 1.0f}, "region");
}

}  // namespace
