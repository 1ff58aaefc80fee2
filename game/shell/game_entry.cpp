// The game's main function and its application callbacks: start-up, the loading screen, the
// per-frame work, input, focus changes and the exit.
#include "game/shell/game_entry.h"

#include <cstdio>
#include <memory>

#include "engine/platform/app_frame.h"
#include "engine/platform/system_window.h"
#include "engine/render/render_modules.h"
#include "engine/render/renderer.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"
#include "engine/sound/sound_bank.h"
#include "engine/sound/sound_system.h"
#include "engine/windows/window_manager.h"
#include "engine/windows/window_types.h"
#include "game/shell/app_context.h"
#include "game/shell/exit_open.h"
#include "game/shell/game.h"
#include "game/shell/install_folder.h"
#include "game/shell/loader_screen.h"
#include "game/shell/settings.h"
#include "game/windows/window_factory.h"
#include "game/windows/window_types.h"

int gGameState = 0;
gcLoaderScreen* gLoaderScreen = nullptr;

namespace {

// Null while there is no context or it holds no game; the frame, input and focus callbacks test
// for that before each use.
gcGame* game() {
  gcAppContext* context = appContext();
  return context ? context->game.get() : nullptr;
}

// Nothing happens here: gameFrame, in the DRAW slot, does both the updating and the drawing.
int gameUpdate(std::intptr_t) { return 1; }

int gameInit(std::intptr_t) {
  gAppSettings->updateCap = 60;
  gAppSettings->drawCap = 60;
  if (gFrameTimer) gFrameTimer->maximum = 1.0f / 30.0f;
  // An installed game takes its data from beside its program, wherever it was started from.
  enterInstalledDataFolder();
  // The result is not used; the call comes after the data folder is entered and before the
  // configuration is loaded.
  gcSettings::instance();
  // The loading screen is built on the context's window manager, so it is created only after the
  // configuration has loaded.
  if (!loadGameConfiguration()) return -112;
  gLoaderScreen = new gcLoaderScreen(&appContext()->windowManager);
  gLoaderScreen->acquireTextures();
  gLoaderScreen->start();
  return 1;
}

// Called by gameFrame when the loading screen is done, while gGameState is still 0.
// applyPlayerSettings has to run here because setGroupGain and showSystemCursor leave the audio
// device and the system pointer alone while the game is loading, so a player chosen then has not
// been fully applied.
void gameAfterLoading() {
  gcAppContext* context = appContext();
  gcGame* theGame = context->game.get();
  theGame->applyPlayerSettings();
  for (auto& window : context->windowManager.allWindows) window->refresh();
  if (isMobilePlatform())
    theGame->showPacks();
  else
    theGame->openWindow("Title", false);
  VCSoundBank& sounds = context->soundBank;
  sounds.setEnabled(true);
  if (VCSoundGroup* music = sounds.findGroup("music")) {
    sounds.setInterval(2.5f);
    sounds.setAccumulator(0.0f);
    music->play();
  }
  // Without an entry in the string table the key itself becomes the window title.
  const char* title = context->strings.find("windowname_txt_premium");
  if (gSystemWindow) gSystemWindow->setTitle(title ? title : "windowname_txt_premium");
}

// Tests the state twice, once to update and once to draw. The change to 1 happens in the drawing
// half, so the frame that ends loading still shows the loading screen, and the game gets its first
// update and render in the next one.
int gameFrame(std::intptr_t) {
  if (gGameState == 0) {
    if (gLoaderScreen) gLoaderScreen->update();
  } else if (gcGame* theGame = game()) {
    theGame->update();
    appContext()->soundBank.update();
  }
  if (gGameState == 0) {
    if (gLoaderScreen) {
      gLoaderScreen->draw();
      if (gLoaderScreen->isDone()) {
        if (gLoaderScreen->result() < 0) {
          gAppSettings->running = false;
          // A failed load leaves the saved files as they are.
          if (gcGame* theGame = game()) theGame->savingAllowed = false;
        }
        gameAfterLoading();
        gGameState = 1;
        gLoaderScreen->releaseTextures();
        delete gLoaderScreen;
        // Must be null after the delete: gameExit deletes this pointer again, and gameKeyDown
        // tests it.
        gLoaderScreen = nullptr;
      }
    }
  } else if (gcGame* theGame = game()) {
    theGame->render();
  }
  // Comes last, so the bars are drawn after the loading screen or the game.
  drawLetterboxBars();
  return 1;
}

// During loading a key code of whatever value skips the splash; afterwards the code goes to the
// game as a pointer press.
int gameKeyDown(std::intptr_t code) {
  if (gGameState == 0) {
    if (gLoaderScreen) gLoaderScreen->skipSplash();
  } else if (gcGame* theGame = game()) {
    theGame->onPointerDown(static_cast<int>(code));
  }
  return 1;
}

// Releases and moves are dropped during loading, when there is no game screen to receive them.
int gameKeyUp(std::intptr_t code) {
  if (gGameState == 1)
    if (gcGame* theGame = game()) theGame->onPointerUp(static_cast<int>(code));
  return 1;
}

int gameMouseMove(std::intptr_t) {
  if (gGameState == 1)
    if (gcGame* theGame = game()) theGame->onPointerMove();
  return 1;
}

// A close request (window button, or a termination signal) ends the loop after this update.
int gameClose(std::intptr_t) {
  gAppSettings->running = false;
  return 1;
}

// Focus changes during loading do not reach the game, neither the loss nor the return.
int gameFocusLost(std::intptr_t) {
  if (gGameState != 0)
    if (gcGame* theGame = game()) theGame->onFocusLost();
  return 1;
}

int gameFocusGained(std::intptr_t) {
  if (gGameState != 0)
    if (gcGame* theGame = game()) theGame->onFocusGained();
  return 1;
}

// Runs when the loop has ended. The loading screen still exists if the program was closed during
// loading; otherwise the pointer is null and the delete does nothing.
int gameExit(std::intptr_t) {
  delete gLoaderScreen;
  gLoaderScreen = nullptr;
  // Read before the configuration goes away with the game data.
  const VCPropertyMap edition = gcSettings::instance().edition;
  // The game data goes first, so that resources only it was using can then be collected.
  releaseGameData();
  collectUnusedResources();
  // Inner folders are closed before "data", which contains them, and the empty name comes last.
  for (const char* repository : {"data/share/main/other", "data/share/image/gui", "data", ""})
    closeRepository(repository);
  const VCProperty* page = edition.find("url_file");
  if (page && !page->text.empty()) {
    const std::string path = exitDocumentPath(getAppPaths().baseFolder, page->text);
    if (path.empty())
      std::fprintf(stderr, "warning: \"%s\" is not a document of the game's folder\n", page->text.c_str());
    else
      openDocument(path);
  }
  // A program named by data is never run.
  appShutdown();
  return 1;
}

// The record is handed over to the frame, which owns it from then on; the function pointer is all
// it carries here.
void setSlot(AppEvent slot, int (*function)(std::intptr_t)) {
  auto record = std::make_unique<VS_CALLBACK>();
  record->function = function;
  appSetSlot(slot, std::move(record));
}

// Slots, window types and modules are all in place before appInit, and the loop is entered only if
// appInit does not return a negative value. The static local means appInitGlobals runs once even
// if this function were entered again.
int gameMain(std::intptr_t) {
  static VS_APP_SETTINGS* settings = appInitGlobals();
  gAppSettings = settings;
  setSlot(AppEvent::UPDATE, &gameUpdate);
  setSlot(AppEvent::DRAW, &gameFrame);
  setSlot(AppEvent::INIT, &gameInit);
  setSlot(AppEvent::KEY_DOWN, &gameKeyDown);
  setSlot(AppEvent::KEY_UP, &gameKeyUp);
  setSlot(AppEvent::MOUSE_MOVE, &gameMouseMove);
  setSlot(AppEvent::LOOP_END, &gameExit);
  setSlot(AppEvent::CLOSE, &gameClose);
  setSlot(AppEvent::FOCUS_LOST, &gameFocusLost);
  setSlot(AppEvent::FOCUS_GAINED, &gameFocusGained);
  registerEngineWindowTypes();
  registerGameWindowTypes();
  VCWindowManager::defaultFallbackFactory = &createGameWindow;
  installWindowAndRendererModules();
  installSoundModule();
  installResourceManagerModule();
  if (appInit("") < 0) return kExitStartupFailed;
  if (gRenderer) gRenderer->setClearColor(0xFF444444);
  appRun();
  return kExitNormal;
}

}  // namespace

void gameRegisterMain() { appRegisterMain(&gameMain); }
