// The harness of the tests that run on a real window under tests/support/run_with_xvfb.sh: a start
// folder of their own, the engine running one scene in a window that xdotool finds by its title,
// a shell script of xdotool commands run beside the loop, and photographs taken once the scene
// has come to rest (a frame tells, never a pause).
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/image_decoder.h"
#include "tests/support/app_slots.h"
#include "tests/support/resource_folder.h"

namespace test_support {

// True on the private X server of run_with_xvfb.sh (its CTest entries set NONOGRAM_XVFB_TEST).
bool onPrivateXServer();

// A fresh start folder for each test (folder()), made current; skips unless on the private X
// server.
class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  ResourceFolder& folder() { return *mFolder; }

  std::filesystem::path start_;

 private:
  std::unique_ptr<ResourceFolder> mFolder;
};

// What a session runs; the frame's slots reach it.
class VIRealWindowScene {
 public:
  virtual ~VIRealWindowScene() = default;
  // From the init slot, once the frame is paced: repositories, objects, resources. False fails
  // the start-up.
  virtual bool start() { return true; }
  // One update and draw, from the draw slot.
  virtual void frame() {}
  // The key slots, mouse buttons included, with the virtual-key code; and a pointer move.
  virtual void keyDown(int code) {}
  virtual void keyUp(int code) {}
  virtual void pointerMoved() {}
  // Gives back what the scene holds of the engine, before the engine shuts down.
  virtual void release() {}
};

// The engine running one scene in a window whose title is the given text and the process id. One
// session at a time.
class RealWindowSession {
 public:
  RealWindowSession(VIRealWindowScene& scene, const std::string& title);
  ~RealWindowSession();
  RealWindowSession(const RealWindowSession&) = delete;
  RealWindowSession& operator=(const RealWindowSession&) = delete;

  // Installs the window, renderer and resource modules (and the sound module when asked), fills
  // the slots and starts the engine: appInit's result.
  int start(bool withSound = false);
  // The file appears once the condition has held through this many frames, so that the window
  // shows that state when a script that waited for it looks.
  static constexpr int kPresentedFrames = 2;
  // Registers a moment: the file is created in the kPresentedFrames-th frame in a row in which
  // the condition holds. Returns the file.
  std::filesystem::path moment(const std::filesystem::path& file, std::function<bool()> holds);
  // Runs the loop while a shell runs the commands with $wid set to the window's id; the loop ends
  // framesToFinish frames after the shell, or when the time is up. The shell's exit status.
  int play(const std::string& commands, std::chrono::seconds limit, int framesToFinish = 60);
  // Releases the scene, shuts the engine down and gives the slots back.
  void stop();

  const std::string& title() const { return mTitle; }
  // Frames drawn since start.
  int frames() const { return mFrames; }

 private:
  struct Moment {
    std::filesystem::path file;
    std::function<bool()> holds;
    int framesHeld = 0;
    bool reached = false;
  };
  static int onInit(std::intptr_t);
  static int onDraw(std::intptr_t);
  static int onKeyDown(std::intptr_t code);
  static int onKeyUp(std::intptr_t code);
  static int onPointerMove(std::intptr_t);
  static int onClose(std::intptr_t);

  VIRealWindowScene& mScene;
  std::string mTitle;
  std::unique_ptr<ScopedAppSlots> mSlots;
  std::vector<Moment> mMoments;
  std::atomic<bool> mDriverDone{false};
  int mFramesToFinish = 60;
  int mFramesAfterDriver = 0;
  int mFrames = 0;
  std::chrono::steady_clock::time_point mDeadline;
  bool mStarted = false;
  bool mWithSound = false;
};

// A point of the window, in window pixels (logical pixels in a window that is not scaled).
struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// The script as one argument of sh -c.
std::string shellQuoted(const std::string& script);
// The shell command that waits for the file of a moment, failing after the seconds.
std::string waitCommand(const std::filesystem::path& file, int seconds);
// The shell command that waits for the moment, then saves the window as it is then.
std::string photographCommand(const std::filesystem::path& moment, const std::filesystem::path& shot,
                              int seconds = 20);

// A saved screenshot, read back.
struct Screenshot {
  bool load(const std::filesystem::path& file) { return decodeImageFile(file.string(), image); }
  bool covers(int width, int height) const { return image.width >= width && image.height >= height; }
  // The red, green and blue bytes of a point inside the image, as 0xRRGGBBFF.
  std::uint32_t pixel(ScreenPoint at) const;
  // The summed difference of the red, green and blue channels of two points inside the image.
  int difference(ScreenPoint a, ScreenPoint b) const;
  // The same between a point of this image and the same point of another.
  int difference(const Screenshot& other, ScreenPoint at) const;

  VS_IMAGE image;
};

}  // namespace test_support
