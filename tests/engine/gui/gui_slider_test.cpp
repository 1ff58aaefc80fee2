#include "engine/gui/gui_slider.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/gui/gui_progress_bar.h"
#include "tests/engine/gui/widget_test_support.h"

namespace {

// A 130 x 20 strip (10-pixel frames) along (100, 300)-(320, 300), buttons one frame from the
// track: the ends become 105 and 315, the thumb travels 190 pixels from 115 to 305.
class SliderTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    putTexture("ui", "slider.png", 130, 20);
  }
  std::unique_ptr<VEL::VC_GUI_SLIDER13> make(float minimum, float maximum, float value) {
    auto slider = std::make_unique<VEL::VC_GUI_SLIDER13>(2, "ui slider.png", 4.0f, 1.0f, minimum, maximum,
                                                         5.0f, value, 100.0f, 300.0f, 320.0f, 300.0f);
    slider->loadResources();
    return slider;
  }
  VS_GUI_EVENT* moveTo(VEL::VC_GUI_OBJECT& widget, int x, int y) {
    pointerAt(x, y);
    return widget.dispatchPointerMoved();
  }
  static float thumbX(const VEL::VC_BASESLIDER& slider) {
    return slider.parts[VEL::VC_BASESLIDER::THUMB]->position.x;
  }
};

TEST_F(SliderTest, APlusClickStepsOnReleaseAndRunsTheActionOnce) {
  auto slider = make(0.0f, 100.0f, 0.0f);
  EXPECT_FLOAT_EQ(slider->transform->position.x, 210.0f);
  EXPECT_FLOAT_EQ(slider->unitLength(), 1.9f);
  slider->valueChanged = widget_test::countingCallback(77);
  EXPECT_EQ(code(moveTo(*slider, 315, 300)), 3);
  leftDown();
  EXPECT_EQ(code(slider->dispatchPointerPressed()), 7);
  EXPECT_EQ(widget_test::gCallbackCalls, 0);
  leftUp();
  EXPECT_EQ(code(slider->dispatchPointerReleased()), 10);
  EXPECT_FLOAT_EQ(slider->value, 5.0f);
  EXPECT_EQ(widget_test::gCallbackCalls, 1);
  EXPECT_EQ(widget_test::gCallbackArgument, 77);
  EXPECT_EQ(slider->states[VEL::VC_BASESLIDER::PLUS], VEL::VC_BASESLIDER::HOVERED);
}

TEST_F(SliderTest, ValuesAreClampedToTheRange) {
  auto slider = make(0.0f, 100.0f, 0.0f);
  struct Case {
    float given, value, thumb;
  } cases[] = {{150.0f, 100.0f, 95.0f}, {-5.0f, 0.0f, -95.0f}, {50.0f, 50.0f, 0.0f}};
  for (const Case& c : cases) {
    slider->setValue(c.given);
    EXPECT_FLOAT_EQ(slider->value, c.value) << c.given;
    EXPECT_NEAR(thumbX(*slider), c.thumb, 1e-3f) << c.given;
  }
  auto centred = make(-50.0f, 50.0f, 0.0f);
  EXPECT_NEAR(thumbX(*centred), 0.0f, 1e-3f);
  EXPECT_NEAR(centred->fillLength, 95.0f, 1e-3f);  // the fill reaches the thumb
}

TEST_F(SliderTest, DraggingTheThumbSnapsToStepsAndToTheEnds) {
  auto slider = make(0.0f, 100.0f, 0.0f);
  slider->valueChanged = widget_test::countingCallback();
  ASSERT_EQ(code(moveTo(*slider, 115, 300)), 3);
  leftDown();
  ASSERT_EQ(code(slider->dispatchPointerPressed()), 7);
  struct Case {
    int x;  // 115 + percentage of 190
    float value;
    float thumb;  // relative to the slider; NAN: follows the pointer
  } cases[] = {{138, 10.0f, 138.0f - 210.0f},
               {299, 95.0f, 299.0f - 210.0f},
               {121, 0.0f, -95.0f},
               {305, 100.0f, 95.0f},
               {320, 100.0f, 95.0f}};
  for (const Case& c : cases) {
    EXPECT_EQ(code(moveTo(*slider, c.x, 300)), 10) << c.x;
    EXPECT_FLOAT_EQ(slider->value, c.value) << c.x;
    EXPECT_NEAR(thumbX(*slider), c.thumb, 1e-3f) << c.x;
  }
  EXPECT_EQ(widget_test::gCallbackCalls, 0);  // the drag itself runs no action
  leftUp();
  EXPECT_EQ(code(slider->dispatchPointerReleased()), 10);
  EXPECT_EQ(widget_test::gCallbackCalls, 1);
}

