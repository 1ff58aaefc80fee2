#include "engine/platform/platform_clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::uint32_t steadyMilliseconds() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<std::uint32_t>(ms);  // wraps every 49.7 days, like the original counter
}

void steadySleep(std::uint32_t milliseconds) {
  if (milliseconds == 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::atomic<std::uint32_t (*)()> gNow{&steadyMilliseconds};
std::atomic<void (*)(std::uint32_t)> gSleep{&steadySleep};

}  // namespace

std::uint32_t timeGetTime() { return gNow.load()(); }

void platformSleep(std::uint32_t milliseconds) { gSleep.load()(milliseconds); }

VS_PLATFORM_CLOCK setPlatformClock(VS_PLATFORM_CLOCK clock) {
  VS_PLATFORM_CLOCK previous{gNow.load(), gSleep.load()};
  gNow.store(clock.now ? clock.now : &steadyMilliseconds);
  gSleep.store(clock.sleep ? clock.sleep : &steadySleep);
  return previous;
}
