/*
 * Steers a strip button, a check box and a sliding switch with a simulated pointer and compares
 * the events they answer, the frame they show and the state they keep. Each step first sets the
 * pointer or a mouse button and then calls one dispatch method on the widget, which answers from
 * that input and its own state. The event codes met here are 3 for entering, 4 for leaving, 7 for
 * a press and 8 for a completed click or a flipped switch. The check box fixture extends the
 * button fixture, but its tests dispatch to their own box.
 */
#include "engine/gui/gui_button.h"

#include <gtest/gtest.h>

#include "engine/gui/gui_checkbox.h"
#include "tests/engine/gui/widget_test_support.h"

namespace {

using VEL::VC_GUI_BUTTON5;

// A 100 x 40 strip: 20 x 40 frames, the button centred on (200, 100).
class ButtonTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The texture has to exist before loadResources runs. Its 100 pixels give five frames of 20,
    // so the button covers x 190 to 210 and y 80 to 120.
    putTexture("ui", "strip.png", 100, 40);
    widget.setPosition(200.0f, 100.0f, 0.0f);
    widget.loadResources();
  }
  // The strip frame the sprite shows.
  int frame() const { return static_cast<int>(widget.sprite->vertices[0].u * 5.0f + 0.5f); }
  VS_GUI_EVENT* moveTo(int x, int y) {
    pointerAt(x, y);
    return widget.dispatchPointerMoved();
  }

  VC_GUI_BUTTON5 widget{3, "ui strip.png"};
};

TEST_F(ButtonTest, HoverPressClickAndLeave) {
  widget.onClicked = widget_test::countingCallback();
  EXPECT_EQ(code(moveTo(150, 100)), -1);
  EXPECT_EQ(code(moveTo(209, 119)), 3);  // edges are outside, one pixel in is inside
  // Frame 1 starts at u = 0.2, and 0.2 * 5 + 0.5 = 1.5 is cut to 1; the added half absorbs float
  // error.
  EXPECT_EQ(frame(), 1);
  EXPECT_TRUE(widget.focus);
  EXPECT_EQ(code(moveTo(200, 100)), -1);  // no repeat while hovered
  leftDown();
  EXPECT_EQ(code(widget.dispatchPointerPressed()), 7);
  EXPECT_EQ(frame(), 2);
  leftUp();
  VS_GUI_EVENT* clicked = widget.dispatchPointerReleased();
  EXPECT_EQ(code(clicked), 8);
  EXPECT_EQ(clicked->id, 3);
  EXPECT_EQ(widget_test::gCallbackCalls, 1);
  // The callback receives the address of the clicked button, so one function can serve several
  // widgets.
  EXPECT_EQ(widget_test::gCallbackArgument, reinterpret_cast<std::intptr_t>(&widget));
  EXPECT_EQ(widget.state, VC_GUI_BUTTON5::HOVER);
  EXPECT_EQ(code(moveTo(210, 100)), 4);
  EXPECT_EQ(frame(), 0);
  EXPECT_FALSE(widget.focus);
}

// The press needs button 1 and the counter value of the first frame. A held button (counter 2)
// must not press again, and buttons 2 and 4 are ignored.
TEST_F(ButtonTest, OnlyTheLeftButtonsFirstFramePresses) {
  struct Case {
    int button;
    std::uint8_t counter;
    int expected;
  } cases[] = {
      {1, kKeyPressed, 7}, {2, kKeyPressed, -1}, {4, kKeyPressed, -1}, {1, 2, -1}, {1, kKeyReleased, -1}};
  for (const Case& c : cases) {
    // Each case starts from a fresh hover: the state is cleared, then the pointer leaves and
    // enters again, so an earlier press cannot influence the next result.
    widget.resetState();
    moveTo(0, 0);
    moveTo(200, 100);
    button(c.button, c.counter);
    EXPECT_EQ(code(widget.dispatchPointerPressed()), c.expected) << c.button << " " << int(c.counter);
  }
  // Released only on the release frame.
  widget.setState(VC_GUI_BUTTON5::PRESSED);
  button(1, 3);
  EXPECT_EQ(code(widget.dispatchPointerReleased()), -1);
}

