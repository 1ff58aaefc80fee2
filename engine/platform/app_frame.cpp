#include "engine/platform/app_frame.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/platform/engine_lock.h"
#include "engine/platform/message_box.h"
#include "engine/platform/platform_clock.h"

VS_APP_EVENTS gAppEvents;
std::string gEngineMessage = "Created with Velnor2";
VS_APP_SETTINGS* gAppSettings = nullptr;
VS_ENGINE_MODULES gEngineModules;
VIFrameInput* gFrameInput = nullptr;
VIFrameRenderer* gFrameRenderer = nullptr;
VISoundPump* gSoundPump = nullptr;
VS_FRAME_TIMER* gFrameTimer = nullptr;

namespace {

std::vector<VS_THREAD*> gThreads;
std::atomic<bool> gSoundThreadStop{false};

void installDefault(AppEvent slot, int (*function)(std::intptr_t)) {
  auto record = std::make_unique<VS_CALLBACK>();
  record->function = function;
  appSetSlot(slot, std::move(record));
}

// Counts one step into its one-second window; the remainder above a second is dropped.
void countIntoWindow(int& count, float& accumulator, int& measured) {
  ++count;
  if (accumulator >= 1.0f) {
    measured = count;
    accumulator = 0.0f;
    count = 0;
  }
}

// Undoes a start-up that could not get its window or renderer; the failed module has already
// said why. -112: a failed initialisation.
int abandonStartup() {
  if (gFrameInput && gEngineModules.destroyInput) gEngineModules.destroyInput();
  gFrameInput = nullptr;
  if (gEngineModules.destroyWindow) gEngineModules.destroyWindow();
  return -112;
}

}  // namespace

void appSetSlot(AppEvent slot, std::unique_ptr<VS_CALLBACK> record) {
  gAppEvents.mSlots[static_cast<int>(slot)] = std::move(record);
}

int appRaise(AppEvent slot, std::intptr_t argument) {
  VS_CALLBACK* record = gAppEvents[slot];
  if (!record) return -108;
  if (!record->function) return 0;
  return record->function(argument);
}

int appRaise(AppEvent slot) {
  VS_CALLBACK* record = gAppEvents[slot];
  return appRaise(slot, record ? record->userData : 0);
}

int appRaiseKey(AppEvent slot, int code) {
  if (code == 0) return appRaise(slot);
  return appRaise(slot, code);
}

void frameTimerStart(VS_FRAME_TIMER& timer, float* output, float maximum) {
  const std::uint32_t now = timeGetTime();
  timer.output = output;
  timer.startTime = timer.currentTime = timer.lastTick = now;
  timer.totalSeconds = 0.0f;
  timer.lastDuration = 0.0f;
  timer.maximum = maximum;
}

float frameTimerTick(VS_FRAME_TIMER* timer) {
  const std::uint32_t now = timeGetTime();
  const std::uint32_t elapsed = now - timer->lastTick;  // unsigned: correct across the wrap
  timer->currentTime = timer->lastTick = now;
  float duration = static_cast<float>(elapsed) / 1000.0f;
  if (timer->maximum != 0.0f && duration > timer->maximum) duration = timer->maximum;
  timer->lastDuration = duration;
  if (timer->output) *timer->output = duration;
  timer->totalSeconds += duration;
  return duration;
}

std::uint32_t appFrameClock() { return gFrameTimer ? gFrameTimer->currentTime : timeGetTime(); }

void VS_THREAD::join() {
  if (handle.joinable()) handle.join();
}

void VS_THREAD::remove() {
  join();
  gThreads.erase(std::remove(gThreads.begin(), gThreads.end(), this), gThreads.end());
  delete this;
}

int threadEntry(VS_THREAD* record) {
  const int result = record->function(record->argument);
  record->result.store(result);
  record->finished.store(true);
  return result;
}

