// The loading screen: when it hands over to the game, how its loader thread's result is read, what
// it reads from its description, the order it draws in, and the shipped description.
#include "game/shell/loader_screen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <pugixml.hpp>
#include <string>
#include <thread>

#include "engine/platform/engine_utilities.h"
#include "engine/resources/data_folder.h"
#include "engine/windows/window_manager.h"
#include "tests/support/recording_renderer.h"

namespace {

namespace fs = std::filesystem;

const char* const kSplashFolder = "data/share/image/loading";
constexpr float kFrame = 0.25f;  // exact in binary, so timers land on whole frames

// Holds a test task until the test lets it go.
class Gate {
 public:
  void reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
  }
  void open() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }
  void wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    opened_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

Gate gGate;

gcLoaderScreen& screenOf(void* loader) {
  return *static_cast<gcLoaderScreen*>(static_cast<VEL::VC_LOADER*>(loader));
}

// Loads until the gate opens, then succeeds (the screen itself sets progress 100).
int gatedTask(void* loader) {
  screenOf(loader).progress = 10;
  gGate.wait();
  return 1;
}

// Fails the way the game's task does (result out, progress 100), then lingers before returning.
int failingTask(void* loader) {
  screenOf(loader).progress = 10;
  screenOf(loader).publishResult(-112);
  gGate.wait();
  return -112;
}

// Fails without ever setting progress.
int silentFailure(void*) { return -112; }

class TestWindow : public VCWindow {
 public:
  void onCommand(int) override {}
  void onUpdate() override { ++updates; }
  void draw() override {
    if (onDraw) onDraw();
    VCWindow::draw();
  }
  int updates = 0;
  std::function<void()> onDraw;
};

class LoaderScreenTest : public test_support::DrawableTest {
 protected:
  void SetUp() override {
    DrawableTest::SetUp();
    gGate.reset();
    gFrameDelta = kFrame;
    windows_ = std::make_unique<VCWindowManager>(nullptr);
  }
  void TearDown() override {
    gGate.open();
    windows_.reset();
    DrawableTest::TearDown();
  }

  // The screen's description with the given "splashes" element (and anything else).
  void describe(const std::string& body) {
    putFile("data/share/main/other/screen_loading.xml", "<loading>" + body + "</loading>");
    ASSERT_EQ(openRepository("data/share/main/other"), 1);
  }
  // A w x h splash image; its FILE text.
  std::string splash(const std::string& name, int width = 64, int height = 32) {
    test_support::writePng(resources() / kSplashFolder / name, width, height);
    return std::string(kSplashFolder) + "/" + name;
  }
  static std::string splashEntry(const std::string& file, const std::string& more = "") {
    return "<splash><FILE>" + file + "</FILE>" + more + "</splash>";
  }
  // The window of that name, fading in and out in half a second.
  TestWindow* addWindow(const std::string& name) {
    auto owned = std::make_unique<TestWindow>();
    TestWindow* window = owned.get();
    pugi::xml_document document;
    const std::string text =
        "<w _name=\"" + name + "\" _typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\" _timeShow=\"0.5\"/>";
    EXPECT_TRUE(document.load_string(text.c_str()));
    window->loadXml(document.document_element());
    window->computePositions();
    window->manager = windows_.get();
    windows_->allWindows.push_back(std::move(owned));
    return window;
  }
  VS_DEVICE_TEXTURE deviceTexture(const VS_TEXTURE* texture) { return texture ? texture->texture : 0; }

  std::unique_ptr<VCWindowManager> windows_;
};

// Frames of 0.25 s as the game runs them (update, draw, isDone): the task is let go before the
// first frame at or after taskEnd and the test waits for it by joining; the clicks come before the
// first frame. Frame numbers start at 1; 0 means never.
struct FrameLog {
  int ready = 0;     // the first frame in which the window manager was touched
  int fadeOpen = 0;  // the first frame after which "Fade_Transition" is open
  int done = 0;
};

FrameLog runScreen(gcLoaderScreen& screen, VCWindowManager& windows, const TestWindow& probe, float taskEnd,
                   int clicks) {
  FrameLog run;
  bool released = false;
  for (int frame = 1; frame <= 200 && !run.done; ++frame) {
    if (!released && static_cast<float>(frame - 1) * kFrame >= taskEnd) {
      gGate.open();
      EXPECT_EQ(screen.result(), 1);
      released = true;
    }
    if (frame == 1)
      for (int i = 0; i < clicks; ++i) screen.skipSplash();
    screen.update();
    if (!run.ready && probe.updates > 0) run.ready = frame;
    screen.draw();
    const bool done = screen.isDone();
    if (!run.fadeOpen && windows.findOpenWindow("Fade_Transition")) run.fadeOpen = frame;
    if (done) run.done = frame;
  }
  return run;
}

