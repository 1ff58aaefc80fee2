// Real input on a real X server: xdotool clicks, drags and types into the game window, and the
// slots must see Windows key codes and logical pointer positions. Runs only under
// tests/support/run_with_xvfb.sh (the test engine_platform_xvfb_input sets NONOGRAM_XVFB_TEST).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/app_frame.h"
#include "engine/platform/input.h"
#include "engine/platform/system_window.h"
#include "tests/support/real_window_session.h"

namespace {

struct Seen {
  AppEvent slot;
  std::intptr_t code;
  int x, y;
  wchar_t typed;
};

bool contains(const std::vector<Seen>& seen, AppEvent slot, std::intptr_t code, int x, int y) {
  for (const Seen& s : seen)
    if (s.slot == slot && s.code == code && s.x == x && s.y == y) return true;
  return false;
}

// Notes what reaches the key and pointer slots, with the pointer and the typed character then.
struct InputLog : test_support::VIRealWindowScene {
  void keyDown(int code) override { note(AppEvent::KEY_DOWN, code); }
  void keyUp(int code) override { note(AppEvent::KEY_UP, code); }
  void pointerMoved() override { note(AppEvent::MOUSE_MOVE, 0); }
  void note(AppEvent slot, int code) {
    seen.push_back({slot, code, gInput->pointer().x, gInput->pointer().y, gInput->typedChar()});
  }
  std::vector<Seen> seen;
};

class XvfbInput : public test_support::RealWindowTest {
 protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    if (IsSkipped()) return;
    session_ = std::make_unique<test_support::RealWindowSession>(log_, "xvfb input");
    ASSERT_GE(session_->start(), 0);
  }
  void TearDown() override {
    session_.reset();
    RealWindowTest::TearDown();
  }
  // Runs the xdotool commands against the window while the frame pumps its messages; the loop goes
  // on for a few frames after them, for what the server sent last.
  bool drive(const std::string& commands) {
    return session_->play("xdotool " + commands, std::chrono::seconds(20), 20) == 0;
  }

  InputLog log_;
  std::unique_ptr<test_support::RealWindowSession> session_;
};

TEST_F(XvfbInput, ClickDragAndTypeReachTheSlots) {
  ASSERT_TRUE(
      drive("mousemove --window $wid 100 100 sleep 0.2 mousedown 1 sleep 0.1 "
            "mousemove --window $wid 200 150 sleep 0.1 mousemove --window $wid 300 200 sleep 0.1 mouseup 1 "
            "sleep 0.1 mousedown 3 sleep 0.1 mouseup 3 sleep 0.1 mousedown 2 sleep 0.1 mouseup 2 sleep 0.1 "
            "key a sleep 0.1 key shift+b"));
  // The drag with the left button, in logical pixels (the window is 1024 x 768, not scaled).
  EXPECT_TRUE(contains(log_.seen, AppEvent::KEY_DOWN, 1, 100, 100));
  EXPECT_TRUE(contains(log_.seen, AppEvent::MOUSE_MOVE, 0, 200, 150));
  EXPECT_TRUE(contains(log_.seen, AppEvent::MOUSE_MOVE, 0, 300, 200));
  EXPECT_TRUE(contains(log_.seen, AppEvent::KEY_UP, 1, 300, 200));
  // X button 3 is the right button, virtual key 2; X button 2 the middle one, key 4.
  EXPECT_TRUE(contains(log_.seen, AppEvent::KEY_DOWN, 2, 300, 200));
  EXPECT_TRUE(contains(log_.seen, AppEvent::KEY_UP, 2, 300, 200));
  EXPECT_TRUE(contains(log_.seen, AppEvent::KEY_DOWN, 4, 300, 200));
  EXPECT_TRUE(contains(log_.seen, AppEvent::KEY_UP, 4, 300, 200));
  // Keys arrive with the character they typed already known.
  std::vector<std::pair<std::intptr_t, wchar_t>> typed;
  for (const Seen& s : log_.seen)
    if (s.slot == AppEvent::KEY_DOWN && (s.code == 'A' || s.code == 'B')) typed.push_back({s.code, s.typed});
  const std::vector<std::pair<std::intptr_t, wchar_t>> expected = {{'A', L'a'}, {'B', L'B'}};
  EXPECT_EQ(typed, expected);
  // Nothing but the buttons' and keys' virtual codes: no platform number leaks through.
  for (const Seen& s : log_.seen) {
    if (s.slot == AppEvent::MOUSE_MOVE) continue;
    EXPECT_TRUE(s.code == 1 || s.code == 2 || s.code == 4 || s.code == 16 || s.code == 'A' || s.code == 'B')
        << s.code;
  }
}

TEST_F(XvfbInput, FullscreenPointerIsMappedBackToTheLogicalScreen) {
  // The server's screen is 1280 x 1024: the picture is scaled by 1.25 with 32-pixel bars above
  // and below. With no window manager the server leaves the window where it was, so the
  // positions are given relative to the window, as a desktop-sized window would see them.
  ASSERT_EQ(gDesktopWidth, 1280);
  ASSERT_EQ(gDesktopHeight, 1024);
  gSystemWindow->setMode(kLogicalScreenWidth, kLogicalScreenHeight, true, true);
  ASSERT_TRUE(
      drive("mousemove --window $wid 640 544 sleep 0.2 mousedown 1 sleep 0.1 "
            "mousemove --window $wid 1000 700 sleep 0.1 mouseup 1"));
  // (x - 0) / 1.25 and (y - 32) / 1.25, truncated.
  EXPECT_TRUE(contains(log_.seen, AppEvent::KEY_DOWN, 1, 512, 409));
  EXPECT_TRUE(contains(log_.seen, AppEvent::MOUSE_MOVE, 0, 800, 534));
  EXPECT_TRUE(contains(log_.seen, AppEvent::KEY_UP, 1, 800, 534));
}

}  // namespace
