/*
 * Runs the loading screen on the main thread while a loader thread runs the task. The constructor
 * reads the description and builds the splashes; update then times and fades them one after
 * another. The two threads meet in two atomics: publishResult stores the code and then sets
 * progress to 100, which windowsReady waits for before the main thread touches the window manager.
 * After that isDone opens the fade window, and onFadeShown sets finished once that window has been
 * shown.
 */
#include "game/shell/loader_screen.h"

#include <limits>
#include <pugixml.hpp>

#include "engine/animation/color_bots.h"
#include "engine/platform/engine_utilities.h"
#include "engine/platform/text_conversion.h"
#include "engine/platform/trace.h"
#include "engine/render/renderer.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"
#include "engine/windows/window_manager.h"

namespace {

const char* const kDescription = "data/share/main/other screen_loading.xml";
const char* const kFadeWindow = "Fade_Transition";
constexpr std::uint32_t kTransparentWhite = 0x00FFFFFF;
constexpr std::uint32_t kAlphaMask = 0xFF000000;
constexpr int kFailedLoading = -112;

// Four byte values (alpha, red, green, blue) or one hexadecimal number.
std::uint32_t parseColorText(const std::string& text) {
  std::uint32_t color = 0xFFFFFFFF;
  // "255 16 32 48" splits into four parts and is read as bytes; "FF102030" is a single part and is
  // read as hexadecimal, as is a text with two or three parts.
  if (splitString(text, ' ').size() >= 4)
    parseColorBytes(text, color);
  else
    parseHexColor(text, color);
  return color;
}

}  // namespace

gcLoaderScreen::gcLoaderScreen(VCWindowManager* windows, LoadingFunction task)
    : VC_LOADER(&gcLoaderScreen::runTask), mWindows(windows), mTask(task) {
  loadDescription();
}

gcLoaderScreen::~gcLoaderScreen() {
  if (thread) thread->join();
  // The fade bots point at the splashes, the fade window's hook at this screen.
  fadeBots.clear();
  if (VCWindow* fade = mWindows ? mWindows->getWindow(kFadeWindow) : nullptr) {
    // The hook is cleared only while it still points at this screen, so one set by somebody else
    // in the meantime survives.
    if (fade->showFinishedHook.userData == this) fade->showFinishedHook = {};
  }
  // The back layer is a member and outlives this function body, so it is moved to the default
  // texture before its own one is released.
  backLayer.setTexture(rendererDefaultTexture());
  releaseTextureSafe(mBackTexture);
  for (auto& splash : splashes) releaseTextureSafe(splash->texture);
  splashes.clear();
}

void gcLoaderScreen::loadDescription() {
  pugi::xml_document* document = getXmlResource(kDescription);
  if (!document) {
    traceWarning("loading screen: \"%s\" is missing; the screen stays empty", kDescription);
    return;
  }
  const pugi::xml_node root = document->document_element();
  background.load(root.child("background"));
  logo.load(root.child("logo"));
  animation.load(root.child("animation"));
  loadSplashes(root.child("splashes"));
  releaseResource(document);
}

void gcLoaderScreen::loadSplashes(const pugi::xml_node& element) {
  // Without the element the member defaults stay: 2.0 per splash and 0.2 for the fade.
  if (!element) return;
  // A present but empty number reads as 0.
  if (const pugi::xml_attribute a = element.attribute("time_per_splash")) timePerSplash = a.as_float(0.0f);
  if (const pugi::xml_attribute a = element.attribute("time_fade")) timeFade = a.as_float(0.0f);
  if (const pugi::xml_attribute a = element.attribute("back_color"))
    createBackLayer(parseColorText(a.value()));
  if (!gRenderer) {
    traceWarning("loading screen: no renderer; the splashes are left out");
    return;
  }
  const std::string dataFolder = getAppPaths().resourcesFolder;
  for (const pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string file = child.child("FILE").text().as_string();
    // The path comes from a data file: it may name nothing outside the data folder.
    const std::string path = fileInsideFolder(dataFolder, file);
    if (path.empty()) {
      traceWarning("loading screen: splash \"%s\" is not a file of the data folder; skipped", file.c_str());
      continue;
    }
    auto splash = std::make_unique<VCQuad>(gRenderer->loadTextureFile(path), nullptr);
    if (const pugi::xml_node pos = child.child("POS")) {
      VS_VECTOR2 at;
      parseVector2(pos.text().as_string(), at);
      splash->transform->position = {at.x, at.y, 0.0f};
    }
    // The presence of the element is what counts; its text is not read, and the hot spot goes to
    // the middle.
    if (child.child("HOT_SPOT")) splash->setHotSpot(0.0f, 0.0f, HS_MID);
    splashes.push_back(std::move(splash));
  }
}

