#include "engine/platform/app_frame.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/platform_clock.h"
#include "tests/support/app_slots.h"

namespace {

// Simulated time: sleeping advances the clock, so the loop runs as fast as the CPU allows.
std::uint32_t gFakeNow = 0;
std::uint32_t fakeNow() { return gFakeNow; }
void fakeSleep(std::uint32_t ms) { gFakeNow += ms == 0 ? 1 : ms; }

class CountingRenderer : public VIFrameRenderer {
 public:
  int beginFrame() override { return beginResult; }
  int endFrame() override {
    ++frames;
    return 0;
  }
  void setDisplayMode(int, int, bool, bool) override { ++modeChanges; }
  int beginResult = 1;
  int frames = 0;
  int modeChanges = 0;
};

struct DrawProbe {
  static int draws;
  static double deltaSum;
  static int onDraw(std::intptr_t) {
    ++draws;
    deltaSum += gFrameDelta;
    return 0;
  }
};
int DrawProbe::draws = 0;
double DrawProbe::deltaSum = 0;

class AppFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousClock = setPlatformClock({&fakeNow, &fakeSleep});
    gFakeNow = 0xFFFFF000u;  // close to the wrap, so every run crosses it
    gAppSettings = appInitGlobals();
    gFrameRenderer = &renderer;
    slots.set(AppEvent::DRAW, &DrawProbe::onDraw);
    DrawProbe::draws = 0;
    DrawProbe::deltaSum = 0;
    frameTimerStart(frameTimer, &gFrameDelta);
  }
  void TearDown() override {
    gFrameRenderer = nullptr;
    setPlatformClock(previousClock);
  }

  VS_PLATFORM_CLOCK previousClock{};
  CountingRenderer renderer;
  test_support::ScopedAppSlots slots;
  VS_FRAME_TIMER frameTimer;
};

TEST_F(AppFrameTest, CapsOf60DrawAndUpdate60PerSecondInRealTime) {
  // appInit would create the frame timer; the loop steps use it through appInit's seams, so
  // drive the steps by hand on the same record the frame uses.
  gAppSettings->updateCap = 60;
  gAppSettings->drawCap = 60;
  gAppSettings->running = true;
  ASSERT_EQ(appInit(""), -108);  // no INIT slot; the frame timer now exists
  const std::uint32_t start = gFakeNow;
  while (gFakeNow - start < 10000u) appFrameStep();
  EXPECT_NEAR(gAppSettings->measuredUpdates, 60, 1);
  EXPECT_NEAR(gAppSettings->measuredDraws, 60, 1);
  EXPECT_NEAR(DrawProbe::deltaSum, 10.0, 10.0 * 0.02);
  EXPECT_NEAR(DrawProbe::draws, 600, 12);
  appShutdown();
}

TEST_F(AppFrameTest, WithoutCapsEveryPassUpdatesAndDraws) {
  gAppSettings->updateCap = 0;
  gAppSettings->drawCap = 0;
  gAppSettings->running = true;
  ASSERT_EQ(appInit(""), -108);
  for (int i = 0; i < 50; ++i) {
    gFakeNow += 3;
    appFrameStep();
  }
  EXPECT_EQ(DrawProbe::draws, 50);
  appShutdown();
}

TEST_F(AppFrameTest, FrameThatCannotBeginIsNotCounted) {
  gAppSettings->drawCap = 0;
  gAppSettings->running = true;
  renderer.beginResult = 0;
  ASSERT_EQ(appInit(""), -108);
  gFakeNow += 16;
  appFrameStep();
  EXPECT_EQ(DrawProbe::draws, 0);
  EXPECT_EQ(gAppSettings->drawCount, 0);
  appShutdown();
}

TEST(FrameTimer, CapsLongFramesAndSurvivesTheWrap) {
  static std::uint32_t now = 0;
  const auto previous = setPlatformClock({[] { return now; }, [](std::uint32_t) {}});
  struct Case {
    std::uint32_t start;
    std::uint32_t step;
    float maximum;
    float expected;
  };
  const Case cases[] = {
      {1000, 2000, 1.0f / 30.0f, 1.0f / 30.0f},  // a two-second stall is one capped frame
      {1000, 2000, 0.0f, 2.0f},                  // no maximum: the whole stall
      {0xFFFFFFF0u, 0x20, 0.0f, 0.032f},         // the counter wraps between the ticks
  };
  for (const Case& c : cases) {
    now = c.start;
    float out = -1.0f;
    VS_FRAME_TIMER timer;
    frameTimerStart(timer, &out, c.maximum);
    now += c.step;
    EXPECT_FLOAT_EQ(frameTimerTick(&timer), c.expected);
    EXPECT_FLOAT_EQ(out, c.expected);
  }
  setPlatformClock(previous);
}

