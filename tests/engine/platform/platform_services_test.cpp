#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/platform/app_data_folder.h"
#include "engine/platform/app_frame.h"
#include "engine/platform/callback.h"
#include "engine/platform/message_box.h"

namespace {

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST(MessageBox, NeverBlocksWithoutADisplay) {
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv suppress("NONOGRAM_NO_MESSAGE_BOX", nullptr);
  EXPECT_FALSE(platformMessageBoxesVisible());
  testing::internal::CaptureStderr();
  const auto start = std::chrono::steady_clock::now();
  platformMessageBox("Warning", "No sound device has been detected.");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Warning] No sound device has been detected.\n");
}

TEST(MessageBox, MalformedUtf8IsReplacedBeforeItIsShown) {
  ScopedEnv suppress("NONOGRAM_NO_MESSAGE_BOX", "1");
  testing::internal::CaptureStderr();
  platformMessageBox("Bad \xC3", "cut \xE2\x86 and stray \xFF, kept \xC3\xBC");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[Bad \xEF\xBF\xBD] cut \xEF\xBF\xBD and stray \xEF\xBF\xBD, kept \xC3\xBC\n");
}

TEST(MessageBox, EnvironmentSwitchWinsOverADisplay) {
  ScopedEnv display("DISPLAY", ":99");
  ScopedEnv suppress("NONOGRAM_NO_MESSAGE_BOX", "1");
  EXPECT_FALSE(platformMessageBoxesVisible());
  ScopedEnv allow("NONOGRAM_NO_MESSAGE_BOX", "0");
  EXPECT_TRUE(platformMessageBoxesVisible());
}

TEST(AppDataFolder, FollowsXdgThenHomeAndNeverTheRoot) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {"/data/xdg/", "/home/p", "/data/xdg"},
      {nullptr, "/home/p", "/home/p/.local/share"},
      {"relative/path", "/home/p/", "/home/p/.local/share"},
      {nullptr, nullptr, ""},
      {"", "/", ""},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(platformAppDataFolder(), c.expected) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
  }
}

TEST(Threads, StartedThreadRunsAndLeavesTheListWhenRemoved) {
  static std::atomic<int> ran{0};
  const std::size_t before = threadCount();
  VS_THREAD* record = startThread(
      [](void* arg) {
        ran += *static_cast<int*>(arg);
        return 7;
      },
      new int(3));
  EXPECT_EQ(threadCount(), before + 1);
  while (!record->finished.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(record->result.load(), 7);
  delete static_cast<int*>(record->argument);
  record->remove();
  EXPECT_EQ(threadCount(), before);
  EXPECT_EQ(ran.load(), 3);
}

TEST(Callbacks, InvokeRules) {
  EXPECT_EQ(invokeCallback(nullptr), -108);
  const std::unique_ptr<VS_CALLBACK> record = newCallback(nullptr);
  EXPECT_EQ(record->userData, 0);
  EXPECT_TRUE(record->name.empty());
  EXPECT_EQ(invokeCallback(record), 0);
  record->function = [](std::intptr_t v) { return static_cast<int>(v); };
  record->userData = 41;
  EXPECT_EQ(invokeCallback(record), 41);
  int widget = 0;
  EXPECT_EQ(invokeCallback(record, &widget), static_cast<int>(reinterpret_cast<std::intptr_t>(&widget)));
}

TEST(AppFrameDisplayMode, SameModeTouchesNothing) {
  struct ModeInput : VIFrameInput {
    void ageKeys() override {}
    int pumpMessages() override { return 0; }
    void setMode(int, int, bool, bool) override { ++calls; }
    int calls = 0;
  } input;
  gAppSettings = appInitGlobals();
  gFrameInput = &input;
  appSetFullscreen(false);  // keep-aspect was off: this is a change
  EXPECT_EQ(input.calls, 1);
  appSetFullscreen(false);
  EXPECT_EQ(input.calls, 1);
  appSetFullscreen(true);
  EXPECT_EQ(input.calls, 2);
  EXPECT_TRUE(gAppSettings->fullscreen);
  gFrameInput = nullptr;
}

}  // namespace