// Makes a 2x2 texture of a single colour and stretches it over the screen. The colour word holds
// alpha in its top byte while the pixels are written red, green, blue, alpha: 0xFF102030 becomes
// the bytes 10 20 30 FF.
void gcLoaderScreen::createBackLayer(std::uint32_t color) {
  if (!gRenderer) return;
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < 4; ++i) {
    pixels.push_back(static_cast<std::uint8_t>(color >> 16));
    pixels.push_back(static_cast<std::uint8_t>(color >> 8));
    pixels.push_back(static_cast<std::uint8_t>(color));
    pixels.push_back(static_cast<std::uint8_t>(color >> 24));
  }
  mBackTexture = gRenderer->createTexture(2, 2, std::move(pixels));
  if (!mBackTexture) return;
  backLayer.setTexture(mBackTexture);
  backLayer.setSize(static_cast<float>(gScreenWidth), static_cast<float>(gScreenHeight));
  backLayer.transform->position = {static_cast<float>(gScreenWidth / 2),
                                   static_cast<float>(gScreenHeight / 2), 0.0f};
}

void gcLoaderScreen::start() {
  VC_LOADER::start();
  animation.playing = true;
  animation.direction = 1;
  animation.startDelay = 0.0f;
  animation.setFrame(animation.reverese ? 0 : animation.count - 1);
}

int gcLoaderScreen::runTask(void* loader) {
  // A void pointer must be turned back into the type it was made from, here the base class, before
  // the step down to the screen. A direct cast would skip the pointer adjustment that a base class
  // may need.
  auto* screen = static_cast<gcLoaderScreen*>(static_cast<VEL::VC_LOADER*>(loader));
  const int code = screen->mTask ? screen->mTask(loader) : kFailedLoading;
  // Also for a task that returned without reaching 100: the screen would wait forever.
  screen->publishResult(code);
  return code;
}

void gcLoaderScreen::publishResult(int code) {
  // The order matters: a main thread that sees progress at 100 is then sure to see this code too.
  mResult.store(code);
  progress.store(100);
}

int gcLoaderScreen::result() {
  if (!thread) return 0;
  thread->join();
  return mResult.load();
}

void gcLoaderScreen::fadeSplash(std::uint32_t index) {
  // A press can still arrive after the last splash, when the index is past the end.
  if (index >= splashes.size()) return;
  fadeBots.add(
      VEL::VC_BOT_COLOR::create(timeFade, colorTarget(splashes[index].get()), kTransparentWhite, 0.0f));
}

void gcLoaderScreen::skipSplash() {
  // The next splash gets its full time, also after a press. Time beyond the limit is dropped, not
  // carried over.
  splashTimer = 0.0f;
  fadeSplash(splashIndex);
  // Stopping at the largest value keeps the index from wrapping to 0, which would make
  // splashesGone false again.
  if (splashIndex < std::numeric_limits<std::uint32_t>::max()) ++splashIndex;
}

void gcLoaderScreen::update() {
  animation.update();
  // Runs also after splashesGone turns true, because that happens when the last fade starts, not
  // when it ends. Three splashes at 2.0 each start their fades at about 2, 4 and 6.
  fadeBots.update();
  if (!splashesGone()) {
    splashTimer += gFrameDelta;
    if (splashTimer >= timePerSplash) skipSplash();
  }
  if (mWindows && windowsReady()) mWindows->update();
}

void gcLoaderScreen::draw() {
  background.draw();
  logo.draw();
  animation.draw();
  // The last splash first, so the first is in front; each over the back layer at its own alpha.
  for (std::size_t i = splashes.size(); i-- > 0;) {
    VCQuad& splash = *splashes[i];
    const std::uint32_t alpha = splash.color() & kAlphaMask;
    if (alpha == 0) continue;
    if (mBackTexture) {
      // The layer keeps its colour and takes over the splash's alpha, so the two fade together:
      // 0x00FFFFFF with a splash alpha of 0x80000000 gives 0x80FFFFFF.
      backLayer.setColor((backLayer.color() & ~kAlphaMask) | alpha);
      backLayer.draw();
    }
    splash.draw();
  }
  // On top: the fade window covers the loading screen before the game's first screen shows.
  if (mWindows && windowsReady()) mWindows->draw();
}

bool gcLoaderScreen::isDone() {
  if (!finished && windowsReady()) {
    VCWindow* fade = mWindows ? mWindows->openWindow(kFadeWindow, false) : nullptr;
    // With no fade window to wait for, the screen is done at once, though finished stays false.
    if (!fade) return true;
    fade->showFinishedHook = {this, &gcLoaderScreen::onFadeShown};
    // Open and at rest already: its show will not finish again.
    if (!fade->animating) onFadeShown(this);
  }
  return finished;
}

// Reached through the window's hook or directly from isDone. The hook is removed at the end so
// that later uses of the same window do not call into this screen.
void gcLoaderScreen::onFadeShown(void* screen) {
  auto* self = static_cast<gcLoaderScreen*>(screen);
  self->finished = true;
  if (VCWindow* fade = self->mWindows->findOpenWindow(kFadeWindow)) fade->hide(false);
  if (VCWindow* fade = self->mWindows->getWindow(kFadeWindow)) fade->showFinishedHook = {};
}

// The splashes are not part of this pair: their textures are loaded with the description and kept
// until the destructor.
void gcLoaderScreen::acquireTextures() {
  background.acquire();
  logo.acquire();
  animation.acquire();
}

void gcLoaderScreen::releaseTextures() {
  background.release();
  logo.release();
  animation.release();
}
