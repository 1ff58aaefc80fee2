// The game object's screen flow: sections, the game scene, level start and the window helpers.

#include "engine/gamedata/pack.h"
#include "engine/platform/trace.h"
#include "engine/sound/sound_bank.h"
#include "engine/windows/confirm_window.h"
#include "engine/windows/window.h"
#include "game/shell/app_context.h"
#include "game/shell/edition_flag.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/shell/tutorial_steps.h"

namespace {

// The two windows that make up a section: its heading and its page.
struct Section {
  const char* title;
  const char* page;
};
// hideSectionsExcept goes through this table, so a section missing from it would stay open when
// another one is shown.
const Section kSections[] = {{"Pack_Title", "Packs"},
                             {"Level_Title", "Levels"},
                             {"Tutorial_Title", "Tutorial"},
                             {"Trophy_Title", "Trophy"}};

// The same five bars that closeGameplay opens again; a bar added to one list belongs in the other.
const char* const kMenuBarsInHideOrder[] = {"Back", "Sumie", "Stars", "Heart", "Sidebar"};

}  // namespace

// ---- window helpers

VCWindow* gcGame::openWindow(const std::string& name, bool instant) {
  VCWindow* window = context.windowManager.openWindow(name, instant);
  if (!window) traceWarning("no window \"%s\" in the window list", name.c_str());
  return window;
}

// Looks among the open windows only. False means there was nothing to hide, which is no error, so
// callers may hide windows without checking them first.
bool gcGame::hideWindow(const std::string& name, bool instant) {
  VCWindow* window = context.windowManager.findOpenWindow(name);
  if (!window) return false;
  window->hide(instant);
  return true;
}

VCWindow* gcGame::queueWindow(const std::string& name) {
  VCWindow* window = context.windowManager.queueWindow(name);
  if (!window) traceWarning("no window \"%s\" in the window list", name.c_str());
  return window;
}

bool gcGame::openWindow(const std::string& name) { return openWindow(name, false) != nullptr; }

bool gcGame::hideWindow(const std::string& name) { return hideWindow(name, false); }

// Keeps one callback per window: a second call replaces the first, which then does not run, and an
// empty callback removes it. For an unknown window the callback is dropped without a call, which
// is why changeScreen checks for its window beforehand.
void gcGame::setShowFinished(const std::string& name, std::function<void()> callback) {
  VCWindow* window = context.windowManager.getWindow(name);
  if (!window) return;
  if (!callback) {
    window->showFinishedHook = {};
    mShowFinished.erase(name);
    return;
  }
  ShowFinished& record = mShowFinished[name];
  record = {this, name, std::move(callback)};
  // The window keeps a raw pointer to the record, so the record must stay in mShowFinished for as
  // long as the hook is set.
  window->showFinishedHook.userData = &record;
  window->showFinishedHook.function = &gcGame::onShowFinished;
}

void gcGame::onShowFinished(void* data) {
  auto* record = static_cast<ShowFinished*>(data);
  gcGame* game = record->game;
  // Once: the record goes before the callback runs, which may set a new one.
  std::function<void()> callback = std::move(record->callback);
  // Copied, because the erase below destroys the record that holds the name.
  const std::string name = record->window;
  // Cleared before the erase, so the window is not left pointing at a destroyed record.
  if (VCWindow* window = game->context.windowManager.getWindow(name)) window->showFinishedHook = {};
  game->mShowFinished.erase(name);
  if (callback) callback();
}

// Opens the fade, runs the change once the fade is fully shown and then hides it, so the switch
// happens behind it. A second call before that point replaces the first change. Without a fade
// window the change runs at once, inside this call.
void gcGame::changeScreen(std::function<void()> change) {
  if (!context.windowManager.getWindow("Fade_Transition")) {
    traceWarning("no window \"Fade_Transition\" in the window list");
    if (change) change();
    return;
  }
  setShowFinished("Fade_Transition", [this, change = std::move(change)] {
    if (change) change();
    hideWindow("Fade_Transition", false);
  });
  openWindow("Fade_Transition", false);
}

// ---- sections

void gcGame::hideSectionsExcept(const std::string& pageWindow) {
  // A section is matched by its page name, and the matching one keeps its title too. A name not in
  // the table hides all sections.
  for (const Section& section : kSections) {
    if (pageWindow == section.page) continue;
    hideWindow(section.title, false);
    hideWindow(section.page, false);
  }
}

// Returns from the level to the menus. The level is closed before its resources are deactivated,
// and both steps are skipped when none is active, so menu screens can call this freely when
// switching between themselves.
void gcGame::closeGameplay() {
  if (gameplay.isActive()) {
    executeCommand("gameplay::close");
    gameplay.deactivateResources();
  }
  showBanner();
  // Tested with getWindow first, so a bar the window list lacks is passed over without a warning.
  for (const char* bar : {"Back", "Sidebar", "Sumie", "Stars", "Heart"})
    if (context.windowManager.getWindow(bar)) context.windowManager.openWindow(bar, true);
}

void gcGame::showPacks() {
  // If interstitials are not allowed yet, the request is only remembered, and onAuthenticated
  // makes it again.
  showInterstitial("start_game");
  hideSectionsExcept("Packs");
  closeGameplay();
  openWindow("Pack_Title", true);
  openWindow("Packs", true);
}

