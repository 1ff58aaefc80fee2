#include "game/shell/game.h"

#include <cstdio>
#include <filesystem>
#include <pugixml.hpp>

#include "engine/gamedata/store_item.h"
#include "engine/platform/engine_utilities.h"
#include "engine/platform/input.h"
#include "engine/render/texture_atlases.h"
#include "engine/resources/resource_manager.h"
#include "engine/windows/window.h"
#include "game/gameplay/board_bot_factory.h"
#include "game/gameplay/board_decoration.h"
#include "game/gameplay/bonus_flights.h"
#include "game/gameplay/control_panel.h"
#include "game/gameplay/game_events.h"
#include "game/shell/app_context.h"
#include "game/shell/settings.h"
#include "game/shell/tutorial_steps.h"

namespace {

const std::string& editionText(const char* key) {
  static const std::string empty;
  const VCProperty* value = gcSettings::instance().edition.find(key);
  return value ? value->text : empty;
}

// The document of a resource the game cannot run without, or the end of the program.
pugi::xml_document* requireXml(const std::string& name) {
  pugi::xml_document* document = name.empty() ? nullptr : getXmlResource(name);
  if (!document) fatalLoadError(name);
  return document;
}

// The level scene's art and the fonts it writes with, packed into one texture (tools/art/atlas_builder).
const char* const kSceneAtlas = "data/share/gameplay scene_atlas.xml";
// The windows the game keeps prepared between screens.
const char* const kSceneWindows[] = {"Options", "Confirm_Exit", "Players", "Packs",
                                     "Sidebar", "Trophy",       "Levels"};
const char* const kTitleWindows[] = {"Title", "Title_Top"};

}  // namespace

bool (*gcGame::secondChanceOffer)(gcGame& game) = nullptr;
void (*gcGame::finishResultSink)(const std::string& window, const gcLevelResult& result) = nullptr;
gcTutorialSteps* gcGame::tutorialSteps = nullptr;

gcGame::gcGame(gcAppContext& context) : context(context), gameplay(context.dispatcher, this) {
  listen<&gcGame::onCursorChanged>(context.dispatcher, gcGameEvent::CURSOR_CHANGED, this);
  listen<&gcGame::onDisplayModeChanged>(context.dispatcher, gcGameEvent::DISPLAY_MODE_CHANGED, this);
  listen<&gcGame::onMusicVolumeChanged>(context.dispatcher, gcGameEvent::MUSIC_VOLUME_CHANGED, this);
  listen<&gcGame::onSoundsVolumeChanged>(context.dispatcher, gcGameEvent::SOUNDS_VOLUME_CHANGED, this);
  gameplay.soundBank = &context.soundBank;
  gameplay.fonts = &context.fonts;
  if (isDesktopPlatform()) cursor = std::make_unique<VCCursor>();
}

gcGame::~gcGame() = default;

// ---- loading (loader thread)

bool gcGame::init() {
  loading = true;
  const bool loaded = loadData();
  loading = false;
  return loaded;
}

bool gcGame::loadData() {
  pugi::xml_document* player = requireXml(editionText("player"));
  playerTemplate.loadXml(player->first_child());
  releaseResource(player);

  context.packManager.load(&context.strings, editionText("pack_item"));
  if (!context.packManager.loaded) return false;

  pugi::xml_document* sounds = requireXml("data/share/main/other sound.xml");
  context.soundBank.load(sounds->child("sound"));
  releaseResource(sounds);
  for (const char* group : {"music", "sounds"})
    if (VCSoundGroup* found = context.soundBank.findGroup(group)) found->acquireSounds();

  if (!context.trophies.load(editionText("trophies"))) return false;
  // Before any texture it holds is loaded, the fonts' first; without it every image is drawn
  // from its own file.
  textureAtlases().load(kSceneAtlas);
  if (!context.fonts.load("data/share/font fonts.xml")) return false;

  context.playerManager.delegate = this;
  loadPlayers();

  if (!editionText("ad").empty()) {
    pugi::xml_document* ads = requireXml(editionText("ad"));
    VCAdManager::instance().delegate = this;
    VCAdManager::instance().loadXml(ads->child("ad"));
    releaseResource(ads);
    prepareVideoAd();
  }

  pugi::xml_document* store = requireXml(editionText("store"));
  context.storeItems.loadXml(store->first_child());
  releaseResource(store);
  if (!editionText("leaderboard").empty()) context.leaderboards.load(editionText("leaderboard"));

  if (cursor && !cursor->load("data/share/main/other gCursor.xml")) return false;
  if (!context.windowManager.loadWindowList(editionText("scenes"))) return false;
  // The step windows join the loaded windows; none of them replaces a window of the list.
  if (tutorialSteps)
    tutorialSteps->load(context.packManager, context.windowManager, editionText("tutorial_postfix"));
  return loadLevelScene();
}

void gcGame::loadPlayers() {
  const std::string folder = getSaveFolder();
  if (folder.empty()) {
    onPlayersLoaded(&context.playerManager);
    return;
  }
  std::error_code error;
  const bool existed = std::filesystem::exists(folder + "players.xml", error);
  // A players file that cannot be read is never written over in this run.
  if (!context.playerManager.load(folder, &makeGamePlayer) && existed) savingAllowed = false;
}