// Leaving cancels the press: the button goes back to frame 0, and the later release finds nothing
// to complete.
TEST_F(ButtonTest, APressDraggedOffTheButtonGivesNoClick) {
  moveTo(200, 100);
  leftDown();
  ASSERT_EQ(code(widget.dispatchPointerPressed()), 7);
  EXPECT_EQ(code(moveTo(300, 100)), 4);
  EXPECT_EQ(frame(), 0);
  leftUp();
  EXPECT_EQ(widget.dispatchPointerReleased(), nullptr);
}

// The hover frame also follows the pointer from ticks alone, but with a delay. One tick of 0.05 s
// changes nothing and the second, at 0.1 s in total, switches the frame. Leaving takes two ticks
// as well, and no tick reports an event.
TEST_F(ButtonTest, ATickLightsARestingPointerWithoutAnEvent) {
  pointerAt(200, 100);  // no move dispatch: the button appears under the pointer
  gFrameDelta = 0.05f;
  EXPECT_EQ(widget.dispatchTick(), nullptr);
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(widget.dispatchTick(), nullptr);
  EXPECT_EQ(frame(), 1);
  pointerAt(0, 0);
  widget.dispatchTick();
  EXPECT_EQ(widget.dispatchTick(), nullptr);
  EXPECT_EQ(frame(), 0);
}

TEST_F(ButtonTest, DisabledButtonsShowFrameFourAndNeverAnswer) {
  widget.setEnabled(false);
  EXPECT_EQ(frame(), 4);
  EXPECT_EQ(moveTo(200, 100), nullptr);
  leftDown();
  EXPECT_EQ(widget.dispatchPointerPressed(), nullptr);
  widget.setEnabled(true);
  EXPECT_EQ(frame(), 0);
  // State 4 on an enabled button: it hears the input but cannot be hovered.
  widget.setState(VC_GUI_BUTTON5::DISABLED);
  // The pointer moves to a new place inside the button, so the missing answer comes from the state
  // and not from an unchanged position.
  EXPECT_EQ(moveTo(201, 101), nullptr);
  EXPECT_EQ(widget.dispatchPointerPressed(), nullptr);
  EXPECT_EQ(frame(), 4);
}

// Alpha is clamped to 0..1 and rounded to the nearest byte: 0.5 * 255 = 127.5 becomes 128, while
// 1.5 gives 255 and -1 gives 0. The byte sits in the top 8 bits, and the white below it must stay
// untouched.
TEST_F(ButtonTest, AlphaBytesFollowTheRoundingRule) {
  struct Case {
    float alpha;
    std::uint32_t byte;
  } cases[] = {{1.5f, 255}, {1.0f, 255}, {0.5f, 128}, {0.0f, 0}, {-1.0f, 0}};
  for (const Case& c : cases) {
    widget.setAlpha(c.alpha);
    EXPECT_EQ(widget.sprite->vertices[2].color >> 24, c.byte) << c.alpha;
    EXPECT_EQ(widget.sprite->vertices[2].color & 0xFFFFFFu, 0xFFFFFFu);
  }
}

class CheckBoxTest : public ButtonTest {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    box.setPosition(200.0f, 100.0f, 0.0f);
    box.loadResources();
  }
  VS_GUI_EVENT* moveBoxTo(int x, int y) {
    pointerAt(x, y);
    return box.dispatchPointerMoved();
  }
  VEL::VC_GUI_CHECKBOX5 box{4, "ui strip.png"};
};

