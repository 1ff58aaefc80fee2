// The game's main function and its application callbacks.
#include "game/shell/game_entry.h"

#include <memory>

#include "engine/platform/app_frame.h"
#include "engine/render/render_modules.h"
#include "engine/resources/resource_manager.h"
#include "engine/sound/sound_system.h"
#include "engine/windows/window_types.h"
#include "game/windows/window_types.h"

namespace {

// Until the game's own start-up exists, start-up only paces the loop as the game will.
int gameInit(std::intptr_t) {
  gAppSettings->updateCap = 60;
  gAppSettings->drawCap = 60;
  return 1;
}

// A close request (window button, or a termination signal) ends the loop after this update.
int gameClose(std::intptr_t) {
  gAppSettings->running = false;
  return 1;
}

int gameExit(std::intptr_t) {
  appShutdown();
  return 1;
}

void registerSlot(AppEvent slot, int (*function)(std::intptr_t)) {
  auto record = std::make_unique<VS_CALLBACK>();
  record->function = function;
  appSetSlot(slot, std::move(record));
}

int gameMain(std::intptr_t) {
  static VS_APP_SETTINGS* settings = appInitGlobals();
  gAppSettings = settings;
  registerSlot(AppEvent::INIT, &gameInit);
  registerSlot(AppEvent::LOOP_END, &gameExit);
  registerSlot(AppEvent::CLOSE, &gameClose);
  installWindowAndRendererModules();
  installSoundModule();
  installResourceManagerModule();
  registerEngineWindowTypes();
  registerGameWindowTypes();
  if (appInit("") < 0) return kExitStartupFailed;
  appRun();
  return kExitNormal;
}

const bool gMainRegistered = (appRegisterMain(&gameMain), true);

}  // namespace

// Referenced from main so that the registration above is linked in.
bool gameEntryRegistered() { return gMainRegistered; }
