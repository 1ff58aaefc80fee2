#include "engine/platform/loader.h"

#include <gtest/gtest.h>

#include "engine/platform/platform_clock.h"

namespace {

class TestLoader : public VEL::VC_LOADER {
 public:
  using VC_LOADER::VC_LOADER;
  void draw() override {}
  void update() override {}
};

std::atomic<bool> gRelease{false};

// Reaches 100 and then lingers before returning its failure, the way a slow teardown would.
int failingLoad(void* arg) {
  auto* loader = static_cast<TestLoader*>(arg);
  loader->progress = 40;
  while (!gRelease.load()) platformSleep(1);
  loader->progress = 100;
  platformSleep(20);
  return -112;
}

TEST(Loader, DoneAtOneHundredAndAFailureNeverReadsAsRunning) {
  EXPECT_EQ(getLoaderExitCode(), 0);  // no loading screen yet
  gRelease = false;
  TestLoader loader(&failingLoad);
  loader.start();
  while (loader.progress.load() < 40) platformSleep(1);
  EXPECT_FALSE(loader.isDone());
  EXPECT_EQ(getLoaderExitCode(), kLoaderStillActive);
  gRelease = true;
  while (!loader.isDone()) platformSleep(1);
  EXPECT_EQ(getLoaderExitCode(), -112);
}

TEST(Loader, DoneBoundary) {
  TestLoader loader;
  loader.progress = 99;
  EXPECT_FALSE(loader.isDone());
  loader.progress = 100;
  EXPECT_TRUE(loader.isDone());
  loader.progress = 150;
  EXPECT_TRUE(loader.isDone());
}

}  // namespace
