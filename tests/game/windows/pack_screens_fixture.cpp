/*
 * Builds the whole game around a test and takes it down again. SetUp brings up the resource
 * manager, the renderer on its device, the window types and the settings; the test then calls
 * startGame, which loads the packs, makes the game object and fills the window manager. After that
 * nothing moves by itself: runUntil and settle advance the window manager frame by frame, and
 * drawScreen renders the result. Settings, global renderer and working directory belong to the
 * process, so TearDown puts them back for the next test.
 */
#include "tests/game/windows/pack_screens_fixture.h"

#include <SDL.h>
#include <stb_image_write.h>
#include <stdlib.h>

#include <fstream>
#include <pugixml.hpp>

#include "engine/gamedata/pack_manager.h"
#include "engine/platform/app_frame.h"
#include "engine/platform/gl_device.h"
#include "engine/platform/system_window.h"
#include "engine/render/renderer_textures.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"
#include "engine/windows/window_manager.h"
#include "engine/windows/window_types.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/player.h"
#include "game/shell/settings.h"
#include "game/windows/window_factory.h"
#include "game/windows/window_level.h"
#include "game/windows/window_types.h"

namespace screens_test {

namespace fs = std::filesystem;

const std::vector<std::string> PackScreens::kAllWindows = {"confirm_pack_buy",
                                                           "confirm_pack_is_close",
                                                           "confirm_pack_buy_dont_have_money",
                                                           "confirm_health_is_empty",
                                                           "Pack_Title",
                                                           "Packs",
                                                           "Tutorial_Title",
                                                           "Tutorial",
                                                           "Level_Title",
                                                           "Levels",
                                                           "Fade_Transition"};

void PackScreens::SetUp() {
  // The missing-window tests read the traced warnings, so tracing is on whatever the build.
  setenv("NONOGRAM_TRACE", "1", 1);
  // The working directory moves to the source tree so that relative paths resolve there; TearDown
  // needs the old one to undo this.
  previous_ = fs::current_path();
  fs::current_path(NONOGRAM_SOURCE_DIR);
  clearAppPaths();
  createResourceManager();
  // The recording device is the default and needs no window; with onScreen the OpenGL device
  // replaces it below, before the renderer takes ownership.
  std::unique_ptr<VIRenderDevice> device = std::make_unique<VCRecordingDevice>();
  if (onScreen) {
    // The last argument 0 keeps a video driver that the environment already names; offscreen is
    // only the fallback.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = std::make_unique<VCSystemWindow>(1024, 768);
    std::string error;
    ASSERT_TRUE(window_->create("pack screens", &error)) << error;
    device = createGlDevice(*window_, &error);
    ASSERT_TRUE(device) << error;
  }
  renderer_ = std::make_unique<VCRenderer>();
  ASSERT_EQ(renderer_->init(std::move(device)), 1);
  // The global is set only after init succeeded, and before the renderer's textures are installed.
  gRenderer = renderer_.get();
  installRendererTextures();
  VCWindowManager::defaultFallbackFactory = &createGameWindow;
  registerEngineWindowTypes();
  registerGameWindowTypes();
  gcSettings::instance().initialize();
  context = appContext();
  // Each test starts as the desktop edition with the hearts switch on; a test that needs another
  // edition calls setEdition afterwards.
  setEdition("platform", "PC");
  setEdition("heart", "1");
  setEdition("free", "0");
  // A fixed step makes the frame count decide how far animations get, not the speed of the
  // machine: a fade of 0.2 s takes about two updates.
  gFrameDelta = 0.1f;
}

void PackScreens::TearDown() {
  // GoogleTest calls TearDown even when an assertion in SetUp failed, so the context may still be
  // null here.
  if (context) {
    // As the game ends: the windows go before the packs whose grids they show.
    context->windowManager.deleteAllWindows();
    context->packManager.unloadAll();
    context->game.reset();
  }
  gcSettings::instance().context.reset();
  destroyResourceManager();
  removeRendererTextures();
  // Cleared before the renderer is destroyed, so the global never points at a dead object.
  gRenderer = nullptr;
  // The renderer owns the device, and an OpenGL device was made from the window, so the renderer
  // goes first.
  renderer_.reset();
  // Video stays up for the process, as the GL library does.
  window_.reset();
  VCWindowManager::defaultFallbackFactory = nullptr;
  clearAppPaths();
  fs::current_path(previous_);
}

void PackScreens::setEdition(const std::string& key, const std::string& value) {
  gcSettings::instance().edition.setString(key, value.c_str());
}

void PackScreens::loadStrings() {
  for (const char* area : {"packs.txt", "shell.txt", "trophies.txt"}) loadStringArea(area);
}

void PackScreens::loadStringArea(const char* file) {
  std::ifstream in(fs::path(NONOGRAM_SOURCE_DIR) / "tools/strings/en" / file);
  for (std::string line; std::getline(in, line);) {
    const std::size_t tab = line.find('\t');
    // An entry is a key, a tab and its text; blank lines, lines starting with # and lines without
    // a tab are passed over.
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    VS_STRING_ENTRY entry;
    entry.key = line.substr(0, tab);
    entry.value = line.substr(tab + 1);
    // The files write a line break as backslash and n. Each pass replaces one such pair, and since
    // the replacement holds no backslash the loop ends.
    for (std::size_t at; (at = entry.value.find("\\n")) != std::string::npos;)
      entry.value.replace(at, 2, "\n");
    context->strings.entries.push_back(entry);
  }
  // The count is taken from the whole list, because every file appends to the entries of those
  // before it.
  context->strings.count = static_cast<int>(context->strings.entries.size());
}

void PackScreens::addStandIn(const std::string& name) {
  const std::string text =
      "<w _type=\"G_WINDOW_SIMPLE\" _name=\"" + name +
      "\" _typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\" _timeShow=\"0.2\" _timeHide=\"0.2\" "
      "_layer=\"2\"/>";
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(text.c_str()));
  std::unique_ptr<VCWindow> window = createGameWindow(document);
  ASSERT_NE(window, nullptr);
  window->manager = &context->windowManager;
  context->windowManager.allWindows.push_back(std::move(window));
}

