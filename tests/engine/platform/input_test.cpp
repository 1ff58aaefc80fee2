#include "engine/platform/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/app_slots.h"

namespace {

// Records what the key slots receive, and the typed character the input holds at that moment.
struct SlotLog {
  static std::vector<std::intptr_t> downs;
  static std::vector<std::intptr_t> ups;
  static std::vector<wchar_t> typedAtDown;
  static int moves;
  static VCInput* input;
  static int onDown(std::intptr_t code) {
    downs.push_back(code);
    typedAtDown.push_back(input ? input->typedChar() : 0);
    return 0;
  }
  static int onUp(std::intptr_t code) {
    ups.push_back(code);
    return 0;
  }
  static int onMove(std::intptr_t) {
    ++moves;
    return 0;
  }
};
std::vector<std::intptr_t> SlotLog::downs;
std::vector<std::intptr_t> SlotLog::ups;
std::vector<wchar_t> SlotLog::typedAtDown;
int SlotLog::moves = 0;
VCInput* SlotLog::input = nullptr;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SlotLog::downs.clear();
    SlotLog::ups.clear();
    SlotLog::typedAtDown.clear();
    SlotLog::moves = 0;
    SlotLog::input = &input;
    slots.set(AppEvent::KEY_DOWN, &SlotLog::onDown);
    slots.set(AppEvent::KEY_UP, &SlotLog::onUp);
    slots.set(AppEvent::MOUSE_MOVE, &SlotLog::onMove, 99);
  }
  void TearDown() override { SlotLog::input = nullptr; }

  VCInput input;
  test_support::ScopedAppSlots slots;
};

TEST_F(InputTest, AClickBetweenFramesReadsOneThenReleasedThenUp) {
  input.buttonDown(1);  // during the pump after an ageing
  EXPECT_EQ(input.keyState(1), kKeyPressed);
  EXPECT_EQ(input.lastKey(), 1);
  ASSERT_EQ(SlotLog::downs, std::vector<std::intptr_t>{1});
  input.ageKeys();
  EXPECT_EQ(input.keyState(1), 2);
  EXPECT_EQ(input.lastKey(), 0);
  input.buttonUp(1);
  EXPECT_EQ(input.keyState(1), kKeyReleased);
  EXPECT_EQ(SlotLog::ups, std::vector<std::intptr_t>{1});
  input.ageKeys();
  EXPECT_EQ(input.keyState(1), kKeyUp);
}

TEST_F(InputTest, AHeldKeyCyclesWithoutEverReadingPressedOrReleased) {
  input.keyDown('K');
  std::vector<int> seen;
  for (int step = 0; step < 200; ++step) {
    input.ageKeys();
    seen.push_back(input.keyState('K'));
  }
  for (int value : seen) {
    EXPECT_GE(value, 2);
    EXPECT_LE(value, 125);
  }
  EXPECT_EQ(seen[0], 2);
  EXPECT_EQ(seen[123], 125);
  EXPECT_EQ(seen[124], 2);  // wraps back into the held range
  // Auto-repeat presses step the counter once more each.
  const int before = input.keyState('K');
  input.keyDown('K');
  EXPECT_EQ(input.keyState('K'), before + 1);
  // Near the top of the held range a repeat restarts at 2 rather than running past 125.
  input.setKeyState('K', 121);
  input.keyDown('K');
  EXPECT_EQ(input.keyState('K'), 2);
}

TEST_F(InputTest, APressInTheFrameOfItsReleaseCountsAsHeld) {
  input.buttonDown(2);
  input.buttonUp(2);
  EXPECT_EQ(input.keyState(2), kKeyReleased);
  input.buttonDown(2);
  EXPECT_EQ(input.keyState(2), 2);  // 255 + 1 never wraps to "up"
}

TEST_F(InputTest, ControlKeysTypeNothingAndTextLastsOneFrame) {
  const wchar_t letter[] = L"q";
  input.keyDown('Q', letter);
  EXPECT_EQ(input.typedChar(), L'q');
  EXPECT_EQ(SlotLog::typedAtDown.back(), L'q');  // known when the slot runs
  input.keyDown(37, L"x");
  EXPECT_EQ(input.lastKey(), 37);
  EXPECT_EQ(input.typedChar(), L'q');  // the arrow produced nothing
  input.ageKeys();
  EXPECT_EQ(input.typedChar(), 0);
  EXPECT_EQ(input.lastKey(), 0);
}

TEST_F(InputTest, CapsLockCounterHoldsTheUpperCaseState) {
  struct Case {
    bool caps;
    bool shift;
    int expected;
  };
  for (const Case& c :
       {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 1}, Case{true, true, 0}}) {
    input.setUpperCaseState(c.caps, c.shift);
    EXPECT_EQ(input.keyState(kUpperCaseKey), c.expected) << c.caps << c.shift;
  }
  // Pressing, releasing and ageing leave it alone.
  input.setUpperCaseState(true, false);
  input.keyDown(kUpperCaseKey);
  input.keyUp(kUpperCaseKey);
  input.ageKeys();
  EXPECT_EQ(input.keyState(kUpperCaseKey), 1);
  EXPECT_EQ(SlotLog::downs.back(), kUpperCaseKey);
}

TEST_F(InputTest, PointerMovesKeepThePreviousPositionAndRaiseWithUserData) {
  input.pointerMoved(10, 20);
  input.pointerMoved(30, 40);
  EXPECT_EQ(input.pointer().x, 30);
  EXPECT_EQ(input.pointer().y, 40);
  EXPECT_EQ(input.previousPointer().x, 10);
  EXPECT_EQ(input.previousPointer().y, 20);
  EXPECT_EQ(SlotLog::moves, 2);
}

TEST(ControlKeys, ExactlyTheFourteenCodes) {
  const std::vector<int> control = {8, 13, 16, 17, 20, 27, 35, 36, 37, 38, 39, 40, 45, 46};
  std::vector<int> found;
  for (int code = 0; code < 256; ++code)
    if (isControlKey(code)) found.push_back(code);
  EXPECT_EQ(found, control);
}

}  // namespace
