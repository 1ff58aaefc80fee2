/*
 * Runs a scene inside the engine's loop while a shell script drives the window from a second
 * thread. start fills the engine's slots with static callbacks that reach the session through
 * gSession; play then starts the shell and runs the loop until onDraw or onClose clears the
 * running flag. The two sides meet through files, which onDraw creates once a registered condition
 * has held and the script polls for, and through mDriverDone, which tells the loop that the shell
 * has ended.
 */
#include "tests/support/real_window_session.h"

#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "engine/platform/app_frame.h"
#include "engine/render/render_modules.h"
#include "engine/resources/resource_manager.h"
#include "engine/sound/sound_system.h"

namespace test_support {

namespace fs = std::filesystem;

bool onPrivateXServer() { return std::getenv("NONOGRAM_XVFB_TEST") != nullptr; }

void RealWindowTest::SetUp() {
  if (!onPrivateXServer()) GTEST_SKIP() << "needs the private X server of run_with_xvfb.sh";
  mFolder = std::make_unique<ResourceFolder>("window");
  ASSERT_TRUE(mFolder->made());
  start_ = mFolder->start();
  fs::create_directories(start_ / "Resources");
}

void RealWindowTest::TearDown() { mFolder.reset(); }

namespace {
RealWindowSession* gSession = nullptr;
}  // namespace

// The process id keeps titles apart when several test programs share a display, as play finds the
// window by its title.
RealWindowSession::RealWindowSession(VIRealWindowScene& scene, const std::string& title)
    : mScene(scene), mTitle(title + " " + std::to_string(getpid())) {}

RealWindowSession::~RealWindowSession() { stop(); }

int RealWindowSession::onInit(std::intptr_t) {
  gAppSettings->updateCap = 60;
  gAppSettings->drawCap = 60;
  return gSession->mScene.start() ? 1 : -1;
}

int RealWindowSession::onDraw(std::intptr_t) {
  RealWindowSession& session = *gSession;
  session.mScene.frame();
  ++session.mFrames;
  for (Moment& moment : session.mMoments) {
    if (moment.reached) continue;
    // One frame without the condition starts the count again: held in frame 5, lost in 6, held in
    // 7 and 8 creates the file in 8.
    moment.framesHeld = moment.holds() ? moment.framesHeld + 1 : 0;
    // The frames before this one have been presented: the window shows the state.
    if (moment.framesHeld >= kPresentedFrames) {
      moment.reached = true;
      writeFile(moment.file, "");
    }
  }
  // The && skips the increment until the shell is done; with 60 frames to finish, the 61st frame
  // after that clears the flag.
  if ((session.mDriverDone && ++session.mFramesAfterDriver > session.mFramesToFinish) ||
      std::chrono::steady_clock::now() > session.mDeadline)
    gAppSettings->running = false;
  return 0;
}

int RealWindowSession::onKeyDown(std::intptr_t code) {
  gSession->mScene.keyDown(static_cast<int>(code));
  return 0;
}

int RealWindowSession::onKeyUp(std::intptr_t code) {
  gSession->mScene.keyUp(static_cast<int>(code));
  return 0;
}

int RealWindowSession::onPointerMove(std::intptr_t) {
  gSession->mScene.pointerMoved();
  return 0;
}

int RealWindowSession::onClose(std::intptr_t) {
  gAppSettings->running = false;
  return 1;
}

int RealWindowSession::start(bool withSound) {
  gSession = this;
  gAppSettings = appInitGlobals();
  mSlots = std::make_unique<ScopedAppSlots>();
  mSlots->set(AppEvent::INIT, &onInit);
  mSlots->set(AppEvent::DRAW, &onDraw);
  mSlots->set(AppEvent::KEY_DOWN, &onKeyDown);
  mSlots->set(AppEvent::KEY_UP, &onKeyUp);
  mSlots->set(AppEvent::MOUSE_MOVE, &onPointerMove);
  mSlots->set(AppEvent::CLOSE, &onClose);
  installWindowAndRendererModules();
  if (withSound) installSoundModule();
  installResourceManagerModule();
  // Set before appInit, so that stop also cleans up after a start-up that failed.
  mStarted = true;
  mWithSound = withSound;
  return appInit(mTitle);
}

fs::path RealWindowSession::moment(const fs::path& file, std::function<bool()> holds) {
  mMoments.push_back({file, std::move(holds)});
  return file;
}

int RealWindowSession::play(const std::string& commands, std::chrono::seconds limit, int framesToFinish) {
  // The anchors demand the whole title. With no window found within 10 seconds wid is empty, the
  // commands are not run and the status is nonzero.
  const std::string script = "wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^" + mTitle +
                             "$' | head -n 1) && [ -n \"$wid\" ] && " + commands;
  mDriverDone = false;
  mFramesAfterDriver = 0;
  mFramesToFinish = framesToFinish;
  int status = -1;
  std::thread driver([&] {
    // status is written before the flag and read after the join, so the plain int needs no lock.
    status = std::system(("sh -c " + shellQuoted(script)).c_str());
    mDriverDone = true;
  });
  mDeadline = std::chrono::steady_clock::now() + limit;
  appRun();
  driver.join();
  return status;
}

void RealWindowSession::stop() {
  // Lets the destructor call this again after an explicit stop.
  if (!mStarted) return;
  mStarted = false;
  mScene.release();
  appShutdown();
  mSlots.reset();
  // The next session decides about sound afresh.
  if (mWithSound) {
    gEngineModules.createSoundSystem = nullptr;
    gEngineModules.destroySoundSystem = nullptr;
  }
  gSession = nullptr;
}

std::string shellQuoted(const std::string& script) {
  std::string quoted = "'";
  // A single quote closes the string, adds an escaped quote and opens it again: it's becomes
  // 'it'\''s'.
  for (char c : script) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Looks about ten times a second: 20 seconds allow 200 sleeps, then exit 1 ends the whole script,
// since braces open no subshell.
std::string waitCommand(const fs::path& file, int seconds) {
  return "{ i=0; until [ -e '" + file.string() + "' ]; do i=$((i+1)); [ $i -le " +
         std::to_string(seconds * 10) + " ] || exit 1; sleep 0.1; done; }";
}

std::string photographCommand(const fs::path& moment, const fs::path& shot, int seconds) {
  return waitCommand(moment, seconds) + " && import -window \"$wid\" '" + shot.string() + "'";
}

std::uint32_t Screenshot::pixel(ScreenPoint at) const {
  // Rows lie one after another, four bytes a pixel: in an image 100 wide, point (3, 2) starts at
  // (2 * 100 + 3) * 4 = 812.
  const std::size_t i = (static_cast<std::size_t>(at.y) * image.width + static_cast<std::size_t>(at.x)) * 4;
  return (static_cast<std::uint32_t>(image.rgba[i]) << 24) |
         (static_cast<std::uint32_t>(image.rgba[i + 1]) << 16) |
         (static_cast<std::uint32_t>(image.rgba[i + 2]) << 8) | 0xFF;
}

int Screenshot::difference(ScreenPoint a, ScreenPoint b) const {
  int sum = 0;
  for (int channel = 0; channel < 3; ++channel)
    sum += std::abs(image.rgba[(static_cast<std::size_t>(a.y) * image.width + a.x) * 4 + channel] -
                    image.rgba[(static_cast<std::size_t>(b.y) * image.width + b.x) * 4 + channel]);
  return sum;
}

int Screenshot::difference(const Screenshot& other, ScreenPoint at) const {
  int sum = 0;
  for (int channel = 0; channel < 3; ++channel) {
    // Each image needs its own index, as their widths may differ.
    const std::size_t i = (static_cast<std::size_t>(at.y) * image.width + at.x) * 4 + channel;
    const std::size_t j = (static_cast<std::size_t>(at.y) * other.image.width + at.x) * 4 + channel;
    sum += std::abs(image.rgba[i] - other.image.rgba[j]);
  }
  return sum;
}

}  // namespace test_support