struct HandOverCase {
  const char* name;
  int splashes;  // of 2 s each, fading in 0.25 s; 0 also leaves the description out
  int clicks;
  float taskEnd;
  bool fadeWindow;
  FrameLog expected;
};

const HandOverCase kHandOverCases[] = {
    // Splash steps at frames 8, 16 and 24; the fade shows over frames 25 and 26.
    {"ThreeSplashesAndATaskOfOneSecond", 3, 0, 1.0f, true, {24, 24, 26}},
    {"NoSplashesAndAFastTask", 0, 0, 0.0f, true, {1, 1, 3}},
    {"NoSplashesTheFadeWaitsForProgressHundred", 0, 0, 1.0f, true, {5, 5, 7}},
    {"SplashesGoneWhileTheTaskStillLoads", 1, 0, 3.0f, true, {13, 13, 15}},
    {"ThreeClicksDuringTheFirstSplash", 3, 3, 0.0f, true, {1, 1, 3}},
    {"MoreClicksThanSplashes", 3, 5, 0.0f, true, {1, 1, 3}},
    {"NoFadeWindow", 3, 0, 1.0f, false, {24, 0, 24}},
    {"NoFadeWindowNoSplashes", 0, 0, 1.0f, false, {5, 0, 5}},
};

class LoaderHandOverTest : public LoaderScreenTest, public ::testing::WithParamInterface<HandOverCase> {};

// Lets a gated task go when the test leaves early, so the screen's join does not wait forever.
struct GateOpener {
  ~GateOpener() { gGate.open(); }
};

