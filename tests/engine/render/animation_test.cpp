// Frame animations: the grid, the frame UVs and the frame sequences of the end rules.
#include "engine/render/animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/platform/app_frame.h"
#include "engine/platform/data_limits.h"
#include "tests/support/recording_renderer.h"

namespace {

using test_support::DrawableTest;
using VEL::G_ANIMATION;

class AnimationTest : public DrawableTest {
 protected:
  void SetUp() override {
    DrawableTest::SetUp();
    putTexture("art", "sheet.png", 256, 100);
    putTexture("art", "strip.png", 40, 10);
  }
  void TearDown() override {
    gFrameDelta = 0.0f;
    DrawableTest::TearDown();
  }
  // An animation of the given flags on a strip of `frames` frames in one row.
  std::unique_ptr<G_ANIMATION> strip(int frames, bool loop, bool pingPong, bool reverese) {
    const std::string text = "<a><FILE>art strip.png</FILE><ANIMATION grid=\"" + std::to_string(frames) +
                             " 1\" frames=\"" + std::to_string(frames) + "\" fps=\"10\" loop=\"" +
                             (loop ? "1" : "0") + "\" ping_pong=\"" + (pingPong ? "yes" : "no") +
                             "\" reverese=\"" + (reverese ? "t" : "f") + "\"/></a>";
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text.c_str()));
    auto animation = std::make_unique<G_ANIMATION>(document.document_element());
    animation->acquire();
    return animation;
  }
  // The frame the UVs show, from the left u of a one-row strip.
  static int shownFrame(const G_ANIMATION& animation) {
    return static_cast<int>(std::lround(animation.vertices[0].u / animation.frameU));
  }
  // The frames shown by successive steps, until it stops or `steps` have run.
  static std::vector<int> run(G_ANIMATION& animation, int steps) {
    std::vector<int> shown;
    gFrameDelta = 0.11f;  // 10 fps: every update steps
    animation.playing = true;
    for (int i = 0; i < steps && animation.playing; ++i) {
      EXPECT_EQ(animation.update(), 1);
      shown.push_back(shownFrame(animation));
    }
    return shown;
  }
};

TEST_F(AnimationTest, GridGivesTheFrameSizeAndUVs) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<a><FILE>art sheet.png</FILE><ANIMATION grid=\"4 2\" frames=\"8\" fps=\"12.5\"/></a>"));
  G_ANIMATION animation(document.document_element());
  animation.acquire();
  EXPECT_FLOAT_EQ(animation.width, 64.0f);
  EXPECT_FLOAT_EQ(animation.height, 50.0f);
  EXPECT_FLOAT_EQ(animation.transform->pivot.x, 32.0f);
  EXPECT_FLOAT_EQ(animation.fps, 12.5f);
  EXPECT_EQ(animation.count, 8);
  animation.setFrame(5);
  EXPECT_FLOAT_EQ(animation.vertices[0].u, 0.25f);
  EXPECT_FLOAT_EQ(animation.vertices[1].u, 0.5f);
  EXPECT_FLOAT_EQ(animation.vertices[0].v, 0.5f);
  EXPECT_FLOAT_EQ(animation.vertices[2].v, 1.0f);
  animation.setFrame(13);  // modulo the count
  EXPECT_EQ(animation.frame, 5);

  animation.flip = true;
  animation.setFrame(0);
  EXPECT_FLOAT_EQ(animation.vertices[0].u, 0.25f);  // mirrored: the left corners take 1/columns
  EXPECT_FLOAT_EQ(animation.vertices[3].u, 0.25f);
  EXPECT_FLOAT_EQ(animation.vertices[1].u, 0.0f);
  EXPECT_FLOAT_EQ(animation.vertices[2].u, 0.0f);
}