TEST(AppSlots, RaiseRulesAndKeyCodes) {
  static std::intptr_t seen = -1;
  test_support::ScopedAppSlots slots;
  EXPECT_EQ(appRaise(AppEvent::KEY_DOWN), -108);
  slots.set(
      AppEvent::KEY_DOWN,
      [](std::intptr_t v) {
        seen = v;
        return 5;
      },
      77);
  EXPECT_EQ(appRaiseKey(AppEvent::KEY_DOWN, 1), 5);
  EXPECT_EQ(seen, 1);  // the left button's code, not the user data
  appRaiseKey(AppEvent::KEY_DOWN, 0);
  EXPECT_EQ(seen, 77);
  slots.set(AppEvent::KEY_DOWN, nullptr);
  EXPECT_EQ(appRaise(AppEvent::KEY_DOWN), 0);
}

TEST(AppSlots, MainReportsEmptySlot) {
  test_support::ScopedAppSlots slots;
  appSetSlot(AppEvent::MAIN, nullptr);
  EXPECT_EQ(appMain(), -108);
  slots.set(AppEvent::MAIN, nullptr);
  EXPECT_EQ(appMain(), 0);
}

// The sanitiser build tells a record freed twice or never; a shutdown must leave the program's.
TEST(AppSlots, TheFrameOwnsTheRecordsAndShutdownFreesOnlyItsOwnDefaults) {
  test_support::ScopedAppSlots slots;
  static int calls = 0;
  calls = 0;
  auto first = std::make_unique<VS_CALLBACK>();
  first->function = [](std::intptr_t) { return ++calls; };
  const VS_CALLBACK* held = first.get();
  slots.set(AppEvent::LOOP_END, nullptr);  // noted, so the test leaves the slot as it found it
  appSetSlot(AppEvent::LOOP_END, std::move(first));
  EXPECT_EQ(gAppEvents[AppEvent::LOOP_END], held);
  appSetSlot(AppEvent::LOOP_END, std::make_unique<VS_CALLBACK>());  // the first one is freed
  EXPECT_EQ(appRaise(AppEvent::LOOP_END), 0);

  gAppSettings = appInitGlobals();
  slots.set(AppEvent::INIT, [](std::intptr_t) { return ++calls; });
  slots.set(AppEvent::RESOURCE_RELEASE, nullptr);
  slots.set(AppEvent::FRAME_STEP, nullptr);
  EXPECT_EQ(appInit(""), 1);
  EXPECT_NE(gAppEvents[AppEvent::RESOURCE_RELEASE], nullptr);
  EXPECT_NE(gAppEvents[AppEvent::FRAME_STEP], nullptr);
  appShutdown();
  EXPECT_EQ(gAppEvents[AppEvent::RESOURCE_RELEASE], nullptr);
  EXPECT_EQ(gAppEvents[AppEvent::FRAME_STEP], nullptr);
  EXPECT_EQ(appRaise(AppEvent::INIT), 2) << "the program's record outlives the shutdown";
}

}  // namespace

namespace {

struct IdleInput : VIFrameInput {
  void ageKeys() override {}
  int pumpMessages() override { return 0; }
  void setMode(int, int, bool, bool) override {}
};

struct CountingPump : VISoundPump {
  bool hasDevice() const override { return true; }
  bool hasSounds() const override { return true; }
  void updateSounds() override { ++updates; }
  std::atomic<int> updates{0};
};

TEST(AppRun, StopInUpdateEndsBeforeDrawAndShutdownJoinsTheSoundThread) {
  gAppSettings = appInitGlobals();
  IdleInput input;
  CountingRenderer renderer;
  CountingPump pump;
  static int updates = 0;
  updates = 0;
  test_support::ScopedAppSlots slots;
  slots.set(AppEvent::UPDATE, [](std::intptr_t) {
    if (++updates == 3) gAppSettings->running = false;
    return 0;
  });
  gAppSettings->drawCap = 0;
  ASSERT_EQ(appInit(""), -108);
  gFrameInput = &input;
  gFrameRenderer = &renderer;
  gSoundPump = &pump;
  appRun();
  EXPECT_EQ(updates, 3);
  EXPECT_LE(renderer.frames, 2);  // the pass that stopped drew nothing
  // Let the sound thread run a few passes, then stop it the cooperative way.
  while (pump.updates.load() < 2) platformSleep(1);
  const std::size_t threadsBefore = threadCount();
  appShutdown();  // no modules installed: it only stops the thread and drops the pointers
  EXPECT_EQ(gSoundPump, nullptr);
  EXPECT_EQ(threadCount(), threadsBefore - 1);
  const int afterShutdown = pump.updates.load();
  platformSleep(30);
  EXPECT_EQ(pump.updates.load(), afterShutdown);
}

}  // namespace
