// What the running level asks of the game object: the player, the pack progress of a won level,
// the windows that follow the level's end, and the questions after a lost one.
#include <cstdio>

#include "engine/gamedata/level.h"
#include "engine/gamedata/pack.h"
#include "engine/gamedata/trophy.h"
#include "engine/windows/confirm_window.h"
#include "engine/windows/window.h"
#include "game/shell/app_context.h"
#include "game/shell/edition_flag.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/shell/tutorial_steps.h"

namespace {

// Gives null for no pack, no selection and the shared empty level alike, so callers need one test
// and cannot write progress into the object that stands for "no level".
VCLevel* selectedLevel(VCPackManager& packs) {
  VCPack* pack = packs.currentPack;
  if (!pack || !pack->selectedLevel || pack->selectedLevel == &emptyLevel()) return nullptr;
  return pack->selectedLevel;
}

// A missing property reads as 0, the same as a stored 0; storeLevelWin looks up "time" itself
// because it must tell the two apart.
int propertyInt(const VCPropertyMap& map, const char* key) {
  const VCProperty* value = map.find(key);
  return value ? value->i : 0;
}

}  // namespace

bool gcGame::inappSwitch() { return editionFlagSet("inapp"); }

bool gcGame::hasCurrentPlayer() { return currentPlayer() != nullptr; }

// Without a current player the item count is 0.
int gcGame::playerItem(const std::string& item) {
  gcPlayer* player = currentPlayer();
  return player ? player->itemCount(item) : 0;
}

bool gcGame::playerHasHearts() {
  // Without hearts in the edition, or in a tutorial pack, no level waits for one.
  if (!editionFlagSet("heart") || isTutorialMode()) return true;
  // No player counts as no hearts.
  gcPlayer* player = currentPlayer();
  return player && player->health.count > 0;
}

// Gives 0 without a player; the template's volume, which applyPlayerSettings falls back on, is not
// used here.
float gcGame::musicVolume() {
  gcPlayer* player = currentPlayer();
  return player ? player->musicVolume : 0.0f;
}

float gcGame::statistic(const std::string& key) {
  gcPlayer* player = currentPlayer();
  return player ? player->statisticFloat(key) : 0.0f;
}

// Like the two setters below, this drops the change when there is no current player.
void gcGame::addStatistic(const std::string& key, int n) {
  if (gcPlayer* player = currentPlayer()) player->addStatistic(key, n);
}

void gcGame::resetStatistic(const std::string& key) {
  if (gcPlayer* player = currentPlayer()) player->resetStatistic(key);
}

void gcGame::setStatistic(const std::string& key, float value) {
  if (gcPlayer* player = currentPlayer()) player->statistics.setFloat(key, value);
}

// Decided by the kind of the current pack alone, so it also holds when no level is running;
// without a pack it is false.
bool gcGame::isTutorialMode() {
  VCPack* pack = context.packManager.currentPack;
  return pack && pack->kind == VCPack::KIND_TUTORIAL;
}

// An empty string means there is no pack or the pack names no background.
std::string gcGame::packBackground() {
  VCPack* pack = context.packManager.currentPack;
  const VCProperty* background = pack ? pack->properties.find("background") : nullptr;
  return background ? background->text : std::string();
}

int gcGame::levelPlayCount() {
  VCLevel* level = selectedLevel(context.packManager);
  return level ? propertyInt(level->properties, "play_count") : 0;
}

// A level without the property counts from 0, so its first increment stores 1. With no level
// selected nothing is counted.
void gcGame::incrementLevelPlayCount() {
  if (VCLevel* level = selectedLevel(context.packManager))
    level->properties.setInt("play_count", propertyInt(level->properties, "play_count") + 1);
}

// Stars and time are kept as separate records: with 2 stars and 50 s stored, a win with 3 stars in
// 60 s leaves 3 stars and 50 s. After that the next level or pack is opened. Without a selected
// level nothing is stored.
void gcGame::storeLevelWin(int stars, float time) {
  VCPackManager& packs = context.packManager;
  VCPack* pack = packs.currentPack;
  VCLevel* level = selectedLevel(packs);
  if (!pack || !level) return;
  if (stars > propertyInt(level->properties, "stars")) level->properties.setInt("stars", stars);
  const VCProperty* best = level->properties.find("time");
  // The first win has no stored time to beat, so its time is taken as it is.
  if (!best || time < best->f) level->properties.setFloat("time", time);
  const std::vector<VCLevel*> levels = pack->levels();
  // Levels are numbered from 1 for this test: in a pack of 20, number 20 is the last.
  const bool lastLevel = propertyInt(level->properties, "number") == static_cast<int>(levels.size());
  if (!lastLevel) {
    VCLevel* next = pack->nextLevel();
    if (next != &emptyLevel()) next->properties.setBool("is_open", true);
  }
  const bool free = editionFlagSet("free");
  // With star logic every normal pack is tried after each win, whichever level was won. Otherwise
  // only winning a pack's last level opens the next pack.
  if (editionFlagSet("pack_logic_stars")) {
    // Taken after this win's stars were stored above, so that they can count towards a pack's
    // condition.
    const int total = packs.totalStars();
    // tryUnlock stands first in the condition, so it runs in a free edition too; only the clearing
    // of "is_lock" is left out there.
    for (VCPack& candidate : packs.packs[VCPack::KIND_NORMAL])
      if (candidate.tryUnlock(total) && !free) candidate.properties.setBool("is_lock", false);
  } else if (packs.hasNextPack() && lastLevel) {
    VCPack* next = packs.nextPack();
    // Being open and being locked are separate: a free edition opens the next pack but leaves its
    // lock as it was.
    next->properties.setBool("is_open", true);
    if (!free) next->properties.setBool("is_lock", false);
    VCLevel* first = next->firstLevel();
    if (first != &emptyLevel()) first->properties.setBool("is_open", true);
  }
}

