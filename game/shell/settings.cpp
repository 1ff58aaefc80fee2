/*
 * Builds and tears down the data the game runs on. loadGameConfiguration opens the resource
 * folders, reads the game configuration, picks the edition, loads the texts and the letterbox
 * sprites, applies the user's display choice and last creates the game object. Most functions
 * reach their data through the single gcSettings instance, whose context owns the windows, packs,
 * sounds and the game. releaseGameData undoes this and leaves the context null, which is why
 * several functions test for it. The remaining functions save the configuration, draw the bars
 * beside the picture and set the sound volumes.
 */
#include "game/shell/settings.h"

#include <cstdio>
#include <filesystem>
#include <pugixml.hpp>
#include <system_error>
#include <vector>

#include "engine/platform/app_data_folder.h"
#include "engine/platform/app_frame.h"
#include "engine/platform/engine_utilities.h"
#include "engine/platform/maths.h"
#include "engine/platform/system_window.h"
#include "engine/render/sprite.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"
#include "engine/resources/xml_file_writer.h"
#include "game/shell/game_lifetime.h"

namespace {

const char kGameConfigFile[] = "game.xml";
const char kEditionsFile[] = "data/share/main/other editions.xml";
const char kDataFile[] = "data data.xml";
const char kShareFolder[] = "data/share";
// Handed to the language manager with the languages; the manager keeps it and reads nothing.
const char kLanguageExtraName[] = "GridmoorByTarnwick";
// Texture-address bits of the render-state word: the bars repeat their textures.
constexpr std::uint32_t kRepeatU = 0x8000;
constexpr std::uint32_t kRepeatV = 0x10000;
constexpr float kDefaultVolume = 0.8f;

// Both sprites live from loadDataXml to releaseGameData; drawLetterboxBars draws nothing while
// either is missing.
std::unique_ptr<VEL::G_SPRITE> gLetterboxTile;
std::unique_ptr<VEL::G_SPRITE> gLetterboxLine;
bool gBarsLeftRight = false;
bool gBarsTopBottom = false;
// The folders below data/share, each after its descendants; opened and closed in this order.
std::vector<std::string> gShareFolders;

// One line on stderr for a fallback that would otherwise stay silent.
void warn(const std::string& message) { std::fprintf(stderr, "warning: %s\n", message.c_str()); }

VCPropertyMap& gameConfig() { return gcSettings::instance().gameConfig; }

const std::string& textOf(const VCPropertyMap& map, const char* key) {
  // The function returns a reference, so a missing key needs a text that outlives the call.
  // Callers that go on to change the same key take a copy instead.
  static const std::string empty;
  const VCProperty* value = map.find(key);
  return value ? value->text : empty;
}

bool isSet(const VCPropertyMap& map, const char* key) {
  const VCProperty* value = map.find(key);
  return value && value->i != 0;
}

// A folder name that stays one level below its parent.
bool isSafeFolderName(const std::string& name) {
  // Rejecting a slash and ".." keeps a configured name from leading out of the per-user folder. A
  // name such as "a..b" is rejected too.
  return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

void collectShareFolders(const std::string& path) {
  VS_STRING_QUEUE names;
  listFolder(path, LIST_FOLDERS, "*", names);
  // The first loop goes down, the second adds this level's folders afterwards. For a folder "a"
  // holding "b", and a folder "c" beside it, the list becomes a/b, a, c.
  for (const std::string& name : names) collectShareFolders(path + "/" + name);
  for (const std::string& name : names) gShareFolders.push_back(path + "/" + name);
}

std::unique_ptr<VEL::G_SPRITE> loadBarSprite(const pugi::xml_node& element) {
  auto sprite = std::make_unique<VEL::G_SPRITE>(element);
  sprite->state |= kRepeatU | kRepeatV;
  sprite->acquire();
  return sprite;
}

void drawAt(VEL::G_SPRITE& sprite, int hotSpot, float x, float y) {
  sprite.setHotSpot(0.0f, 0.0f, hotSpot);
  sprite.transform->position = {x, y, 0.0f};
  sprite.draw();
}

float textureWidth(const VEL::G_SPRITE& sprite) { return sprite.texture ? sprite.texture->width : 0.0f; }
float textureHeight(const VEL::G_SPRITE& sprite) { return sprite.texture ? sprite.texture->height : 0.0f; }

}  // namespace

gcSettings& gcSettings::instance() {
  static gcSettings settings;
  // The second static makes initialize run exactly once, after the object exists. Both are guarded
  // by the language against two threads arriving together. initialize must not call instance(), as
  // it would enter this initialization again.
  static const bool initialized = (settings.initialize(), true);
  (void)initialized;
  return settings;
}

void gcSettings::initialize() {
  gameConfig = VCPropertyMap();
  gameplaySettings = VCPropertyMap();
  edition = VCPropertyMap();
  // The old context is destroyed before its successor is created, so the two never exist side by
  // side.
  context.reset();
  context = std::make_unique<gcAppContext>();
  // A raw pointer is enough, because the settings object is a static that outlives the context
  // holding the hook.
  context->windowManager.soundHook.userData = this;
  context->windowManager.soundHook.function = &playWindowSound;
}

gcAppContext* appContext() { return gcSettings::instance().context.get(); }

// The order carries the result: the edition depends on the game configuration, the language on the
// edition, and the display mode on the user's file. It returns false when no edition matches or
// the data file is missing; other missing files go to fatalLoadError.
bool loadGameConfiguration() {
  gcSettings& settings = gcSettings::instance();
  gcAppContext& context = *settings.context;
  if (gAppSettings) gAppSettings->keepAspect = true;

  getAppPaths();
  openRepository("");
  openRepository("data");
  openShareRepositories();

  pugi::xml_document* config = getXmlResource(kGameConfigFile);
  if (!config) fatalLoadError(kGameConfigFile);
  settings.gameConfig.loadXml(config->document_element());
  releaseResource(config);
  // A copy and not a reference, because "lang" may be replaced by the system locale below while
  // this value is still needed as the fallback.
  const std::string configuredLanguage = textOf(settings.gameConfig, "lang");
  settings.gameConfig.setPair("lang", configuredLanguage);

  if (!selectEdition()) return false;
  // Kind 0 keeps the configured language; the other kinds start from the system's.
  if (editionPlatformKind() != 0) settings.gameConfig.setPair("lang", getSystemLocale());

  // The configured language stays the fallback: a system locale without a folder of its own must
  // not leave the game without texts.
  VCLanguageManager& languages = context.languages;
  languages.unmount();
  languages.defaultLanguage = textOf(settings.gameConfig, "lang");
  languages.fallbackLanguage = configuredLanguage;
  languages.basePath = "data/";
  languages.extraName = kLanguageExtraName;
  pugi::xml_document* strings = languages.setLanguage("");
  if (!strings) fatalLoadError("strings.xml");

  context.strings.release();
  context.strings.keyColumn = 1;
  context.strings.valueColumn = 2;
  context.strings.loadRows(firstSpreadsheetRow(*strings));

  if (!loadDataXml()) return false;
  // After the game configuration, so that the user's full-screen choice replaces the shipped one,
  // and before applyDisplayMode, which acts on it. The result is ignored because a first start has
  // no such file.
  loadUserGameConfig();
  applyDisplayMode();
  // The object is only created here; its init runs later in gameLoaderTask. With no factory the
  // game stays null and that task reports -112.
  if (gGameFactory) context.game = gGameFactory(context);
  return true;
}

// Loads the editions one by one into the same map and stops at the first whose "type" equals the
// configured "edition". The map then holds that edition, or the last one read when none matches,
// in which case the result is false.
bool selectEdition() {
  gcSettings& settings = gcSettings::instance();
  const std::string configured = textOf(settings.gameConfig, "edition");
  bool matched = false;
  if (pugi::xml_document* editions = getXmlResource(kEditionsFile)) {
    for (const pugi::xml_node edition : editions->document_element().children()) {
      if (edition.type() != pugi::node_element) continue;
      // What runs at exit is the edition's own word, never inherited from an earlier one.
      for (const char* key : {"url_file", "exe_file"}) settings.edition.setString(key, "");
      settings.edition.loadXml(edition);
      if (textOf(settings.edition, "type") == configured) {
        matched = true;
        break;
      }
    }
    releaseResource(editions);
  }
  // Also without a match: the start-up fails only after the last edition's file was read.
  const std::string& gameplayFile = textOf(settings.edition, "gameplay");
  pugi::xml_document* gameplay = gameplayFile.empty() ? nullptr : getXmlResource(gameplayFile);
  if (!gameplay) fatalLoadError("edition.gameplay");
  settings.gameplaySettings.loadXml(gameplay->document_element());
  releaseResource(gameplay);
  return matched;
}

bool loadDataXml() {
  pugi::xml_document* data = getXmlResource(kDataFile);
  if (!data) return false;
  pugi::xml_node ear = data->child("ear");
  // The element is looked for at the top of the document first, then one level down, below the
  // root.
  if (!ear) ear = data->document_element().child("ear");
  gLetterboxTile = loadBarSprite(ear.child("ear_tile"));
  gLetterboxLine = loadBarSprite(ear.child("ear_line"));
  releaseResource(data);
  return true;
}

// Takes just the full-screen value from the user's file, although saveGameConfig writes the whole
// configuration. Edits to other entries there have no effect on the next start.
bool loadUserGameConfig() {
  const std::string folder = getSaveFolder();
  if (folder.empty()) return false;
  const std::string path = folder + kGameConfigFile;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return false;
  pugi::xml_document document;
  document.load_file(path.c_str());
  VCPropertyMap user;
  user.loadXml(document.document_element());
  gameConfig().setPair("fullscreen", textOf(user, "fullscreen"));
  return true;
}

bool saveGameConfig() {
  const std::string folder = getSaveFolder();
  if (folder.empty()) return false;
  getAppPaths();
  std::error_code error;
  // The folder is created at the first save; if that fails, nothing is written.
  if (!std::filesystem::exists(folder, error) && !createFolderPath(folder)) return false;
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("game");
  gameConfig().saveXml(root);
  return saveXmlFileSafely(document, folder + kGameConfigFile);
}

std::string getSaveFolder() {
  const std::string base = platformAppDataFolder();
  const std::string& company = textOf(gameConfig(), "company");
  const std::string& product = textOf(gameConfig(), "product");
  std::string problem;
  if (base.empty())
    problem = "no per-user data folder; nothing is saved";
  else if (!isSafeFolderName(company) || !isSafeFolderName(product))
    problem = "the save folder names \"" + company + "\" and \"" + product +
              "\" are not plain folder names; nothing is saved";
  // The closing slash is part of the result, since callers append the file name directly.
  if (problem.empty()) return base + "/" + company + "/" + product + "/";
  // Once per cause, as the folder is asked for at every save.
  static std::string lastProblem;
  if (problem != lastProblem) warn(problem);
  lastProblem = problem;
  return {};
}

void applyDisplayMode() {
  VCPropertyMap& config = gameConfig();
  const int desktopWidth = gAppSettings ? gAppSettings->desktopWidth : 0;
  const int desktopHeight = gAppSettings ? gAppSettings->desktopHeight : 0;
  // An unknown desktop (no display) is not a small one.
  const bool known = desktopWidth > 0 && desktopHeight > 0;
  // A desktop smaller than 1024x768 has no room for the window, so full screen is forced over the
  // user's choice.
  if (known && (desktopWidth < 1024 || desktopHeight < 768)) config.setBool("fullscreen", true);
  if (gAppSettings) {
    appSetFullscreen(isSet(config, "fullscreen"));
    // Read after the switch, so that these hold the size it left behind.
    gScreenWidth = gAppSettings->width;
    gScreenHeight = gAppSettings->height;
  }
  if (desktopHeight == 0) return;
  // Compares the desktop's shape with 4:3. For 1920x1080 it is 1.41 against 1.88, so the bars go
  // left and right; for 1280x1024 it is 1.33 against 1.25, so they go above and below.
  const bool taller = static_cast<float>(desktopHeight) / 768.0f > static_cast<float>(desktopWidth) / 1024.0f;
  gBarsTopBottom = taller;
  gBarsLeftRight = !taller;
}

// Changes the stored value and nothing else: applyDisplayMode makes it visible, and saveGameConfig
// makes it last.
void setFullscreen(bool fullscreen) { gameConfig().setBool("fullscreen", fullscreen); }

int editionPlatformKind() { return platformKind(textOf(gcSettings::instance().edition, "platform")); }

bool isMobilePlatform() {
  const int kind = editionPlatformKind();
  // Kinds 0 and 1 count as desktop, each other value as mobile.
  return kind != 0 && kind != 1;
}

bool isDesktopPlatform() { return !isMobilePlatform(); }

void drawLetterboxBars() {
  if (!gLetterboxTile || !gLetterboxLine || !gAppSettings) return;
  // In a window on a desktop platform there are no margins to cover.
  if (!isSet(gameConfig(), "fullscreen") && !isMobilePlatform()) return;
  const int desktopWidth = gAppSettings->desktopWidth;
  const int desktopHeight = gAppSettings->desktopHeight;
  if (desktopWidth <= 0 || desktopHeight <= 0) return;
  VEL::G_SPRITE& tile = *gLetterboxTile;
  VEL::G_SPRITE& line = *gLetterboxLine;
  // The bars lie in the margins outside the 1024x768 picture: the left and top ones end at the
  // picture's edge, the right and bottom ones begin there.
  if (gBarsLeftRight) {
    // The desktop's width in units where its height is 768. For 1920x1080 this is 1365, so the
    // margin is (1365 - 1024) / 2 = 170 and the tile is made three times as wide, 510, reaching
    // past the screen's edge.
    const int logicalWidth = static_cast<int>(static_cast<float>(desktopWidth) / desktopHeight * 768.0f);
    tile.setSize(static_cast<float>((logicalWidth - 1024) / 2 * 3), 768.0f);
    line.setSize(textureWidth(line), 768.0f);
    tile.fitTexCoords();
    line.fitTexCoords();
    // The tile goes first, so the line is drawn over it at the picture's edge.
    for (VEL::G_SPRITE* sprite : {&tile, &line}) {
      drawAt(*sprite, HS_UR, 0.0f, 0.0f);
      drawAt(*sprite, HS_UL, 1024.0f, 0.0f);
    }
  } else if (gBarsTopBottom) {
    tile.setSize(1024.0f, static_cast<float>((desktopHeight - 768) / 2));
    line.setSize(1024.0f, textureHeight(line));
    tile.fitTexCoords();
    line.fitTexCoords();
    for (VEL::G_SPRITE* sprite : {&tile, &line}) {
      drawAt(*sprite, HS_DL, 0.0f, 0.0f);
      drawAt(*sprite, HS_UL, 0.0f, 768.0f);
    }
  }
}

// The old gains are not remembered; restoreSoundVolumes takes them from the current player's
// profile instead.
void muteSoundGroups() {
  gcAppContext* context = appContext();
  if (!context) return;
  for (const char* name : {"music", "sounds"})
    if (VCSoundGroup* group = context->soundBank.findGroup(name)) group->setGain(0.0f);
}

void restoreSoundVolumes() {
  gcAppContext* context = appContext();
  if (!context) return;
  const VCPlayer* player = context->playerManager.currentPlayer;
  if (VCSoundGroup* music = context->soundBank.findGroup("music"))
    music->setGain(player ? player->musicVolume : kDefaultVolume);
  if (VCSoundGroup* sounds = context->soundBank.findGroup("sounds"))
    sounds->setGain(player ? player->soundVolume : kDefaultVolume);
}

void playWindowSound(void* userData, const std::string& name) {
  auto* settings = static_cast<gcSettings*>(userData);
  // The context is null after releaseGameData, and a sound asked for then is dropped.
  if (settings && settings->context) settings->context->soundBank.playSound(name);
}

void openShareRepositories() {
  // Starting from an empty list keeps a second call from opening and later closing the same folder
  // twice.
  gShareFolders.clear();
  collectShareFolders(kShareFolder);
  for (const std::string& folder : gShareFolders) openRepository(folder.c_str());
}

void closeShareRepositories() {
  for (const std::string& folder : gShareFolders) closeRepository(folder.c_str());
}

// The order runs from users to providers: sprites, game, windows, packs and languages go first,
// then the folders they were read from, and the context last. A second call stops at the null
// context.
void releaseGameData() {
  gLetterboxTile.reset();
  gLetterboxLine.reset();
  gcSettings& settings = gcSettings::instance();
  if (!settings.context) return;
  gcAppContext& context = *settings.context;
  // The unloader runs while the windows and packs still exist, so it can still reach them.
  if (context.game && gGameUnloader) gGameUnloader(*context.game);
  context.windowManager.deleteAllWindows();
  context.packManager.unloadAll();
  context.languages.unmount();
  collectUnusedResources();
  closeShareRepositories();
  closeRepository("data");
  closeRepository("");
  collectUnusedResources();
  // Destroys the game object too, since the context owns it; from here on appContext() returns
  // null.
  settings.context.reset();
}
