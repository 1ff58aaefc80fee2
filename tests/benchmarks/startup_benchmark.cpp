// The game's start-up: from starting the program to its first drawn frame (the loading screen)
// and to the first frame of the first screen after loading (the title). Each iteration runs the
// game afresh in a child process (this program again, with --child), in the source tree's start
// folder with a save folder of its own; the child reports the two moments and leaves. Needs an X
// server (tools/bench/compare.sh runs it under Xvfb).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/platform/app_frame.h"
#include "engine/platform/callback.h"
#include "game/shell/game_entry.h"

namespace {

double monotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// ---- the child: the game with its draw slot watched

int (*gGameDraw)(std::intptr_t) = nullptr;
int gReportFd = -1;
double gFirstFrame = 0.0;

int watchedDraw(std::intptr_t argument) {
  const bool gameShown = gGameState == 1;
  const int result = gGameDraw(argument);
  if (gFirstFrame == 0.0) gFirstFrame = monotonicSeconds();
  if (gameShown) {
    const double moments[2] = {gFirstFrame, monotonicSeconds()};
    const bool written = write(gReportFd, moments, sizeof moments) == static_cast<ssize_t>(sizeof moments);
    _exit(written ? 0 : 1);
  }
  return result;
}

// The loop starts once the game has filled its slots: the draw slot is wrapped then.
int wrapDrawSlot(std::intptr_t) {
  const VS_CALLBACK* draw = gAppEvents[AppEvent::DRAW];
  if (!draw || !draw->function) return 0;
  gGameDraw = draw->function;
  appSetSlot(AppEvent::DRAW, newCallback(&watchedDraw));
  return 0;
}

int runChild(int reportFd) {
  gReportFd = reportFd;
  gameRegisterMain();
  appSetSlot(AppEvent::LOOP_START, newCallback(&wrapDrawSlot));
  appMain();
  return 1;  // the game ended before its first screen
}

// ---- the benchmark

void BM_StartUpToFirstFrameAndFirstScreen(benchmark::State& state) {
  char saveFolder[] = "/tmp/nonogram-startup-XXXXXX";
  if (!mkdtemp(saveFolder)) {
    state.SkipWithError("no save folder");
    return;
  }
  double firstFrame = 0.0;
  double firstScreen = 0.0;
  for (auto _ : state) {
    int report[2];
    if (pipe(report) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    const double started = monotonicSeconds();
    const pid_t child = fork();
    if (child == 0) {
      close(report[0]);
      if (chdir(NONOGRAM_SOURCE_DIR) != 0) _exit(2);
      setenv("XDG_DATA_HOME", saveFolder, 1);
      setenv("ALSOFT_DRIVERS", "null", 1);
      setenv("NONOGRAM_NO_MESSAGE_BOX", "1", 1);
      const std::string fd = std::to_string(report[1]);
      execl("/proc/self/exe", "startup_benchmark", "--child", fd.c_str(), static_cast<char*>(nullptr));
      _exit(3);
    }
    close(report[1]);
    double moments[2] = {};
    const ssize_t got = read(report[0], moments, sizeof moments);
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != static_cast<ssize_t>(sizeof moments)) {
      state.SkipWithError("the game did not reach its first screen");
      break;
    }
    state.SetIterationTime(moments[1] - started);
    firstFrame += moments[0] - started;
    firstScreen += moments[1] - started;
  }
  std::filesystem::remove_all(saveFolder);
  const double n = static_cast<double>(state.iterations());
  state.counters["first_frame_ms"] = firstFrame * 1e3 / n;
  state.counters["first_screen_ms"] = firstScreen * 1e3 / n;
}
BENCHMARK(BM_StartUpToFirstFrameAndFirstScreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return runChild(std::atoi(argv[2]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