// The instant flag applies to the two windows opened here; the other sections are still hidden
// with instant set to false.
void gcGame::showLevels(bool instant) {
  hideSectionsExcept("Levels");
  closeGameplay();
  openWindow("Level_Title", instant);
  openWindow("Levels", instant);
}

void gcGame::showTrophies() {
  hideSectionsExcept("Trophy");
  closeGameplay();
  openWindow("Trophy", false);
}

void gcGame::showTutorial() {
  hideSectionsExcept("Tutorial");
  closeGameplay();
  openWindow("Tutorial", false);
}

void gcGame::hideMenuBars() {
  for (const char* bar : kMenuBarsInHideOrder) hideWindow(bar, true);
}

// Hides the level selection and arranges one call of function when the first open bar of the list
// has gone. If Sumie is closed but Stars and Heart are open, the hook sits on Stars. False means
// no bar was open and function will not be called, so the caller has to go on by itself.
bool gcGame::hideLevelScreen(void* userData, void (*function)(void*)) {
  for (const char* name : {"Back", "Level_Title", "Levels"}) hideWindow(name, true);
  bool callbackSet = false;
  for (const char* bar : {"Sumie", "Stars", "Heart", "Sidebar"}) {
    VCWindow* window = context.windowManager.findOpenWindow(bar);
    if (!window) continue;
    if (!callbackSet) {
      // Called once: the hook clears itself, so no later hide of the bar restarts an old level.
      mLevelScreenHidden = {window, userData, function};
      // Set before the hide below, as an instant hide may finish within that call.
      window->hideFinishedHook.userData = this;
      window->hideFinishedHook.function = [](void* game) {
        // Copied and cleared before the call, so function may itself start another
        // hideLevelScreen.
        LevelScreenHidden call = static_cast<gcGame*>(game)->mLevelScreenHidden;
        static_cast<gcGame*>(game)->mLevelScreenHidden = {};
        if (call.window) call.window->hideFinishedHook = {};
        if (call.function) call.function(call.userData);
      };
      callbackSet = true;
    }
    window->hide(true);
  }
  return callbackSet;
}

// ---- level start

bool gcGame::isTutorialQuestionDue() {
  VCPackManager& packs = context.packManager;
  VCPack* pack = packs.currentPack;
  if (!pack || pack->kind == VCPack::KIND_TUTORIAL) return false;
  const VCPackManager::PackList& normal = packs.packsOfKind(VCPack::KIND_NORMAL);
  // Compared by address: the current pack must be the element in the list itself, not a copy.
  if (normal.empty() || pack != &normal.front()) return false;
  if (!pack->selectedLevel || pack->selectedLevel != pack->firstLevel()) return false;
  for (const VCPack& tutorial : packs.packsOfKind(VCPack::KIND_TUTORIAL))
    if (tutorial.completedFraction() != 0.0f) return false;
  return true;
}

void gcGame::startLevel(const std::string& levelName) {
  // Asked for from inside the running level's own walk (one of its events): the level ends that
  // walk, still its own current level, before the next one is selected and loaded.
  if (gameplay.isBusy()) {
    // The name is captured by value, since the caller's string may be gone when the level becomes
    // idle.
    gameplay.whenIdle([this, levelName] { startLevel(levelName); });
    return;
  }
  VCPackManager& packs = context.packManager;
  packs.selectLevel(levelName);
  VCPack* pack = packs.currentPack;
  if (!pack || !pack->selectedLevel) return;
  const VCProperty* path = pack->selectedLevel->properties.find("path");
  // A failed load returns before resources, banners or queued windows are touched, but the new
  // level stays selected.
  if (!path || !gameplay.loadLevel(path->text)) return;
  gameplay.activateResources();
  if (!editionFlagSet("gameplay_ad")) hideBanners();
  // Drops windows still waiting from before, so they cannot appear ahead of those queued for this
  // level.
  context.windowManager.queue.clear();
  if (isTutorialQuestionDue() && context.windowManager.getWindow("GP_Tutorial_Question")) {
    // The loaded level waits, paused, behind the question. The early return leaves out the start
    // window and the sound, which onTutorialQuestionAnswered supplies later.
    executeCommand("gameplay::pause");
    context.windowManager.openConfirm("GP_Tutorial_Question", this, [](void* game, int answer) {
      static_cast<gcGame*>(game)->onTutorialQuestionAnswered(answer);
    });
    return;
  }
  // Tutorial levels begin with step 0, looked up by the level's name, in place of the start
  // window.
  if (pack->kind == VCPack::KIND_TUTORIAL) {
    const VCProperty* name = pack->selectedLevel->properties.find("name");
    if (tutorialSteps && name) tutorialSteps->showStep(name->text, 0);
  } else if (context.windowManager.getWindow("GP_Start")) {
    context.windowManager.queueWindow("GP_Start");
  }
  context.soundBank.playSound("levelshow");
}

// Answer 1 leaves for the tutorials, where closeGameplay closes the level that was just loaded.
// Any other answer carries on with the steps startLevel left out.
void gcGame::onTutorialQuestionAnswered(int answer) {
  if (answer == 1) {
    showTutorial();
    return;
  }
  if (context.windowManager.getWindow("GP_Start")) context.windowManager.queueWindow("GP_Start");
  context.soundBank.playSound("levelshow");
}
