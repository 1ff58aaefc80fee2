// Real input on a real X server: xdotool clicks, drags and types into the game window, and the
// slots must see Windows key codes and logical pointer positions. Runs only under
// tests/support/run_with_xvfb.sh (the test engine_platform_xvfb_input sets NONOGRAM_XVFB_TEST).
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/app_frame.h"
#include "engine/platform/input.h"
#include "engine/platform/system_window.h"
#include "tests/support/app_slots.h"

namespace {

struct Seen {
  AppEvent slot;
  std::intptr_t code;
  int x, y;
  wchar_t typed;
};
std::vector<Seen> gSeen;

template <AppEvent SLOT>
int note(std::intptr_t code) {
  gSeen.push_back({SLOT, code, gInput->pointer().x, gInput->pointer().y, gInput->typedChar()});
  return 0;
}

bool contains(const std::vector<Seen>& seen, AppEvent slot, std::intptr_t code, int x, int y) {
  for (const Seen& s : seen)
    if (s.slot == slot && s.code == code && s.x == x && s.y == y) return true;
  return false;
}

class XvfbInput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("NONOGRAM_XVFB_TEST")) GTEST_SKIP() << "needs the private X server of run_with_xvfb.sh";
    title_ = "xvfb input " + std::to_string(getpid());
    settings_.title = title_;
    ASSERT_NE(createInputAndWindow(settings_), nullptr);
    slots_.set(AppEvent::KEY_DOWN, &note<AppEvent::KEY_DOWN>);
    slots_.set(AppEvent::KEY_UP, &note<AppEvent::KEY_UP>);
    slots_.set(AppEvent::MOUSE_MOVE, &note<AppEvent::MOUSE_MOVE>);
    gSeen.clear();
  }
  void TearDown() override {
    destroyInput();
    destroyWindow();
  }

  // Runs the xdotool commands against the window while the pump keeps draining the queue, as
  // the frame's update steps do; bounded in time.
  bool drive(const std::string& commands) {
    const std::string script = "wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^" + title_ +
                               "$' | head -n 1) && [ -n \"$wid\" ] && " + commands;
    std::atomic<bool> done{false};
    int status = -1;
    std::thread driver([&] {
      status = std::system(("sh -c \"" + escape(script) + "\"").c_str());
      done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < deadline) {
      gInput->ageKeys();
      gInput->pumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    driver.join();
    // What the server sent last may still be on its way.
    for (int i = 0; i < 20; ++i) {
      gInput->pumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status == 0;
  }
  static std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '"' || c == '\\' || c == '$' || c == '`') out += '\\';
      out += c;
    }
    return out;
  }

  std::string title_;
  VS_APP_SETTINGS settings_;
  test_support::ScopedAppSlots slots_;
};

TEST_F(XvfbInput, ClickDragAndTypeReachTheSlots) {
  ASSERT_TRUE(
      drive("xdotool mousemove --window $wid 100 100 sleep 0.2 mousedown 1 sleep 0.1 "
            "mousemove --window $wid 200 150 sleep 0.1 mousemove --window $wid 300 200 sleep 0.1 mouseup 1 "
            "sleep 0.1 mousedown 3 sleep 0.1 mouseup 3 sleep 0.1 mousedown 2 sleep 0.1 mouseup 2 sleep 0.1 "
            "key a sleep 0.1 key shift+b"));
  // The drag with the left button, in logical pixels (the window is 1024 x 768, not scaled).
  EXPECT_TRUE(contains(gSeen, AppEvent::KEY_DOWN, 1, 100, 100));
  EXPECT_TRUE(contains(gSeen, AppEvent::MOUSE_MOVE, 0, 200, 150));
  EXPECT_TRUE(contains(gSeen, AppEvent::MOUSE_MOVE, 0, 300, 200));
  EXPECT_TRUE(contains(gSeen, AppEvent::KEY_UP, 1, 300, 200));
  // X button 3 is the right button, virtual key 2; X button 2 the middle one, key 4.
  EXPECT_TRUE(contains(gSeen, AppEvent::KEY_DOWN, 2, 300, 200));
  EXPECT_TRUE(contains(gSeen, AppEvent::KEY_UP, 2, 300, 200));
  EXPECT_TRUE(contains(gSeen, AppEvent::KEY_DOWN, 4, 300, 200));
  EXPECT_TRUE(contains(gSeen, AppEvent::KEY_UP, 4, 300, 200));
  // Keys arrive with the character they typed already known.
  std::vector<std::pair<std::intptr_t, wchar_t>> typed;
  for (const Seen& s : gSeen)
    if (s.slot == AppEvent::KEY_DOWN && (s.code == 'A' || s.code == 'B')) typed.push_back({s.code, s.typed});
  const std::vector<std::pair<std::intptr_t, wchar_t>> expected = {{'A', L'a'}, {'B', L'B'}};
  EXPECT_EQ(typed, expected);
  // Nothing but the buttons' and keys' virtual codes: no platform number leaks through.
  for (const Seen& s : gSeen) {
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
      drive("xdotool mousemove --window $wid 640 544 sleep 0.2 mousedown 1 sleep 0.1 "
            "mousemove --window $wid 1000 700 sleep 0.1 mouseup 1"));
  // (x - 0) / 1.25 and (y - 32) / 1.25, truncated.
  EXPECT_TRUE(contains(gSeen, AppEvent::KEY_DOWN, 1, 512, 409));
  EXPECT_TRUE(contains(gSeen, AppEvent::MOUSE_MOVE, 0, 800, 534));
  EXPECT_TRUE(contains(gSeen, AppEvent::KEY_UP, 1, 800, 534));
}

}  // namespace