TEST_P(LoaderHandOverTest, OnceLoadedWithTheSplashesGoneAndTheFadeShown) {
  const HandOverCase& c = GetParam();
  if (c.splashes > 0) {
    std::string entries;
    for (int i = 0; i < c.splashes; ++i) entries += splashEntry(splash("s" + std::to_string(i) + ".png"));
    describe("<splashes time_per_splash=\"2\" time_fade=\"0.25\">" + entries + "</splashes>");
  }
  // Open from the start: the screen must leave the windows alone until the load has finished.
  TestWindow* probe = addWindow("Probe");
  windows_->openWindow("Probe", true);
  if (c.fadeWindow) addWindow("Fade_Transition");
  gcLoaderScreen screen(windows_.get(), &gatedTask);
  GateOpener opener;
  ASSERT_EQ(screen.splashes.size(), static_cast<std::size_t>(c.splashes));
  screen.start();
  const FrameLog run = runScreen(screen, *windows_, *probe, c.taskEnd, c.clicks);
  EXPECT_EQ(run.ready, c.expected.ready);
  EXPECT_EQ(run.fadeOpen, c.expected.fadeOpen);
  EXPECT_EQ(run.done, c.expected.done);
  EXPECT_EQ(screen.finished, c.fadeWindow);
  if (c.fadeWindow) {
    // The fade covered a screen whose splashes had all faded out; it now hides again.
    for (const auto& s : screen.splashes) EXPECT_EQ(s->color() >> 24, 0u);
    VCWindow* fade = windows_->getWindow("Fade_Transition");
    EXPECT_TRUE(fade->animating && fade->shown);
    EXPECT_EQ(fade->showFinishedHook.function, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoaderHandOverTest, ::testing::ValuesIn(kHandOverCases),
                         [](const ::testing::TestParamInfo<HandOverCase>& info) { return info.param.name; });

TEST_F(LoaderScreenTest, ClicksFadeTheCurrentSplashAtOnceAndHarmlesslyPastTheLast) {
  describe("<splashes time_per_splash=\"2\" time_fade=\"0.25\">" + splashEntry(splash("a.png")) +
           splashEntry(splash("b.png")) + "</splashes>");
  gcLoaderScreen screen(windows_.get(), &gatedTask);
  screen.update();
  screen.skipSplash();
  EXPECT_EQ(screen.splashTimer, 0.0f);
  EXPECT_EQ(screen.splashIndex, 1u);
  EXPECT_EQ(screen.fadeBots.size(), 1u);
  for (int i = 0; i < 3; ++i) screen.skipSplash();
  EXPECT_EQ(screen.splashIndex, 4u);
  EXPECT_EQ(screen.fadeBots.size(), 2u);  // one fade per splash, none for the extra clicks
}

TEST_F(LoaderScreenTest, TheResultIsPublishedBeforeProgressHundredAndReadAfterTheJoin) {
  struct Case {
    const char* name;
    VEL::VC_LOADER::LoadingFunction task;
    bool lingers;  // returns only when the gate opens, after progress 100
  };
  const Case cases[] = {
      {"fails like the game's task", &failingTask, true},
      {"fails without touching progress", &silentFailure, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gGate.reset();
    gcLoaderScreen screen(windows_.get(), c.task);
    GateOpener opener;
    EXPECT_EQ(screen.result(), 0);  // not started
    screen.start();
    while (!screen.isDone()) std::this_thread::yield();  // no splashes, no fade window
    EXPECT_EQ(screen.progress.load(), 100);
    if (c.lingers) {
      // Progress is 100, but the function has not returned: reading waits for it.
      EXPECT_FALSE(screen.thread->finished.load());
      std::atomic<bool> read{false};
      std::thread reader([&] {
        EXPECT_EQ(screen.result(), -112);
        EXPECT_TRUE(screen.thread->finished.load());
        read = true;
      });
      EXPECT_FALSE(read.load());
      gGate.open();
      reader.join();
      EXPECT_TRUE(read.load());
    }
    EXPECT_EQ(screen.result(), -112);
    EXPECT_EQ(getLoaderExitCode(), -112);
  }
}

TEST_F(LoaderScreenTest, ReadsTheDescriptionAndSkipsSplashesOutsideTheDataFolder) {
  test_support::writePng(start_ / "outside.png", 8, 8);
  fs::create_directories(resources() / kSplashFolder);
  fs::create_symlink(start_ / "outside.png", resources() / kSplashFolder / "escape.png");
  describe("<splashes time_per_splash=\"1.5\" time_fade=\"\" back_color=\"255 243 238 229\">" +
           splashEntry(splash("centre.png", 64, 32), "<POS>512 384</POS><HOT_SPOT/>") +
           splashEntry(splash("corner.png", 40, 20)) +
           splashEntry(std::string(kSplashFolder) + "/missing.png", "<POS>1 2</POS>") +
           splashEntry("../outside.png") + splashEntry((start_ / "outside.png").string()) +
           splashEntry(std::string(kSplashFolder) + "/escape.png") + "</splashes>");
  gcLoaderScreen screen(windows_.get(), &gatedTask);
  EXPECT_FLOAT_EQ(screen.timePerSplash, 1.5f);
  EXPECT_EQ(screen.timeFade, 0.0f);  // present but empty
  ASSERT_EQ(screen.splashes.size(), 2u);
  const VCQuad& centre = *screen.splashes[0];
  EXPECT_EQ(centre.pixelWidth(), 64.0f);
  EXPECT_EQ(centre.transform->position.x, 512.0f);
  EXPECT_EQ(centre.transform->position.y, 384.0f);
  EXPECT_EQ(centre.transform->pivot.x, 32.0f);
  EXPECT_EQ(centre.transform->pivot.y, 16.0f);
  const VCQuad& corner = *screen.splashes[1];  // no POS: at the origin, by its upper left corner
  EXPECT_EQ(corner.pixelWidth(), 40.0f);
  EXPECT_EQ(corner.transform->position.x, 0.0f);
  EXPECT_EQ(corner.transform->position.y, 0.0f);
  EXPECT_EQ(corner.transform->pivot.x, 0.0f);
  EXPECT_EQ(corner.transform->pivot.y, 0.0f);
  // The back layer: a 2x2 texture of the colour over the whole screen, centred.
  const VS_TEXTURE* back = screen.backLayer.texture;
  ASSERT_TRUE(isRealTexture(back));
  EXPECT_EQ(back->width, 2);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(screen.backLayer.width, 1024.0f);
  EXPECT_EQ(screen.backLayer.height, 768.0f);
  EXPECT_EQ(screen.backLayer.transform->position.x, 512.0f);
  EXPECT_EQ(screen.backLayer.transform->pivot.y, 384.0f);
}

TEST_F(LoaderScreenTest, DrawsBackToFrontEachSplashOverTheBackLayerAndTheFadeWindowOnTop) {
  putTexture(kSplashFolder, "bg.png", 8, 8);
  putTexture(kSplashFolder, "logo.png", 4, 4);
  putTexture(kSplashFolder, "anim.png", 8, 4);
  const std::string folder = kSplashFolder;
  describe("<background><FILE>" + folder + " bg.png</FILE></background><logo><FILE>" + folder +
           " logo.png</FILE></logo><animation><FILE>" + folder +
           " anim.png</FILE><ANIMATION grid=\"2 1\" frames=\"2\" fps=\"4\"/></animation>"
           "<splashes time_per_splash=\"2\" time_fade=\"1\" back_color=\"FFF3EEE5\">" +
           splashEntry(splash("a.png")) + splashEntry(splash("b.png")) + "</splashes>");
  TestWindow* probe = addWindow("Probe");
  windows_->openWindow("Probe", true);
  std::size_t drawsBeforeWindow = 0;
  probe->onDraw = [&] {
    renderer_->flush();
    drawsBeforeWindow = device_->draws.size();
  };
  gcLoaderScreen screen(windows_.get(), &gatedTask);
  GateOpener opener;
  screen.acquireTextures();
  screen.start();
  screen.skipSplash();
  screen.update();
  screen.update();  // the first splash at a quarter of its fade
  takeDraws();
  screen.draw();
  const std::vector<VS_RECORDED_DRAW> draws = takeDraws();
  const VS_DEVICE_TEXTURE back = deviceTexture(screen.backLayer.texture);
  const std::vector<VS_DEVICE_TEXTURE> expected = {
      deviceTexture(screen.background.texture),   deviceTexture(screen.logo.texture),
      deviceTexture(screen.animation.texture),    back,
      deviceTexture(screen.splashes[1]->texture), back,
      deviceTexture(screen.splashes[0]->texture)};
  ASSERT_EQ(draws.size(), expected.size());
  for (std::size_t i = 0; i < draws.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(draws[i].state.texture, expected[i]);
  }
  // Each back layer takes its splash's alpha and keeps its own white.
  EXPECT_EQ(draws[3].vertices[0].color, 0xFFFFFFFFu);
  EXPECT_EQ(draws[5].vertices[0].color, 0xBFFFFFFFu);
  EXPECT_EQ(draws[6].vertices[0].color, 0xBFFFFFFFu);
  EXPECT_EQ(drawsBeforeWindow, 0u);  // the windows wait while loading

  screen.skipSplash();
  gGate.open();
  screen.result();
  device_->draws.clear();
  screen.draw();
  renderer_->flush();
  EXPECT_GT(drawsBeforeWindow, 0u);
  EXPECT_EQ(drawsBeforeWindow, device_->draws.size());  // nothing drawn over the windows
}

// The shipped description against the shipped data folder, with the repositories the game opens.
class ShippedLoaderScreenTest : public test_support::DrawableTest {
 protected:
  void SetUp() override {
    DrawableTest::SetUp();
    fs::current_path(NONOGRAM_SOURCE_DIR);
    clearAppPaths();
    getAppPaths();
    ASSERT_EQ(openRepository("data/share/main/other"), 1);
    ASSERT_EQ(openRepository(kSplashFolder), 1);
  }
};

TEST_F(ShippedLoaderScreenTest, EveryPartIsThereAndFitsTheScreen) {
  gcLoaderScreen screen(nullptr, &silentFailure);
  screen.acquireTextures();
  const VEL::G_SPRITE* parts[] = {&screen.background, &screen.logo, &screen.animation};
  for (const VEL::G_SPRITE* sprite : parts) {
    SCOPED_TRACE(sprite->fileName);
    EXPECT_TRUE(isRealTexture(sprite->texture));
  }
  EXPECT_EQ(screen.background.texture->width, 1024);
  EXPECT_EQ(screen.background.texture->height, 768);
  const VEL::G_ANIMATION& sign = screen.animation;
  EXPECT_GT(sign.count, 1);
  EXPECT_LE(sign.count, sign.columns * sign.rows);
  EXPECT_TRUE(sign.loop);
  EXPECT_EQ(sign.texture->width % sign.columns, 0);
  EXPECT_EQ(sign.texture->height % sign.rows, 0);
  EXPECT_FLOAT_EQ(screen.timePerSplash, 1.5f);
  EXPECT_FLOAT_EQ(screen.timeFade, 0.3f);
  EXPECT_TRUE(isRealTexture(screen.backLayer.texture));

  ASSERT_EQ(screen.splashes.size(), 3u);
  int centred = 0;
  for (const auto& splash : screen.splashes) {
    ASSERT_TRUE(isRealTexture(splash->texture));
    const VS_TRANSFORM3& at = *splash->transform;
    const float left = at.position.x - at.pivot.x;
    const float top = at.position.y - at.pivot.y;
    EXPECT_GE(left, 0.0f);
    EXPECT_GE(top, 0.0f);
    EXPECT_LE(left + splash->pixelWidth(), 1024.0f);
    EXPECT_LE(top + splash->pixelHeight(), 768.0f);
    if (at.position.x == 512.0f && at.position.y == 384.0f && at.pivot.x == splash->pixelWidth() / 2 &&
        at.pivot.y == splash->pixelHeight() / 2)
      ++centred;
  }
  EXPECT_EQ(centred, 1);
}

}  // namespace