VS_THREAD* startThread(int (*function)(void*), void* argument) {
  auto* record = new VS_THREAD;
  record->function = function;
  record->argument = argument;
  gThreads.push_back(record);
  // Raising a thread's priority needs privileges on Linux, so threads run at the default one.
  record->handle = std::thread(threadEntry, record);
  record->id = static_cast<std::uint32_t>(std::hash<std::thread::id>{}(record->handle.get_id()));
  return record;
}

std::size_t threadCount() { return gThreads.size(); }

int soundThreadMain(void*) {
  while (!gSoundThreadStop.load()) {
    if (gSoundPump && gSoundPump->hasDevice()) {
      std::lock_guard<std::recursive_mutex> lock(gEngineLock);
      if (gSoundPump->hasSounds()) gSoundPump->updateSounds();
    }
    platformSleep(10);
  }
  return -113;
}

int appDefaultClose(std::intptr_t) { std::_Exit(kExitStartupFailed); }

int appMain() {
  VS_CALLBACK* record = gAppEvents[AppEvent::MAIN];
  if (!record) return -108;
  if (!record->function) return 0;
  return record->function(record->userData);
}

void appRegisterMain(int (*gameMain)(std::intptr_t)) {
  installDefault(AppEvent::MAIN, gameMain);
  installDefault(AppEvent::CLOSE, &appDefaultClose);
}

VS_APP_SETTINGS* appInitGlobals() {
  static VS_APP_SETTINGS settings;
  settings = VS_APP_SETTINGS{};
  frameTimerStart(settings.limiterTimer, nullptr);
  gFrameInput = nullptr;
  gFrameRenderer = nullptr;
  gSoundPump = nullptr;
  gFrameTimer = nullptr;
  return &settings;
}

void appClearSettings() {
  if (gAppSettings) gAppSettings->title.clear();
}

int appInit(const std::string& title) {
  VS_APP_SETTINGS& settings = *gAppSettings;
  settings.title = title;

  // Without a window or a renderer there is nothing to run: fail the start-up rather than run
  // a loop that appRun would leave at once and report as a normal end.
  if (gEngineModules.createInputAndWindow) {
    gFrameInput = gEngineModules.createInputAndWindow(settings);
    if (!gFrameInput) return abandonStartup();
  }
  if (gEngineModules.createRenderer) {
    gFrameRenderer = gEngineModules.createRenderer(settings);
    if (!gFrameRenderer) return abandonStartup();
  }

  gFrameTimer = new VS_FRAME_TIMER;
  frameTimerStart(*gFrameTimer, &gFrameDelta);

  if (gEngineModules.createSoundSystem) {
    bool deviceFound = false;
    gSoundPump = gEngineModules.createSoundSystem(&deviceFound);
    if (!deviceFound)
      platformMessageBox("Warning",
                         "No sound device has been detected. The game will continue without audio.");
  }
  if (gEngineModules.createResourceManager) gEngineModules.createResourceManager();

  installDefault(AppEvent::RESOURCE_RELEASE, &appReleaseResourceCallback);
  installDefault(AppEvent::FRAME_STEP, &appFrameStep);

  return appRaise(AppEvent::INIT);
}

bool appUpdateRateLimit(VS_APP_SETTINGS* settings) {
  settings->updateAccumulator += frameTimerTick(&settings->limiterTimer);
  if (settings->updateCap <= 0) return true;
  const float due = static_cast<float>(settings->updateCount + 1) / static_cast<float>(settings->updateCap);
  if (settings->updateAccumulator < due) {
    platformSleep(static_cast<std::uint32_t>((due - settings->updateAccumulator) * 1000.0f));
    return false;
  }
  return true;
}

int appUpdateStep() {
  VS_APP_SETTINGS& settings = *gAppSettings;
  settings.updatePerformed = appUpdateRateLimit(&settings);
  if (!settings.updatePerformed) return 0;
  countIntoWindow(settings.updateCount, settings.updateAccumulator, settings.measuredUpdates);
  if (gFrameTimer) frameTimerTick(gFrameTimer);
  appRaise(AppEvent::UPDATE);
  if (gFrameInput) {
    gFrameInput->ageKeys();
    gFrameInput->pumpMessages();
  }
  return 0;
}

