// What a benchmark reads of its own process: the CPU time of the calling thread and of the whole
// process (the rasterizer's threads included), and the resident memory.
#pragma once
#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace bench {

inline double cpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
inline double threadCpuSeconds() { return cpuSeconds(CLOCK_THREAD_CPUTIME_ID); }
inline double processCpuSeconds() { return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }

// Resident set size in bytes, from /proc/self/statm; 0 when it cannot be read.
inline double residentBytes() {
  std::FILE* file = std::fopen("/proc/self/statm", "r");
  if (!file) return 0.0;
  long pages = 0;
  long resident = 0;
  const int read = std::fscanf(file, "%ld %ld", &pages, &resident);
  std::fclose(file);
  return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) : 0.0;
}

// CPU per frame over a run: start() before the loop, then perFrame(frames) after it.
struct CpuMeter {
  double thread0 = 0.0;
  double process0 = 0.0;
  void start() {
    thread0 = threadCpuSeconds();
    process0 = processCpuSeconds();
  }
  double threadMsPer(double frames) const { return (threadCpuSeconds() - thread0) * 1e3 / frames; }
  double processMsPer(double frames) const { return (processCpuSeconds() - process0) * 1e3 / frames; }
};

}  // namespace bench