TEST_F(AnimationTest, ZeroFramesOrAZeroInTheGridReadAsOne) {
  for (const char* attributes :
       {"frames=\"0\"", "grid=\"0 2\" frames=\"3\"", "grid=\"4 0\"", "grid=\"0 0\" frames=\"-2\""}) {
    const std::string text = std::string("<a><FILE>art sheet.png</FILE><ANIMATION ") + attributes + "/></a>";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(text.c_str()));
    G_ANIMATION animation(document.document_element());
    animation.acquire();
    EXPECT_GE(animation.count, 1) << attributes;
    EXPECT_GE(animation.columns, 1) << attributes;
    EXPECT_GE(animation.rows, 1) << attributes;
    EXPECT_TRUE(std::isfinite(animation.vertices[2].u)) << attributes;
    EXPECT_TRUE(std::isfinite(animation.vertices[2].v)) << attributes;
    gFrameDelta = 2.0f;
    animation.playing = true;
    animation.update();
    animation.setFrame(7);
    EXPECT_LT(animation.frame, animation.count) << attributes;
  }
  G_ANIMATION direct;
  direct.setGrid(0, 0);
  EXPECT_EQ(direct.columns, 1);
  direct.count = 0;
  direct.setFrame(3);
  EXPECT_EQ(direct.frame, 0);
}

TEST_F(AnimationTest, LoadNeedsTheAnimationElement) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<a><FILE>art sheet.png</FILE></a>"));
  G_ANIMATION animation;
  EXPECT_FALSE(animation.load(document.document_element()));
  EXPECT_FALSE(animation.load(pugi::xml_node()));
  // Defaults stay where the element leaves attributes out.
  ASSERT_TRUE(document.load_string("<a><ANIMATION/></a>"));
  EXPECT_TRUE(animation.load(document.document_element()));
  EXPECT_TRUE(animation.loop);
  EXPECT_TRUE(animation.reverese);
  EXPECT_FALSE(animation.pingPong);
  EXPECT_FALSE(animation.playing);
}

