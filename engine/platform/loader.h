// The base of a loading screen: runs a loading function on a thread of its own while the main
// thread keeps drawing, and reports completion through a progress value that reaches 100.
#pragma once
#include <atomic>

#include "engine/platform/app_frame.h"

namespace VEL {

class VC_LOADER {
 public:
  using LoadingFunction = int (*)(void* loader);

  explicit VC_LOADER(LoadingFunction function = nullptr) : loadingFunction(function) {}
  // Waits for the loading function to return (it has, once progress is 100) and frees the thread.
  virtual ~VC_LOADER();

  // Starts the loading function on a new thread with this loader as its argument.
  virtual void start();
  // Progress has reached 100.
  virtual bool isDone();
  virtual void draw() = 0;
  virtual void update() = 0;

  // Written by the loading function (0 to 100), read by the main thread.
  std::atomic<int> progress{0};
  LoadingFunction loadingFunction = nullptr;
  VS_THREAD* thread = nullptr;
};

}  // namespace VEL

// The exit code of the loading screen's thread: 0 without one, kLoaderStillActive while it runs;
// once progress has reached 100 it joins the thread first, so a finished load never reads as
// still running. Main thread only.
int getLoaderExitCode();
constexpr int kLoaderStillActive = 259;