void appDrawStep() {
  VS_APP_SETTINGS& settings = *gAppSettings;
  // After a skipped update gFrameDelta is stale; counting it again would run everything that
  // advances while drawing faster than real time and let the draw cap draw twice per update.
  if (!settings.updatePerformed) return;
  settings.drawAccumulator += gFrameDelta;
  if (settings.drawCap > 0 &&
      static_cast<float>(settings.drawCount + 1) / static_cast<float>(settings.drawCap) >
          settings.drawAccumulator)
    return;
  if (!gFrameRenderer || gFrameRenderer->beginFrame() != 1) return;
  countIntoWindow(settings.drawCount, settings.drawAccumulator, settings.measuredDraws);
  appRaise(AppEvent::DRAW);
  gFrameRenderer->endFrame();
}

int appFrameStep(std::intptr_t) {
  if (!gAppSettings->running) return -109;
  appUpdateStep();
  if (!gAppSettings->running) return -109;
  appDrawStep();
  return 1;
}

void appRun() {
  if (!gFrameInput || !gFrameRenderer) return;
  VS_APP_SETTINGS& settings = *gAppSettings;
  gSoundThreadStop.store(false);
  settings.soundThread = startThread(&soundThreadMain, nullptr);
  settings.running = true;
  appRaise(AppEvent::LOOP_START);
  while (settings.running) {
    appUpdateStep();
    if (!settings.running) break;
    appDrawStep();
  }
  appRaise(AppEvent::LOOP_END);
}

void appSetFullscreen(bool fullscreen) {
  VS_APP_SETTINGS& settings = *gAppSettings;
  if (settings.width == kLogicalScreenWidth && settings.height == kLogicalScreenHeight &&
      settings.fullscreen == fullscreen && settings.keepAspect)
    return;
  settings.width = kLogicalScreenWidth;
  settings.height = kLogicalScreenHeight;
  settings.fullscreen = fullscreen;
  settings.keepAspect = true;
  if (gFrameInput) gFrameInput->setMode(kLogicalScreenWidth, kLogicalScreenHeight, fullscreen, true);
  if (gFrameRenderer)
    gFrameRenderer->setDisplayMode(kLogicalScreenWidth, kLogicalScreenHeight, fullscreen, true);
}

int appReleaseResourceCallback(std::intptr_t data) {
  if (gEngineModules.releaseResource) gEngineModules.releaseResource(data);
  return 0;
}

int appShutdown() {
  VS_APP_SETTINGS* settings = gAppSettings;
  // The sound thread stops at its next pass and is joined, so no sound is updated after the
  // sound system is gone.
  if (settings && settings->soundThread) {
    gSoundThreadStop.store(true);
    settings->soundThread->remove();
    settings->soundThread = nullptr;
  }
  if (gFrameInput && gEngineModules.destroyInput) gEngineModules.destroyInput();
  gFrameInput = nullptr;
  if (gFrameRenderer && gEngineModules.destroyRenderer) gEngineModules.destroyRenderer();
  gFrameRenderer = nullptr;
  if (gEngineModules.destroyWindow) gEngineModules.destroyWindow();
  delete gFrameTimer;
  gFrameTimer = nullptr;
  if (gSoundPump && gEngineModules.destroySoundSystem) gEngineModules.destroySoundSystem();
  gSoundPump = nullptr;
  if (gEngineModules.destroyResourceManager) gEngineModules.destroyResourceManager();
  // The two records appInit installed; the program's own stay until it replaces them.
  appSetSlot(AppEvent::RESOURCE_RELEASE, nullptr);
  appSetSlot(AppEvent::FRAME_STEP, nullptr);
  return 1;
}
