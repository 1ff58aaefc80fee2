// The game's main function and its application callbacks.
#include "game/shell/game_entry.h"

#include "engine/platform/app_frame.h"
#include "engine/resources/resource_manager.h"
#include "engine/sound/sound_system.h"

namespace {

int gameMain(std::intptr_t) {
  static VS_APP_SETTINGS* settings = appInitGlobals();
  gAppSettings = settings;
  installSoundModule();
  installResourceManagerModule();
  if (appInit("") < 0) return kExitStartupFailed;
  appRun();
  return kExitNormal;
}

const bool gMainRegistered = (appRegisterMain(&gameMain), true);

}  // namespace

// Referenced from main so that the registration above is linked in.
bool gameEntryRegistered() { return gMainRegistered; }
