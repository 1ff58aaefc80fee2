// The engine's millisecond clock and sleep, replaceable so that loop tests run on simulated time.
#pragma once
#include <cstdint>

// A wrapping 32-bit millisecond counter; differences are taken as unsigned 32-bit values.
std::uint32_t timeGetTime();
// Sleeps the calling thread for the given number of milliseconds (0 yields).
void platformSleep(std::uint32_t milliseconds);

// A clock source: both functions must be safe to call from any thread.
struct VS_PLATFORM_CLOCK {
  std::uint32_t (*now)();
  void (*sleep)(std::uint32_t milliseconds);
};

// Replaces the clock source; null functions restore the steady clock. Returns the previous one.
VS_PLATFORM_CLOCK setPlatformClock(VS_PLATFORM_CLOCK clock);
