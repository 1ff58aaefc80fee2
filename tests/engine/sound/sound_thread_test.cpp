// The real sound thread against the main thread's sound operations.
#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/sound/sound_test_support.h"
#include "tests/support/app_slots.h"

namespace {

using namespace soundtest;

// Gives the main loop an input side with nothing to report, so the frames it runs carry no
// messages or key changes.
class IdleInput : public VIFrameInput {
 public:
  void ageKeys() override {}
  int pumpMessages() override { return 0; }
  void setMode(int, int, bool, bool) override {}
};

class IdleRenderer : public VIFrameRenderer {
 public:
  int beginFrame() override { return 1; }
  int endFrame() override { return 0; }
  void setDisplayMode(int, int, bool, bool) override {}
};

// The two factories hand out pointers to these namespace-scope objects, so they outlive each run
// of the loop and whoever receives them must not delete them.
IdleInput gInput;
IdleRenderer gRenderer;
VIFrameInput* createInput(VS_APP_SETTINGS&) { return &gInput; }
VIFrameRenderer* createRenderer(VS_APP_SETTINGS&) { return &gRenderer; }

// Runs body on the main thread while the engine's sound thread runs, between appInit and
// appShutdown.
void runWithSoundThread(int (*body)(std::intptr_t)) {
  installSoundModule();
  gEngineModules.createInputAndWindow = &createInput;
  gEngineModules.createRenderer = &createRenderer;
  gAppSettings = appInitGlobals();
  // Lives until the function returns, so body stays registered through appInit, appRun and
  // appShutdown.
  test_support::ScopedAppSlots slots;
  slots.set(AppEvent::LOOP_START, body);
  appInit("");
  ASSERT_NE(gSoundSystem, nullptr);
  ASSERT_TRUE(gSoundSystem->hasDevice());
  appRun();
  appShutdown();
  // The table, input and renderer pointers are global, so they are cleared here to keep the next
  // test from starting with this one's factories.
  gEngineModules = VS_ENGINE_MODULES{};
  gFrameInput = nullptr;
  gFrameRenderer = nullptr;
}

int deletePlayingSounds(std::intptr_t) {
  gFrameDelta = 0.01f;
  const auto ogg = toneOgg(0.4f, 2);
  // Delete around the moment the first buffer has played, when the thread refills from the bytes.
  for (int delay : {0, 250, 262, 274, 286}) {
    // A whole sound waits a quarter of the delay, so 250 becomes 62 ms and 286 becomes 71 ms.
    for (bool whole : {false, true}) {
      auto bytes = std::make_unique<unsigned char[]>(ogg.size());
      std::copy(ogg.begin(), ogg.end(), bytes.get());
      VCSound* sound = gSoundSystem->createSound(bytes.get(), ogg.size(), 2, whole);
      EXPECT_NE(sound, nullptr);
      if (!sound) break;
      sound->play();
      sleepMs(whole ? delay / 4 : delay);
      EXPECT_EQ(gSoundSystem->deleteSound(sound), 1);
      // Freed at once: the thread must never read them again.
      bytes.reset();
      EXPECT_EQ(VCSound::sourcesInUse(), 0);
    }
  }
  // Gives the sound thread time to run on after the last bytes are freed, so a late read would
  // happen while the test is still watching.
  sleepMs(50);
  EXPECT_EQ(gSoundSystem->soundCount(), 0u);
  // The loop runs until this flag falls, so the body has to clear it for appRun to return.
  gAppSettings->running = false;
  return 0;
}

TEST(SoundThread, DeletingPlayingSoundsLeavesTheirBytesAlone) { runWithSoundThread(&deletePlayingSounds); }

int streamOnTheThread(std::intptr_t) {
  gFrameDelta = 0.01f;
  const auto ogg = toneOgg(0.6f, 2);
  VCSound* sound = gSoundSystem->createSound(ogg.data(), ogg.size(), 2, false);
  sound->play();
  // Polls in 10 ms steps and gives up after 3000 ms, far beyond the 0.6 s tone, so a stuck stream
  // fails the next check instead of hanging.
  for (int waited = 0; sound->source() != 0 && waited < 3000; waited += 10) sleepMs(10);
  EXPECT_EQ(sound->source(), 0u) << "the thread stops the sound at its end";
  EXPECT_EQ(gSoundSystem->deleteSound(sound), 1);
  gAppSettings->running = false;
  return 0;
}

TEST(SoundThread, StreamsASoundToItsEnd) {
  runWithSoundThread(&streamOnTheThread);
  // The wave output is read after appShutdown has returned, when the whole run is over. A length
  // from 0.58 to 0.62 s passes.
  const VS_SOUNDING heard = measure(readWave(waveOutputPath()));
  EXPECT_NEAR(heard.seconds, 0.6f, 0.02f);
  EXPECT_LT(heard.longestGap, 0.003f);
}

}  // namespace