// Stored before the sink is called, so the result is kept even when no sink is set. The sink gets
// the same window name that showFinishWindow queues.
void gcGame::setFinishResult(const gcLevelResult& result) {
  finishResult = result;
  if (finishResultSink) finishResultSink(isTutorialMode() ? "Tutorial_Finish" : "GP_Finish", finishResult);
}

void gcGame::showFinishWindow() {
  const char* name = isTutorialMode() ? "Tutorial_Finish" : "GP_Finish";
  if (context.windowManager.getWindow(name)) context.windowManager.queueWindow(name);
}

// ---- after a lost level

namespace {

// Shown 2 s after it is opened, and the level pauses once it is on screen.
void prepareLevelQuestion(VCWindow& window, gcGame& game) {
  window.showDelay = 2.0f;
  window.showFinishedHook.userData = &game;
  // The hook takes a plain function pointer, so the lambda captures nothing and receives the game
  // through userData.
  window.showFinishedHook.function = [](void* data) { static_cast<gcGame*>(data)->gameplay.pause(); };
}

}  // namespace

// With no handler set the answer is false.
bool gcGame::offerSecondChance() { return secondChanceOffer && secondChanceOffer(*this); }

void gcGame::offerRestart(bool hasHearts) { askRestart(hasHearts); }

// A "yes" goes into leaveLevel's first argument when the player has hearts and into its second
// when not. A "no" is leaveLevel(false, false) in both cases, the same call as for a missing
// window.
void gcGame::askRestart(bool hasHearts) {
  const char* name = hasHearts ? "Confirm_Restart_Finish" : "confirm_restart_health_is_empty";
  // The cast also gives null for a window of another type, which is then treated as missing.
  auto* confirm = dynamic_cast<VCWindow_Confirm*>(context.windowManager.getWindow(name));
  if (!confirm) {
    // Answered as "no": back to the levels.
    std::fprintf(stderr, "warning: no window \"%s\" in the window list\n", name);
    gameplay.leaveLevel(false, false);
    return;
  }
  prepareLevelQuestion(*confirm, *this);
  confirm->yesNoHook.userData = this;
  if (hasHearts)
    confirm->yesNoHook.function = [](void* game, bool yes) {
      static_cast<gcGame*>(game)->gameplay.leaveLevel(yes, false);
    };
  else
    confirm->yesNoHook.function = [](void* game, bool yes) {
      static_cast<gcGame*>(game)->gameplay.leaveLevel(false, yes);
    };
  openWindow(name, false);
}

// The change may run after this function has returned, once the fade covers the screen, so shop is
// captured by value. The shop opens over the levels, and only in an edition with the "inapp" flag.
void gcGame::leaveToLevels(bool shop) {
  changeScreen([this, shop] {
    showLevels(false);
    if (shop && inappSwitch()) openWindow("Shop", false);
  });
}

// ---- the tutorial's steps follow the level

void gcGame::closeTutorial() {
  // This and the two calls below do nothing while tutorialSteps is not set.
  if (tutorialSteps) tutorialSteps->closeTutorial();
}

void gcGame::restartTutorial() {
  if (tutorialSteps) tutorialSteps->restartTutorial();
}

void gcGame::nextTutorialStep() {
  if (tutorialSteps) tutorialSteps->showNextStep();
}

// ---- trophies the level reports

void gcGame::checkWonLevelTrophies() { checkTrophies(); }

// hintUse must not be negative: -1 would be reported as 4294967295.
void gcGame::checkHintTrophy(int hintUse) {
  VS_TROPHY_VALUE value;
  value.uintValue = static_cast<std::uint32_t>(hintUse);
  if (context.trophies.report("achievements_txt_hints01_name", value))
    awardTrophy("achievements_txt_hints01_name");
}
