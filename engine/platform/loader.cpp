#include "engine/platform/loader.h"

namespace {

// The one loading screen whose thread getLoaderExitCode reports on.
VEL::VC_LOADER* gLoadingScreen = nullptr;

}  // namespace

namespace VEL {

VC_LOADER::~VC_LOADER() {
  if (thread) thread->remove();
  if (gLoadingScreen == this) gLoadingScreen = nullptr;
}

void VC_LOADER::start() {
  if (!loadingFunction || thread) return;
  gLoadingScreen = this;
  thread = startThread(loadingFunction, this);
}

bool VC_LOADER::isDone() { return progress.load() >= 100; }

}  // namespace VEL

int getLoaderExitCode() {
  if (!gLoadingScreen || !gLoadingScreen->thread) return 0;
  VS_THREAD* thread = gLoadingScreen->thread;
  if (!thread->finished.load() && gLoadingScreen->progress.load() < 100) return kLoaderStillActive;
  // The function sets 100 just before it returns: joining makes its result the one it returned.
  thread->join();
  return thread->result.load();
}
