// The application frame: the callback slots through which the game plugs into the engine, the
// engine settings record, the frame timer, the capped main loop, threads and the start-up and
// shutdown order of the engine's singletons.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "engine/platform/callback.h"
#include "engine/platform/screen_size.h"

enum class AppEvent : int {
  ENGINE_MESSAGE = 1,
  DEVICE_RESET = 2,
  FRAME_STEP = 3,
  LOOP_START = 4,
  RESOURCE_RELEASE = 5,
  UPDATE = 6,
  LOOP_END = 7,
  DRAW = 8,
  INIT = 9,
  CLOSE = 10,
  MAIN = 11,
  KEY_UP = 12,
  FOCUS_LOST = 13,
  MOUSE_MOVE = 14,
  KEY_DOWN = 15,
  FOCUS_GAINED = 16,
};

// Puts the record into the slot (null empties it). The frame owns every slot record: the one the
// slot held before is freed, so nobody may keep a pointer to it.
void appSetSlot(AppEvent slot, std::unique_ptr<VS_CALLBACK> record);

// The table of sixteen slots, preceded by the duration of the last frame. Slots are filled only
// through appSetSlot.
struct VS_APP_EVENTS {
  float frameDelta = 0.0f;

  // The slot's record, or null; the frame's own.
  VS_CALLBACK* operator[](AppEvent slot) const { return mSlots[static_cast<int>(slot)].get(); }

 private:
  friend void appSetSlot(AppEvent slot, std::unique_ptr<VS_CALLBACK> record);
  std::unique_ptr<VS_CALLBACK> mSlots[17];  // indexed by AppEvent; index 0 is unused
};

extern VS_APP_EVENTS gAppEvents;
// Duration of the last frame in seconds, written once per performed update.
inline float& gFrameDelta = gAppEvents.frameDelta;

// The engine's last message, raised with AppEvent::ENGINE_MESSAGE.
extern std::string gEngineMessage;

// Calls the slot's function with the given argument when the slot holds a record with a function.
// Returns the function's result, -108 for an empty slot and 0 for a record without a function.
int appRaise(AppEvent slot, std::intptr_t argument);
// Calls the slot with its own user data.
int appRaise(AppEvent slot);
// Key slots pass the virtual-key code, or the slot's user data when the code is 0.
int appRaiseKey(AppEvent slot, int code);

struct VS_FRAME_TIMER {
  float* output = nullptr;  // receives each tick's duration, when set
  std::uint32_t startTime = 0;
  std::uint32_t currentTime = 0;
  std::uint32_t lastTick = 0;
  float totalSeconds = 0.0f;
  float lastDuration = 0.0f;
  float maximum = 0.0f;  // 0: no maximum
};

// Starts a timer now: all times are the current clock, totals 0.
void frameTimerStart(VS_FRAME_TIMER& timer, float* output, float maximum = 0.0f);
// One tick: the duration since the last tick in seconds, capped at the maximum when one is set.
float frameTimerTick(VS_FRAME_TIMER* timer);
// The frame timer's current time in milliseconds (the clock of the last frame); the platform
// clock itself while there is no frame timer.
std::uint32_t appFrameClock();

// A started thread. The list of started threads is touched by the main thread only.
struct VS_THREAD {
  std::uint32_t id = 0;
  std::thread handle;
  int (*function)(void*) = nullptr;
  void* argument = nullptr;
  std::atomic<bool> finished{false};
  std::atomic<int> result{0};

  // Waits for the function to return; afterwards its result can be read. Only the thread that
  // started it may call this.
  void join();
  // Takes the record out of the thread list and frees it (joining the thread first).
  void remove();
};

// Starts function(argument) on a new thread at the highest priority that can be had.
VS_THREAD* startThread(int (*function)(void*), void* argument);
// The start routine: runs the record's function and returns its result.
int threadEntry(VS_THREAD* record);
// Number of records in the thread list.
std::size_t threadCount();