TEST_F(AnimationTest, FrameSequencesFollowTheEndRules) {
  struct Case {
    bool loop, pingPong, reverese;
    std::vector<int> shown;
    bool playingAfter;
  };
  const Case cases[] = {
      {true, false, true, {0, 1, 2, 3, 0, 1, 2, 3, 0}, true},       // loop: wraps
      {true, true, true, {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2}, true},  // looped ping-pong
      {true, true, false, {0, 1, 2, 3, 2, 1, 0, 1, 2}, true},       // ping-pong, reverese ignored
      {false, false, true, {0, 1, 2, 3}, false},                    // once: last frame, then stop
      {false, true, true, {0, 1, 2, 3, 2, 1, 0}, false},            // up, back down, stop
      {false, true, false, {0, 1, 2, 3}, false},                    // stops at the upper end
      {false, false, false, {0, 1, 2, 3, 0, 1, 2, 3, 0}, true},     // never stops: modulo the count
      {true, false, false, {0, 1, 2, 3, 0, 1, 2}, true},            // counter runs on, modulo
  };
  for (const Case& c : cases) {
    std::unique_ptr<G_ANIMATION> animation = strip(4, c.loop, c.pingPong, c.reverese);
    const std::vector<int> shown = run(*animation, static_cast<int>(c.shown.size()));
    EXPECT_EQ(shown, c.shown) << "loop " << c.loop << " ping_pong " << c.pingPong << " reverese "
                              << c.reverese;
    EXPECT_EQ(animation->playing, c.playingAfter)
        << "loop " << c.loop << " ping_pong " << c.pingPong << " reverese " << c.reverese;
  }
  // Started backwards from the last frame, the unlooped ping-pongs meet the lower end first.
  std::unique_ptr<G_ANIMATION> bouncing = strip(4, false, true, false);
  bouncing->frame = 3;
  bouncing->direction = -1;
  EXPECT_EQ(run(*bouncing, 20), (std::vector<int>{3, 2, 1, 0, 1, 2, 3}));
  EXPECT_FALSE(bouncing->playing);
  std::unique_ptr<G_ANIMATION> falling = strip(4, false, true, true);
  falling->frame = 3;
  falling->direction = -1;
  EXPECT_EQ(run(*falling, 20), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_FALSE(falling->playing);

  // An eight-frame loop shows 0..7 and then 0 again.
  std::unique_ptr<G_ANIMATION> eight = strip(8, true, false, true);
  EXPECT_EQ(run(*eight, 9), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
}

TEST_F(AnimationTest, FlippedFramesRunMirrored) {
  std::unique_ptr<G_ANIMATION> animation = strip(4, true, false, true);
  animation->flip = true;
  gFrameDelta = 0.11f;
  animation->playing = true;
  for (int expected : {0, 1, 2, 3, 0}) {
    ASSERT_EQ(animation->update(), 1);
    EXPECT_FLOAT_EQ(animation->vertices[0].u, (expected + 1) * 0.25f);
    EXPECT_FLOAT_EQ(animation->vertices[1].u, expected * 0.25f);
  }
}

TEST_F(AnimationTest, StepsOnlyWhenTheAccumulatorPassesOne) {
  std::unique_ptr<G_ANIMATION> animation = strip(4, true, false, true);
  animation->playing = true;
  gFrameDelta = 0.05f;  // 10 fps: 0.5 per update
  std::vector<int> results;
  for (int i = 0; i < 6; ++i) results.push_back(animation->update());
  // 0.5, 1.0 (not above 1), 1.5 -> step; then 0.5, 1.0, 1.5 -> step.
  EXPECT_EQ(results, (std::vector<int>{0, 0, 1, 0, 0, 1}));

  gFrameDelta = 0.0f;
  EXPECT_EQ(animation->update(), 0);
  animation->playing = false;
  gFrameDelta = 5.0f;
  EXPECT_EQ(animation->update(), 0);
}

TEST_F(AnimationTest, StartDelayHoldsTheFirstStep) {
  std::unique_ptr<G_ANIMATION> animation = strip(4, true, false, true);
  animation->playing = true;
  animation->startDelay = 0.3f;
  gFrameDelta = 0.2f;
  EXPECT_EQ(animation->update(), 0);  // 0.1 s left
  gFrameDelta = 0.11f;
  // The delay runs out and the same update goes on with the full frame time.
  EXPECT_EQ(animation->update(), 1);
}

TEST_F(AnimationTest, CopiesKeepThePlaybackAndTheFrameShown) {
  std::unique_ptr<G_ANIMATION> animation = strip(4, false, true, true);
  run(*animation, 3);
  G_ANIMATION copy(*animation);
  EXPECT_EQ(copy.frame, animation->frame);
  EXPECT_EQ(copy.count, 4);
  EXPECT_TRUE(copy.pingPong);
  EXPECT_FALSE(copy.loop);
  EXPECT_EQ(shownFrame(copy), shownFrame(*animation));
  EXPECT_EQ(references("art strip.png"), 2);
  G_ANIMATION assigned;
  assigned = copy;
  EXPECT_EQ(assigned.columns, 4);
  EXPECT_EQ(references("art strip.png"), 3);
}

}  // namespace

namespace {

TEST_F(AnimationTest, HugeFrameCountsAndGridsAreHeldToSaneRanges) {
  pugi::xml_document document;
  ASSERT_TRUE(
      document.load_string("<a><FILE>art sheet.png</FILE>"
                           "<ANIMATION frames='2147483647' grid='2147483647 99999999999' loop='1'/></a>"));
  G_ANIMATION animation(document.document_element());
  EXPECT_EQ(animation.count, VE_DATA_LIMITS::kFrames);
  EXPECT_EQ(animation.columns, VE_DATA_LIMITS::kFrames);
  EXPECT_EQ(animation.rows, VE_DATA_LIMITS::kFrames);
  for (int frame : {-1, 2147483647, -2147483647 - 1}) {
    SCOPED_TRACE(frame);
    animation.setFrame(frame);
    EXPECT_GE(animation.frame, 0);
    EXPECT_LT(animation.frame, animation.count);
  }
  gFrameDelta = 1.0f;
  animation.fps = 2.0f;
  animation.playing = true;
  for (int i = 0; i < 4; ++i) animation.update();
  EXPECT_LT(animation.frame, animation.count);
}

}  // namespace