TEST_F(CheckBoxTest, PressAndReleaseToggleAndACheckedBoxRepeatsItsHover) {
  EXPECT_EQ(code(moveBoxTo(200, 100)), 3);
  EXPECT_EQ(code(moveBoxTo(201, 100)), -1);
  button(2, kKeyPressed);  // any button presses a check box
  EXPECT_EQ(code(box.dispatchPointerPressed()), 7);
  leftUp();
  EXPECT_EQ(code(box.dispatchPointerReleased()), 8);
  EXPECT_TRUE(box.isChecked());
  EXPECT_EQ(code(moveBoxTo(202, 100)), 3);
  EXPECT_EQ(code(moveBoxTo(203, 100)), 3);
  leftDown();
  EXPECT_EQ(code(box.dispatchPointerPressed()), 7);
  // No leftUp comes before this release, so the check box completes its click from its pressed
  // state, whereas the push button waits for the release frame.
  EXPECT_EQ(code(box.dispatchPointerReleased()), 8);
  EXPECT_FALSE(box.isChecked());
  EXPECT_EQ(box.state, VEL::VC_GUI_CHECKBOX5::OFF_HOVERED);
  EXPECT_EQ(code(moveBoxTo(0, 0)), 4);
}

// Unlike the push button, a pressed check box keeps its press when the pointer leaves: no leave
// event comes, and the release toggles it from anywhere.
TEST_F(CheckBoxTest, APressDraggedOffStillTurnsTheBoxOn) {
  moveBoxTo(200, 100);
  leftDown();
  ASSERT_EQ(code(box.dispatchPointerPressed()), 7);
  EXPECT_EQ(code(moveBoxTo(400, 300)), -1);
  leftUp();
  EXPECT_EQ(code(box.dispatchPointerReleased()), 8);
  EXPECT_TRUE(box.isChecked());
  box.setChecked(false, true);
  EXPECT_EQ(box.state, VEL::VC_GUI_CHECKBOX5::OFF);
}

TEST_F(CheckBoxTest, TheSwitchIgnoresChangesWhileItsKnobTravels) {
  putTexture("ui", "panel.png", 80, 30);
  putTexture("ui", "knob.png", 30, 30);
  VEL::VC_GUI_CHECKBOX_IOS toggle(5, "ui panel.png", "ui knob.png");
  EXPECT_TRUE(toggle.isChecked());
  toggle.setChecked(false, false);  // no knob yet: ignored
  EXPECT_TRUE(toggle.isChecked());
  toggle.setPosition(200.0f, 100.0f, 0.0f);
  toggle.loadResources();
  // The knob travels (80 - 30) / 2 = 25 pixels to each side of the centre; checked is the left
  // end, -25, and unchecked the right end, 25.
  EXPECT_FLOAT_EQ(toggle.knobTransform.position.x, -25.0f);

  pointerAt(230, 100);
  button(4, kKeyPressed);
  EXPECT_EQ(code(toggle.dispatchPointerPressed()), 8);
  // The logical value flips at the press, before the knob has moved at all.
  EXPECT_FALSE(toggle.isChecked());
  EXPECT_EQ(code(toggle.dispatchPointerPressed()), 8);  // answered, but ignored while moving
  EXPECT_FALSE(toggle.isChecked());
  toggle.setChecked(true, true);
  EXPECT_FALSE(toggle.isChecked());
  // The scripted move starts at the first update and is ticked from the second: its first tick
  // already moves the knob, and 0.3 s of ticks bring it to the end and let changes in again.
  gFrameDelta = 0.1f;
  const struct {
    float x;
    bool idle;
  } ticks[] = {
      {-25.0f, false}, {-25.0f + 50.0f / 3.0f, false}, {-25.0f + 100.0f / 3.0f, false}, {25.0f, true}};
  for (const auto& tick : ticks) {
    EXPECT_EQ(toggle.dispatchTick(), nullptr);
    SCOPED_TRACE(tick.x);
    EXPECT_NEAR(toggle.knobTransform.position.x, tick.x, 0.01f);
    EXPECT_EQ(toggle.idle, tick.idle);
  }
  toggle.setChecked(true, true);
  EXPECT_TRUE(toggle.isChecked());
  // With true as second argument the knob jumps to its end at once, without a scripted move.
  EXPECT_FLOAT_EQ(toggle.knobTransform.position.x, -25.0f);
  // The panel spans x 160 to 240, so 300 misses it.
  pointerAt(300, 100);
  EXPECT_EQ(toggle.dispatchPointerPressed(), nullptr);
}

}  // namespace
