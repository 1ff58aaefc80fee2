// The game object's side of the players: the current profile, hearts and new profiles, what a
// change of the current player sets up, the option events, and the forwarding of statistics.
#include <mutex>

#include "engine/gamedata/pack.h"
#include "engine/platform/engine_lock.h"
#include "engine/platform/system_window.h"
#include "engine/windows/window.h"
#include "game/gameplay/game_events.h"
#include "game/shell/app_context.h"
#include "game/shell/edition_flag.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"

gcPlayer* gcGame::currentPlayer() const {
  return dynamic_cast<gcPlayer*>(context.playerManager.currentPlayer);
}

void gcGame::loseHeart() {
  gcPlayer* player = currentPlayer();
  if (!editionFlagSet("heart") || !player || isTutorialMode()) return;
  if (player->loseHeart()) saveGameState();
}

void gcGame::refillHearts() {
  if (gcPlayer* player = currentPlayer()) player->refillHearts();
}

gcPlayer* gcGame::createPlayer(const std::wstring& name) {
  VCPlayerManager& players = context.playerManager;
  if (players.findPlayer(name)) return nullptr;
  auto copy = std::make_unique<gcPlayer>(playerTemplate);
  copy->name = name;
  auto* player = static_cast<gcPlayer*>(players.addPlayer(std::move(copy)));
  // A removed profile's address may come back: the new one gets its own trophy restore.
  forgetPlayer(player);
  if (players.players.size() == 1) players.setCurrentPlayer(player);
  return player;
}

void gcGame::forgetPlayer(const VCPlayer* player) {
  if (player && player == mRestoredPlayer) mRestoredPlayer = nullptr;
}

void gcGame::onCurrentPlayerChanged(VCPlayerManager* manager, VCPlayer* player) {
  if (!player) return;
  if (isDesktopPlatform()) showSystemCursor(!player->gameCursor);
  // The loader thread leaves the display alone; it is set when the game starts.
  if (!loading) applyDisplayMode();
  setGroupGain("music", player->musicVolume);
  setGroupGain("sounds", player->soundVolume);
  context.packManager.applyProgress(player);
  // Nothing comes before the first pack: it opens with its first level once its condition is met,
  // which a new profile's saved progress cannot say.
  auto normalPacks = context.packManager.packs.find(VCPack::KIND_NORMAL);
  if (normalPacks != context.packManager.packs.end() && !normalPacks->second.empty())
    normalPacks->second.front().tryUnlock(context.packManager.totalStars());
  restoreTrophies(player);

  // Only the current player's statistics reach the listeners.
  const VCPlayerManager& players = manager ? *manager : context.playerManager;
  for (const auto& other : players.players) {
    auto* profile = dynamic_cast<gcPlayer*>(other.get());
    if (profile && profile != player && profile->statistics.listenerData == this) {
      profile->statistics.listener = nullptr;
      profile->statistics.listenerData = nullptr;
    }
  }
  if (auto* profile = dynamic_cast<gcPlayer*>(player)) {
    profile->statistics.listenerData = this;
    profile->statistics.listener = &gcGame::onPropertyChanged;
  }
  for (const auto& window : context.windowManager.allWindows) window->refresh();
}

void gcGame::onPlayersLoaded(VCPlayerManager* manager) {
  if (!manager) return;
  if (editionFlagSet("default_player") && manager->players.empty()) createPlayer(L"player");
  if (manager->currentPlayer) return;
  if (isDesktopPlatform()) showSystemCursor(!playerTemplate.gameCursor);
  setGroupGain("music", playerTemplate.musicVolume);
  setGroupGain("sounds", playerTemplate.soundVolume);
}

void gcGame::setGroupGain(const char* group, float gain) {
  // The audio device is the main thread's: a player chosen while loading is heard once loading ends.
  if (loading) return;
  std::lock_guard<std::recursive_mutex> lock(gEngineLock);
  if (VCSoundGroup* found = context.soundBank.findGroup(group)) found->setGain(gain);
}

void gcGame::applyPlayerSettings() {
  const gcPlayer* player = currentPlayer();
  const gcPlayer& source = player ? *player : playerTemplate;
  applyDisplayMode();
  setGroupGain("music", source.musicVolume);
  setGroupGain("sounds", source.soundVolume);
  // Without a player the template's option decides, so a pointer always shows: the system's or
  // the game's.
  if (isDesktopPlatform()) showSystemCursor(!source.gameCursor);
}

// ---- option events

void gcGame::onSoundsVolumeChanged() {
  const gcPlayer* player = currentPlayer();
  setGroupGain("sounds", (player ? *player : playerTemplate).soundVolume);
}

void gcGame::onMusicVolumeChanged() {
  const gcPlayer* player = currentPlayer();
  setGroupGain("music", (player ? *player : playerTemplate).musicVolume);
}

void gcGame::onDisplayModeChanged() { applyDisplayMode(); }

void gcGame::onCursorChanged() {
  if (!isDesktopPlatform()) return;
  const gcPlayer* player = currentPlayer();
  showSystemCursor(player && !player->gameCursor);
}

void gcGame::showSystemCursor(bool show) {
  drawGameCursor = !show;
  // The platform's pointer is the main thread's; loading ends by setting it (gameAfterLoading).
  if (!loading && gSystemWindow) gSystemWindow->setSystemCursorVisible(show);
}

void gcGame::onPropertyChanged(void* game, const std::string& key, VCProperty* value) {
  if (!game) return;
  static_cast<gcGame*>(game)->context.dispatcher.fireProperty(gcGameEvent::PROPERTY_CHANGED, key, value);
}
