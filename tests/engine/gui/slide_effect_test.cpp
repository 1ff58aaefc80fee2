#include "engine/gui/slide_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/gui/pages_test_support.h"

namespace {

using VEL::VC_BASE;

class SlideEffectTest : public pages_test::PointerAndClock {
 protected:
  void SetUp() override {
    PointerAndClock::SetUp();
    effect.target = &target;
    effect.delegate = &delegate;
    effect.pageCount = 3;
    effect.computePageTransforms();
    effect.computeThresholds();  // default rectangle 412..612: thresholds 462 and 562
  }
  // Press at x, drag by dx in steps over the given time, release; the release's answer.
  int drag(int x, int dx, std::uint32_t milliseconds) {
    pointAt(x, 380);
    send(effect, VC_BASE::MSG_POINTER_DOWN, 1);
    for (int step = 1; step <= 3; ++step) {
      pointAt(x + dx * step / 3, 380);
      send(effect, VC_BASE::MSG_POINTER_MOVE);
    }
    pages_test::gNowMs += milliseconds;
    return send(effect, VC_BASE::MSG_POINTER_UP, 1);
  }

  VS_TRANSFORM3 target;
  pages_test::RecordingSlideDelegate delegate;
  VCSlideEffect effect;
};

TEST_F(SlideEffectTest, ReleaseChoosesThePageByDistanceTimeAndEdge) {
  struct Case {
    const char* what;
    int startPage;
    int x;
    int dx;
    std::uint32_t milliseconds;
    int page;
    int answer;
  };
  for (const Case& c : std::vector<Case>{
           {"quick flick left turns forward", 0, 550, -150, 300, 1, VC_BASE::RESULT_HANDLED},
           {"quick flick right on page 0 snaps back", 0, 550, 150, 300, 0, VC_BASE::RESULT_HANDLED},
           {"quick flick right turns back", 2, 420, 120, 500, 1, VC_BASE::RESULT_HANDLED},
           {"quick flick left on the last page snaps back", 2, 550, -150, 200, 2, VC_BASE::RESULT_HANDLED},
           {"slow drag ending right of the left threshold stays", 0, 600, -120, 1000, 0,
            VC_BASE::RESULT_HANDLED},
           {"slow drag ending left of the left threshold turns", 0, 560, -120, 1000, 1,
            VC_BASE::RESULT_HANDLED},
           {"slow drag ending right of the right threshold turns back", 1, 450, 120, 501, 0,
            VC_BASE::RESULT_HANDLED},
           {"a short quick drag stays", 1, 500, -99, 100, 1, VC_BASE::RESULT_HANDLED},
           {"three pixels are a click", 0, 500, -3, 100, 0, 0},
           {"four pixels are a drag", 0, 500, 4, 100, 0, VC_BASE::RESULT_HANDLED},
       }) {
    SCOPED_TRACE(c.what);
    effect.currentPage = c.startPage;
    target = effect.pageTransforms[static_cast<std::size_t>(c.startPage)];
    delegate = {};
    EXPECT_EQ(drag(c.x, c.dx, c.milliseconds), c.answer);
    EXPECT_EQ(delegate.starts, 1);
    EXPECT_FALSE(effect.dragging);
    runFrames(effect);
    EXPECT_EQ(effect.currentPage, c.page);
    EXPECT_EQ(delegate.pages, std::vector<int>{c.page});
    EXPECT_FLOAT_EQ(target.position.x, -1024.0f * static_cast<float>(c.page));
    EXPECT_TRUE(effect.runningTurns.empty());
  }
}

TEST_F(SlideEffectTest, ATurnMovesLinearlyAtTheFixedSpeedAndAPressCancelsIt) {
  ASSERT_TRUE(effect.goToPage(1));
  EXPECT_FALSE(effect.goToPage(3));
  EXPECT_FALSE(effect.goToPage(-1));
  EXPECT_EQ(effect.runningTurns.size(), 1u);
  const float fullTurn = 1024.0f / 1500.0f;  // about 0.68 s
  gFrameDelta = fullTurn / 2.0f;
  send(effect, VC_BASE::MSG_UPDATE);
  EXPECT_NEAR(target.position.x, -512.0f, 0.5f);
  gFrameDelta = fullTurn / 2.0f - 0.01f;
  send(effect, VC_BASE::MSG_UPDATE);
  EXPECT_TRUE(delegate.pages.empty());
  EXPECT_NEAR(target.position.x, -1009.0f, 0.5f);

  // A press inside the rectangle stops the turn where it is, without its callback.
  pointAt(500, 300);
  send(effect, VC_BASE::MSG_POINTER_DOWN, 2);
  EXPECT_TRUE(effect.dragging);
  EXPECT_TRUE(effect.runningTurns.empty());
  pointAt(480, 310);
  send(effect, VC_BASE::MSG_POINTER_MOVE);
  EXPECT_NEAR(target.position.x, -1029.0f, 0.5f);
  EXPECT_FLOAT_EQ(target.position.y, 0.0f);  // horizontal: y never follows
  runFrames(effect);
  EXPECT_TRUE(delegate.pages.empty());
  EXPECT_EQ(effect.currentPage, 0);
}

// Asks for the following page from the arrival of a turn, as a window that pages on may.
class ChainingDelegate : public pages_test::RecordingSlideDelegate {
 public:
  void onPageChanged(int page) override {
    RecordingSlideDelegate::onPageChanged(page);
    if (page == 1) effect->goToPage(effect->destinationPage() + 1);
  }
  VCSlideEffect* effect = nullptr;
};

TEST_F(SlideEffectTest, ATurnAskedForFromAnArrivalRunsAfterIt) {
  ChainingDelegate chaining;
  chaining.effect = &effect;
  effect.delegate = &chaining;
  ASSERT_TRUE(effect.goToPage(1));
  runFrames(effect);
  EXPECT_EQ(chaining.pages, (std::vector<int>{1, 2}));
  EXPECT_FLOAT_EQ(target.position.x, -2048.0f);
  EXPECT_TRUE(effect.runningTurns.empty());
}

TEST_F(SlideEffectTest, PressesOutsideTheRectangleOrWhileDisabledOrMomentalStartNothing) {
  struct Case {
    const char* what;
    int x;
    int y;
    int enabled;
    int type;
    float rect[4];
  };
  for (const Case& c : std::vector<Case>{
           {"on the left edge", 412, 380, 1, 0, {412, 284, 612, 484}},
           {"below the rectangle", 500, 484, 1, 0, {412, 284, 612, 484}},
           {"disabled", 500, 380, 0, 0, {412, 284, 612, 484}},
           {"momental", 500, 380, 1, 2, {412, 284, 612, 484}},
           {"no rectangle", 0, 0, 1, 0, {0, 0, 0, 0}},
       }) {
    SCOPED_TRACE(c.what);
    effect.enabled = c.enabled;
    effect.turnType = c.type;
    effect.slideLeft = c.rect[0];
    effect.slideTop = c.rect[1];
    effect.slideRight = c.rect[2];
    effect.slideBottom = c.rect[3];
    pointAt(c.x, c.y);
    send(effect, VC_BASE::MSG_POINTER_DOWN, 1);
    pointAt(c.x - 300, c.y);
    send(effect, VC_BASE::MSG_POINTER_MOVE);
    EXPECT_EQ(send(effect, VC_BASE::MSG_POINTER_UP, 1), 0);
    EXPECT_EQ(delegate.starts, 0);
    EXPECT_FLOAT_EQ(target.position.x, 0.0f);
  }
}

TEST_F(SlideEffectTest, MomentalPagesChangeAtTheNextUpdate) {
  effect.turnType = VCSlideEffect::TURN_MOMENTAL;
  effect.computeThresholds();
  EXPECT_FLOAT_EQ(effect.thresholdLeft, 0.0f);
  ASSERT_TRUE(effect.goToPage(2));
  gFrameDelta = 0.0f;
  send(effect, VC_BASE::MSG_UPDATE);
  EXPECT_EQ(effect.currentPage, 2);
  EXPECT_EQ(delegate.pages, std::vector<int>{2});
  EXPECT_FLOAT_EQ(target.position.x, -2048.0f);
}

TEST_F(SlideEffectTest, PageTransformsStartFromTheTargetAndDropItsParent) {
  VS_TRANSFORM3 window;
  target.parent = &window;
  target.position = VS_POINT3{100.0f, 50.0f, 0.0f};
  effect.pageOffsetX = 800.0f;
  effect.computePageTransforms();
  ASSERT_EQ(effect.pageTransforms.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(effect.pageTransforms[i].parent, nullptr);
    EXPECT_FLOAT_EQ(effect.pageTransforms[i].position.x, 100.0f - 800.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(effect.pageTransforms[i].position.y, 50.0f);
  }
  effect.slideLeft = 100.0f;
  effect.slideRight = 300.0f;
  effect.turnType = VCSlideEffect::TURN_VERTICAL;
  effect.computeThresholds();
  EXPECT_FLOAT_EQ(effect.thresholdTop, 284.0f + 50.0f);
  EXPECT_FLOAT_EQ(effect.thresholdBottom, 484.0f - 50.0f);
}

}  // namespace