TEST_F(SliderTest, LeavingTheSegmentReleasesADraggedThumb) {
  auto slider = make(0.0f, 100.0f, 50.0f);
  pointerAt(210, 302);  // 1 % of the segment off its line
  EXPECT_TRUE(slider->isPointerNear());
  pointerAt(210, 340);
  EXPECT_FALSE(slider->isPointerNear());
  ASSERT_EQ(code(moveTo(*slider, 210, 300)), 3);
  leftDown();
  ASSERT_EQ(code(slider->dispatchPointerPressed()), 7);
  EXPECT_EQ(code(moveTo(*slider, 210, 400)), 10);
  EXPECT_FALSE(slider->dragging);
  EXPECT_FALSE(slider->focus);
  EXPECT_EQ(slider->states[VEL::VC_BASESLIDER::THUMB], VEL::VC_BASESLIDER::HOVERED);
  // Far from the segment a press does nothing.
  EXPECT_EQ(slider->dispatchPointerPressed(), nullptr);
}

TEST_F(SliderTest, TheSimpleSliderMapsItsTravelOntoZeroToOne) {
  putTexture("ui", "track.png", 440, 20);  // a 220-pixel track
  putTexture("ui", "runner.png", 20, 20);  // 200 pixels of travel
  VEL::VC_GUI_SIMPLE_SLIDER slider(3, "ui track.png", "ui runner.png");
  slider.setPosition(500.0f, 400.0f, 0.0f);
  slider.loadResources();
  ASSERT_FLOAT_EQ(slider.travel, 200.0f);
  struct Case {
    int x;
    float value;
  } cases[] = {{400, 0.0f}, {390, 0.0f}, {600, 1.0f}, {700, 1.0f}, {450, 0.25f}};
  for (const Case& c : cases) {
    slider.setFromPointerX(c.x);
    EXPECT_FLOAT_EQ(slider.value, c.value) << c.x;
  }
  slider.setValue(0.5f);
  EXPECT_NEAR(slider.value, 0.5f, 1.0f / 200.0f);
  EXPECT_NEAR(slider.runnerTransform.position.x, 0.0f, 1.0f);

  pointerAt(500, 400);
  slider.dispatchPointerMoved();
  button(2, kKeyPressed);
  EXPECT_EQ(code(slider.dispatchPointerPressed()), 7);
  EXPECT_EQ(code(moveTo(slider, 550, 410)), 9);
  EXPECT_FLOAT_EQ(slider.value, 0.75f);
  EXPECT_EQ(code(slider.dispatchPointerReleased()), 8);
  EXPECT_EQ(moveTo(slider, 560, 410), nullptr);
}

TEST_F(SliderTest, TheProgressFillGrowsFromTheBarsLeftEdge) {
  putTexture("ui", "bar.png", 200, 20);
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<PROGRESS ID=\"9\"><FILE>ui bar.png</FILE></PROGRESS><NOID><FILE>ui bar.png</FILE></NOID>"));
  VEL::VC_GUI_PROGRESS_BAR bar;
  EXPECT_EQ(bar.event.id, -1);
  EXPECT_FALSE(bar.loadXml(document.child("NOID")));
  ASSERT_TRUE(bar.loadXml(document.child("PROGRESS")));
  EXPECT_EQ(bar.event.id, 9);
  bar.setPosition(300.0f, 100.0f, 0.0f);
  bar.loadResources();
  EXPECT_FLOAT_EQ(bar.width, 100.0f);
  EXPECT_FLOAT_EQ(bar.height, 20.0f);
  bar.setValue(250.0f);  // clamped to the maximum of 100
  EXPECT_FLOAT_EQ(bar.fillFraction, 1.0f);
  bar.setValue(50.0f);
  EXPECT_FLOAT_EQ(bar.fill.vertices[2].u, 0.75f);

  takeDraws();
  bar.draw();
  std::vector<VS_VERTEX> vertices;
  for (const VS_RECORDED_DRAW& draw : takeDraws())
    vertices.insert(vertices.end(), draw.vertices.begin(), draw.vertices.end());
  ASSERT_EQ(vertices.size(), 8u);
  EXPECT_FLOAT_EQ(vertices[0].x, 250.0f);  // the bar spans 250 to 350
  EXPECT_FLOAT_EQ(vertices[2].x, 350.0f);
  EXPECT_FLOAT_EQ(vertices[4].x, 250.0f);  // the fill 250 to 300
  EXPECT_FLOAT_EQ(vertices[6].x, 300.0f);
  EXPECT_FLOAT_EQ(vertices[6].y, 110.0f);
  bar.releaseResources();
  EXPECT_EQ(references("ui bar.png"), 0);
}

}  // namespace