bool gcGame::loadLevelScene() {
  const VCPropertyMap& names = gcSettings::instance().gameplaySettings;
  const VCProperty* ambient = names.find("ambient");
  auto decoration =
      std::make_unique<gcBoardDecoration>(context.dispatcher, &context.fonts, ambient ? ambient->text : "");
  gcLevelDecoration* decorationView = decoration.get();
  gameplay.setDecoration(std::move(decoration));
  gameplay.setBonusEffects(std::make_unique<gcBonusFlights>(&gameplay.gridSettings(), decorationView,
                                                            &context.fonts, &context.strings));
  gameplay.loadSettings(names);
  auto controls = std::make_unique<gcControlPanel>(context.dispatcher, &gameplay);
  controls->setWindows(this);
  controls->setSoundBank(&context.soundBank);
  controls->setStringTable(&context.strings);
  if (!controls->loadAll(names)) return false;
  gameplay.setControls(std::move(controls));
  gameplay.loadEffects(names);
  mBoardBots = std::make_unique<gcBoardBotFactory>(&gameplay.gridSettings());
  gameplay.board().bots = mBoardBots.get();
  return true;
}

bool gcGame::setupWindows() {
  for (auto& window : context.windowManager.allWindows)
    if (window->resourcesLoaded) window->unloadResources();
  collectUnusedResources();
  if (cursor && cursor->sprite) cursor->sprite->acquire();
  if (isDesktopPlatform())
    for (const char* name : kTitleWindows) loadWindowResources(name);
  for (const char* name : kSceneWindows) loadWindowResources(name);
  return true;
}

void gcGame::loadWindowResources(const std::string& name) {
  if (VCWindow* window = context.windowManager.getWindow(name))
    if (!window->resourcesLoaded) window->loadResources();
}

// ---- per frame

void gcGame::update() {
  gameplay.update();
  context.windowManager.update();
  if (gcPlayer* player = currentPlayer()) player->tickHearts(gFrameDelta);
  context.dispatcher.dispatchQueued();
}

void gcGame::render() {
  if (gameplay.isActive()) gameplay.draw();
  context.windowManager.draw();
  if (isDesktopPlatform() && drawGameCursor && cursor && cursor->sprite && gPointerPosition &&
      cursor->sprite->transform) {
    cursor->sprite->transform->position = {static_cast<float>(gPointerPosition->x),
                                           static_cast<float>(gPointerPosition->y), 0.0f};
    cursor->sprite->transform->scale = {1.0f, 1.0f, 1.0f};
    cursor->sprite->draw();
  }
}

int gcGame::onPointerDown(int button) {
  context.windowManager.pointerPressed(button);
  gameplay.onPointerDown(button);
  return 1;
}

int gcGame::onPointerUp(int button) {
  context.windowManager.pointerReleased(button);
  // The level takes it only while active, unpaused and not holding its input.
  gameplay.onPointerUp(button);
  return 1;
}

int gcGame::onPointerMove() {
  context.windowManager.pointerMoved();
  gameplay.onPointerMove();
  return 1;
}

void gcGame::onFocusLost() {
  if (gameplay.isActive() && gameplay.board().progress() < 1.0f && !gameplay.isPaused()) {
    executeCommand("gameplay::pause");
    openWindow("GP_Menu", false);
  }
  saveGameState();
  muteSoundGroups();
}

void gcGame::onFocusGained() {
  restoreSoundVolumes();
  if (gcPlayer* player = currentPlayer()) player->refreshHearts();
}

// ---- commands

void gcGame::executeCommand(const std::string& command) {
  if (command.empty()) return;
  VS_STRING_QUEUE tokens = splitStringAt(command, "::");
  if (tokens.empty()) return;
  const std::string scope = tokens.front();
  if (scope == "gameplay") {
    tokens.pop_front();
    gameplay.executeCommand(tokens);
  } else if (scope == "windows") {
    tokens.pop_front();
    windowsCommand(tokens);
  }
}

void gcGame::windowsCommand(const VS_STRING_QUEUE& tokens) {
  if (tokens.size() < 2) return;
  if (tokens[0] == "open")
    context.windowManager.openWindow(tokens[1], false);
  else if (tokens[0] == "close")
    if (VCWindow* window = context.windowManager.findOpenWindow(tokens[1])) window->hide(false);
}

// ---- saving and exit

void gcGame::saveGameState() {
  if (!savingAllowed) return;
  const std::string folder = getSaveFolder();
  context.packManager.storeProgress(context.playerManager.currentPlayer);
  if (!folder.empty() && !context.playerManager.save(folder))
    std::fprintf(stderr, "warning: the players could not be saved in %s\n", folder.c_str());
  if (!folder.empty() && !saveGameConfig())
    std::fprintf(stderr, "warning: the settings could not be saved in %s\n", folder.c_str());
}

void gcGame::unload() {
  if (cursor && cursor->sprite) cursor->sprite->release();
  gameplay.close();
  gameplay.deactivateResources();
  unloadSceneWindows();
  for (auto& window : context.windowManager.allWindows)
    if (window->resourcesLoaded) {
      window->animating = false;
      window->unloadResources();
    }
  collectUnusedResources();
  context.fonts.releaseTextures();
  for (const char* name : {"music", "sounds"})
    if (VCSoundGroup* group = context.soundBank.findGroup(name)) {
      group->releaseSounds();
      group->clear();
    }
  saveGameState();
}

void gcGame::unloadSceneWindows() {
  if (isDesktopPlatform())
    for (const char* name : kTitleWindows) context.windowManager.unloadWindow(name);
  for (const char* name : kSceneWindows) context.windowManager.unloadWindow(name);
}

VCStoreItem* gcGame::findStoreItem(const std::string& name) {
  gcPlayer* player = currentPlayer();
  if (!player) return nullptr;
  return context.storeItems.findAvailable(name, player->itemCount(name));
}