void PackScreens::startGame(const std::vector<std::string>& windows,
                            const std::vector<std::string>& standIns) {
  openRepository("");
  openRepository("data");
  openShareRepositories();
  // The texts come before the packs, since loading the packs takes the string table.
  loadStrings();
  context->packManager.load(&context->strings, "pack.xml");
  ASSERT_TRUE(context->packManager.loaded);
  context->game = std::make_unique<gcGame>(*context);
  // A plain pointer for the tests; the context owns the game, and TearDown destroys it there.
  game = context->game.get();
  // The level scene's own descriptions, so that a started level loads.
  pugi::xml_document* names = getXmlResource("data/share/main/other gameplay.xml");
  ASSERT_NE(names, nullptr);
  gcSettings::instance().gameplaySettings.loadXml(names->first_child());
  releaseResource(names);
  game->gameplay.loadSettings(gcSettings::instance().gameplaySettings);
  game->gameplay.loadEffects(gcSettings::instance().gameplaySettings);
  for (const std::string& name : standIns) addStandIn(name);
  for (const std::string& name : windows)
    ASSERT_NE(context->windowManager.loadWindow("data/share/main/windows " + name + ".xml"), nullptr) << name;
}

bool PackScreens::runUntil(const std::function<bool()>& condition) {
  // The condition is checked before each update, so one that already holds costs no frame. 200
  // updates of 0.1 s give 20 s of game time, and the check after the loop covers the last of them.
  for (int frame = 0; frame < 200; ++frame) {
    if (condition()) return true;
    context->windowManager.update();
  }
  return condition();
}

bool PackScreens::settle() {
  // A window rests when it is neither animating nor holding transition bots. With no window open
  // this is true at once.
  return runUntil([this] {
    for (VCWindow* open : context->windowManager.openWindows)
      if (open->animating || !open->transitionBots.empty()) return false;
    return true;
  });
}

VCWindow* PackScreens::window(const std::string& name) const {
  return context->windowManager.getWindow(name);
}

bool PackScreens::isOpen(const std::string& name) const {
  return context->windowManager.findOpenWindow(name) != nullptr;
}

gcPlayer& PackScreens::player(int money, int hearts) {
  VCPlayerManager& players = context->playerManager;
  // Later calls keep the same player and only reset money and hearts, so a reference from an
  // earlier call still names the current player.
  if (!players.currentPlayer) {
    auto made = std::make_unique<gcPlayer>();
    made->name = L"ann";
    players.setCurrentPlayer(players.addPlayer(std::move(made)));
  }
  auto* current = dynamic_cast<gcPlayer*>(players.currentPlayer);
  current->statistics.setInt("money", money);
  current->health.count = hearts;
  return *current;
}

VCPack& PackScreens::pack(const std::string& name, int kind) {
  VCPack* found = context->packManager.findPack(name, kind);
  EXPECT_NE(found, nullptr) << name;
  // A failed lookup is recorded above, and the empty pack gives the caller a valid reference to go
  // on with.
  return found ? *found : emptyPack();
}

gcWindow_Level* PackScreens::showLevelsOf(const std::string& packName, int kind) {
  // Chosen before the call, because showLevels is not told which pack to show.
  context->packManager.currentPack = &pack(packName, kind);
  game->showLevels(true);
  EXPECT_TRUE(settle());
  return windowAs<gcWindow_Level>("Levels");
}

std::vector<std::uint32_t> PackScreens::drawScreen() {
  std::vector<std::uint32_t> pixels;
  // Empty pixels mean that nothing was drawn: the device only records, or the frame could not
  // begin.
  if (!onScreen || renderer_->beginFrame() != 1) return pixels;
  context->windowManager.draw();
  // Queued drawing has to reach the back buffer before it is read, and the read comes before the
  // frame ends.
  renderer_->flush();
  pixels = renderer_->device()->readBackBuffer(0, 0, 1024, 768);
  renderer_->endFrame();
  return pixels;
}

// Expects a full frame of 1024 x 768 words, because the PNG writer reads that many pixels whatever
// the length of the vector.
void PackScreens::writeScreenshot(const std::string& name, const std::vector<std::uint32_t>& pixels) {
  const fs::path folder = fs::path(NONOGRAM_BINARY_DIR) / "screenshots";
  fs::create_directories(folder);
  std::vector<std::uint8_t> rgba;
  rgba.reserve(pixels.size() * 4);
  // The PNG wants bytes in the order red, green, blue, alpha, while a word holds alpha on top:
  // 0xFF2E8C85 becomes 2E, 8C, 85, FF.
  for (std::uint32_t argb : pixels)
    for (int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<std::uint8_t>(argb >> shift));
  EXPECT_NE(stbi_write_png((folder / (name + ".png")).c_str(), 1024, 768, 4, rgba.data(), 1024 * 4), 0);
}

}  // namespace screens_test