struct VS_APP_SETTINGS {
  bool fullscreen = false;
  bool keepAspect = false;
  bool running = false;
  std::string title = "Velnor Game";
  int desktopWidth = 0;
  int desktopHeight = 0;
  int width = kLogicalScreenWidth;
  int height = kLogicalScreenHeight;
  int measuredDraws = 0;
  int drawCap = 60;
  int measuredUpdates = 0;
  int updateCap = 0;
  float drawAccumulator = 0.0f;
  float updateAccumulator = 0.0f;
  VS_FRAME_TIMER limiterTimer;
  int drawCount = 0;
  int updateCount = 0;
  VS_THREAD* soundThread = nullptr;
  // Whether the last update step ran; a draw step follows only a performed update.
  bool updatePerformed = false;
};

extern VS_APP_SETTINGS* gAppSettings;
// The frame timer between appInit and appShutdown; null outside.
extern VS_FRAME_TIMER* gFrameTimer;

// What the frame needs of the renderer; the renderer implements it.
class VIFrameRenderer {
 public:
  virtual ~VIFrameRenderer() = default;
  // 1 when a frame was begun and may be drawn.
  virtual int beginFrame() = 0;
  // Flushes the batch, ends the scene and presents; -1 when no frame was begun, else 0.
  virtual int endFrame() = 0;
  virtual void setDisplayMode(int width, int height, bool fullscreen, bool keepAspect) = 0;
};

// What the sound thread needs of the sound system; the sound system implements it.
class VISoundPump {
 public:
  virtual ~VISoundPump() = default;
  virtual bool hasDevice() const = 0;
  virtual bool hasSounds() const = 0;
  // Updates every sound in list order; called with gEngineLock held.
  virtual void updateSounds() = 0;
};

// What the frame needs of input and the system window; the window layer implements it.
class VIFrameInput {
 public:
  virtual ~VIFrameInput() = default;
  virtual void ageKeys() = 0;
  virtual int pumpMessages() = 0;
  virtual void setMode(int width, int height, bool fullscreen, bool keepAspect) = 0;
};

// The engine's subsystems above the platform, installed by the program before appInit. Each
// create function builds its singleton (or fails with null) and each destroy function ends it.
// appInit fails with -112 when an installed window or renderer module gives null.
struct VS_ENGINE_MODULES {
  VIFrameInput* (*createInputAndWindow)(VS_APP_SETTINGS& settings) = nullptr;
  void (*destroyInput)() = nullptr;
  void (*destroyWindow)() = nullptr;
  VIFrameRenderer* (*createRenderer)(VS_APP_SETTINGS& settings) = nullptr;
  void (*destroyRenderer)() = nullptr;
  // Returns the sound system; *deviceFound tells whether a device was opened.
  VISoundPump* (*createSoundSystem)(bool* deviceFound) = nullptr;
  void (*destroySoundSystem)() = nullptr;
  void (*createResourceManager)() = nullptr;
  void (*destroyResourceManager)() = nullptr;
  // Releases one reference of the resource whose data is the pointer; 0.
  int (*releaseResource)(std::intptr_t data) = nullptr;
};

extern VS_ENGINE_MODULES gEngineModules;

// The singletons the frame drives; null outside appInit..appShutdown.
extern VIFrameInput* gFrameInput;
extern VIFrameRenderer* gFrameRenderer;
extern VISoundPump* gSoundPump;

// main's body: raises AppEvent::MAIN; -108 with an empty slot, 0 when its function is null.
int appMain();
// Installs the game's main function in MAIN and appDefaultClose in CLOSE (user data 0).
void appRegisterMain(int (*gameMain)(std::intptr_t));

VS_APP_SETTINGS* appInitGlobals();
void appClearSettings();
int appInit(const std::string& title);
void appRun();
int appUpdateStep();
void appDrawStep();
bool appUpdateRateLimit(VS_APP_SETTINGS* settings);
int appFrameStep(std::intptr_t userData = 0);
void appSetFullscreen(bool fullscreen);
int appShutdown();
int appDefaultClose(std::intptr_t userData);
int appReleaseResourceCallback(std::intptr_t data);
int soundThreadMain(void* argument);

// Exit codes of the program (Linux keeps their low 8 bits: 148, 108 and 255).
constexpr int kExitNormal = 100500;
constexpr int kExitStartupFailed = -100500;
constexpr int kExitFatalLoad = -1;
