#include "engine/windows/window.h"

#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/animation/animation_bot.h"
#include "engine/animation/color_bots.h"
#include "engine/animation/lerp_bot.h"
#include "engine/animation/move_bots.h"
#include "engine/animation/scripted_move_bots.h"
#include "engine/animation/sleep_bots.h"
#include "engine/gui/gui_fade_bots.h"
#include "engine/gui/gui_image.h"
#include "engine/platform/app_frame.h"
#include "engine/platform/engine_utilities.h"
#include "engine/platform/member_callback.h"
#include "engine/platform/text_conversion.h"
#include "engine/render/sprite.h"
#include "engine/resources/resource_manager.h"
#include "engine/windows/window_manager.h"

VS_GUI_EVENT* const VCWindow::kAnimatingResult =
    reinterpret_cast<VS_GUI_EVENT*>(static_cast<std::intptr_t>(VEL::VC_BASE::RESULT_HANDLED));

namespace {

// Where an instant show keeps the GUI until its delay has passed.
constexpr float kParkedOffScreen = -1000.0f;

void loadGuiTree(VCGuiTree& tree, const pugi::xml_node& element) { tree.loadXml(element); }

const char* const kShowEffects[] = {"SH_MOMENTAL",  "SH_FADE",      "SH_MOVE_UP",
                                    "SH_MOVE_DOWN", "SH_MOVE_LEFT", "SH_MOVE_RIGHT"};

float screenWidth() { return static_cast<float>(gScreenWidth); }
float screenHeight() { return static_cast<float>(gScreenHeight); }

// The first character decides: "1", "T", "t", "Y" or "y" is true.
bool attributeFlag(const char* text) { return text[0] != '\0' && std::strchr("1TtYy", text[0]) != nullptr; }

// The ids of a bot description's "gui", separated by "|"; parts that are no number are skipped.
std::vector<int> describedIds(const VCPropertyMap& description) {
  std::vector<int> ids;
  const VCProperty* gui = description.find("gui");
  if (!gui) return ids;
  for (const std::string& part : splitString(gui->text, '|')) {
    int id = 0;
    if (parseInt(id, part)) ids.push_back(id);
  }
  return ids;
}

}  // namespace

VCWindow::GuiLoader VCWindow::guiLoader = &loadGuiTree;

int parseShowEffect(const char* text) {
  for (int i = 0; i < 6; ++i)
    if (std::strcmp(text, kShowEffects[i]) == 0) return i;
  return SH_STILL;
}

int parsePositionType(const char* text) {
  if (std::strcmp(text, "POS_MIDDLE_SCREEN") == 0) return POS_MIDDLE_SCREEN;
  if (std::strcmp(text, "POS_IN_PIX") == 0) return POS_IN_PIX;
  return POS_FRACTION;
}

VCWindow::VCWindow()
    : guiTree(std::make_unique<VCGuiTree>()), guiRoot(std::make_unique<VS_TRANSFORM3_AUTO>()) {
  guiTree->root->transform->parent = guiRoot.get();
  hideEndRecord.userData = VEL::callbackData(this);
  hideEndRecord.function = VEL::memberCallback<&VCWindow::onHideAnimationEnd>;
  showEndRecord.userData = VEL::callbackData(this);
  showEndRecord.function = VEL::memberCallback<&VCWindow::onShowAnimationEnd>;
}

VCWindow::~VCWindow() {
  // Bots may point into the tree, so they go first.
  transitionBots.clear();
  updateBots.clear();
  scriptBots.clear();
}

void VCWindow::loadXml(const pugi::xml_node& root) {
  if (!root) return;
  if (pugi::xml_attribute a = root.attribute("_name")) name = a.value();
  if (pugi::xml_attribute a = root.attribute("_typeOpen")) showEffect = parseShowEffect(a.value());
  if (pugi::xml_attribute a = root.attribute("_typeClose")) hideEffect = parseShowEffect(a.value());
  if (pugi::xml_attribute a = root.attribute("_typePos")) positionType = parsePositionType(a.value());
  if (pugi::xml_attribute a = root.attribute("_timeShow"); a && showEffect != SH_MOMENTAL) {
    showTime = a.as_float();
    hideTime = showTime;
  }
  if (pugi::xml_attribute a = root.attribute("_timeHide"); a && hideEffect != SH_MOMENTAL)
    hideTime = a.as_float();
  if (pugi::xml_attribute a = root.attribute("_delayHide")) hideDelay = a.as_float();
  if (pugi::xml_attribute a = root.attribute("_delayShow")) showDelay = a.as_float();
  if (pugi::xml_attribute a = root.attribute("_modal")) modal = attributeFlag(a.value());
  // Read as unsigned: "-1" wraps to the top layer.
  if (pugi::xml_attribute a = root.attribute("layer"))
    layer = static_cast<std::uint32_t>(std::strtoul(a.value(), nullptr, 10));
  if (pugi::xml_attribute a = root.attribute("_layer"))
    layer = static_cast<std::uint32_t>(std::strtoul(a.value(), nullptr, 10));

  if (pugi::xml_attribute a = root.attribute("_position")) {
    VS_VECTOR2 position;
    parseVector2(a.value(), position);
    if (positionType == POS_IN_PIX) {
      shownAt.position = {position.x, position.y, 0.0f};
    } else if (positionType == POS_FRACTION) {
      shownAt.autoX = position.x;
      shownAt.autoY = position.y;
      shownAt.position = {screenWidth() * position.x, screenHeight() * position.y, 0.0f};
    }
  }

  onLoadXml(root);

  if (pugi::xml_node gui = root.child("GUI")) {
    if (guiLoader) guiLoader(*guiTree, gui);
    onGuiLoaded(gui);
  }
  if (pugi::xml_node element = root.child("background")) loadBackground(element);
  if (pugi::xml_node bots = root.child("bots")) {
    for (pugi::xml_node child : bots.children()) {
      if (child.type() != pugi::node_element) continue;
      botDescriptions.emplace_back();
      botDescriptions.back().loadXml(child);
    }
  }
  if (pugi::xml_node sounds = root.child("sounds")) {
    for (pugi::xml_node item = sounds.child("item"); item; item = item.next_sibling()) {
      if (item.type() != pugi::node_element) continue;
      clickSounds[static_cast<int>(std::strtol(item.attribute("id").value(), nullptr, 10))] =
          item.attribute("sound").value();
    }
  }
  pugi::xml_node settings = root.child("settings");
  if (!settings) settings = root.child("SETTINGS");
  if (settings) onSettings(settings);
}

void VCWindow::loadBackground(const pugi::xml_node& element) {
  background = std::make_unique<VEL::G_SPRITE>(std::string(element.text().get()));
  if (pugi::xml_attribute a = element.attribute("START_COLOR")) parseColorBytes(a.value(), startColor);
  if (pugi::xml_attribute a = element.attribute("END_COLOR")) parseColorBytes(a.value(), endColor);
  if (pugi::xml_attribute a = element.attribute("SIZE")) {
    VS_VECTOR2 size;
    parseVector2(a.value(), size);
    background->setSize(size.x, size.y);
  }
  background->setColor(startColor);
  background->transform->position = {screenWidth() * 0.5f, screenHeight() * 0.5f, 0.0f};
  background->setHotSpot(0.0f, 0.0f, HS_MID);
}

void VCWindow::computePositions() {
  const float w = screenWidth();
  const float h = screenHeight();
  if (positionType == POS_MIDDLE_SCREEN) {
    shownAt.autoX = 0.5f;
    shownAt.autoY = 0.5f;
    shownAt.position = {w * 0.5f, h * 0.5f, shownAt.position.z};
  }
  const float fx = shownAt.autoX;
  const float fy = shownAt.autoY;
  auto place = [&](VS_TRANSFORM3_AUTO& target, float ax, float ay) {
    target.autoX = ax;
    target.autoY = ay;
    target.position.x = w * ax;
    target.position.y = h * ay;
  };
  switch (showEffect) {
    case SH_MOVE_UP:
      place(showFrom, fx, 3 * fy);
      break;
    case SH_MOVE_DOWN:
      place(showFrom, fx, -fy);
      break;
    case SH_MOVE_LEFT:
      place(showFrom, 3 * fx, fy);
      break;
    case SH_MOVE_RIGHT:
      place(showFrom, -fx, fy);
      break;
    default:
      showFrom = shownAt;
      break;
  }
  switch (hideEffect) {
    case SH_MOVE_UP:
      place(hideTo, fx, -fy);
      break;
    case SH_MOVE_DOWN:
      place(hideTo, fx, 3 * fy);
      break;
    case SH_MOVE_LEFT:
      place(hideTo, -fx, fy);
      break;
    case SH_MOVE_RIGHT:
      place(hideTo, 3 * fx, fy);
      break;
    default:
      hideTo = shownAt;
      break;
  }
  parkGuiRoot();
}

void VCWindow::parkGuiRoot() {
  guiRoot->autoX = showFrom.autoX;
  guiRoot->autoY = showFrom.autoY;
  guiRoot->position.x = screenWidth() * showFrom.autoX;
  guiRoot->position.y = screenHeight() * showFrom.autoY;
}

void VCWindow::loadResources() {
  if (resourcesLoaded) return;
  resourcesLoaded = true;
  guiTree->loadResources();
  if (background) background->acquire();
  scriptBots.broadcast(VEL::VC_BASE::MSG_LOAD, 0, 0, 0, 0, 0);
  onLoadResources();
}

void VCWindow::unloadResources() {
  if (animating) {
    unloadPending = true;
    return;
  }
  unloadPending = false;
  resourcesLoaded = false;
  guiTree->releaseResources();
  if (background) background->release();
  scriptBots.broadcast(VEL::VC_BASE::MSG_RELEASE, 0, 0, 0, 0, 0);
  onUnloadResources();
  if (gResourceManager) collectUnusedResources();
}

void VCWindow::startBackgroundFade(std::uint32_t from, std::uint32_t to, float time, float delay) {
  if (!background || startColor == endColor) return;
  background->setColor(from);
  transitionBots.add(VEL::VC_BOT_COLOR::create(time, colorTarget<VEL::VC_MESH>(background.get()), to, delay));
}

void VCWindow::show(bool instant) {
  if (shown) return;
  clearTransitions();
  onShowBegin();
  callHook(showBeginHook);
  closed = false;
  shown = true;
  animating = true;
  float t = showTime;
  const float d = showDelay;
  // A fade hide left the widgets transparent; only a show that fades in starts from there.
  const bool fadesIn = !instant && showEffect == SH_FADE;
  if (!fadesIn && guiTree->root->alpha != 1.0f) applyFadeAlpha(1.0f);
  if (instant || showEffect == SH_MOMENTAL) {
    t = 0.0f;
    guiRoot->position = {kParkedOffScreen, kParkedOffScreen, 0.0f};
    transitionBots.add(VEL::VT_BOT_SLEEP<VS_TRANSFORM3_AUTO>::create(d, guiRoot.get(), shownAt));
  } else if (showEffect == SH_FADE) {
    applyFadeAlpha(0.0f);
    transitionBots.add(std::make_unique<VCBot_LerpTick<float>>(
        0.0f, 1.0f, t, d, VEL::memberCallback<&VCWindow::applyFadeAlpha>, VEL::callbackData(this)));
  } else {
    transitionBots.add(std::make_unique<VEL::VC_BOT_MOVE>(t, 0.0f, guiRoot.get(), shownAt.position.x,
                                                          shownAt.position.y, 0.0f, d));
  }
  startBackgroundFade(startColor, endColor, t, d);
  transitionBots.add(std::make_unique<VEL::VC_BOT_SLEEP>(d + t, &showEndRecord));
  startDescribedBots();
  onShowStarted();
  callHook(showStartedHook);
}

void VCWindow::clearTransitions() {
  if (!mUpdatingTransitions) {
    transitionBots.clear();
    return;
  }
  while (!transitionBots.empty()) {
    VEL::VC_BASE* bot = transitionBots.objects().front();
    transitionBots.detach(bot);
    mRetiredTransitions.emplace_back(bot);
  }
}

void VCWindow::startDescribedBots() {
  updateBots.clear();
  VEL::VC_GUI_OBJECT* root = guiTree->root.get();
  for (const VCPropertyMap& description : botDescriptions) {
    const VCProperty* type = description.find("type");
    if (!type) continue;
    const std::vector<int> ids = describedIds(description);
    const std::string& kind = type->text;
    if (kind == "show" || kind == "hide") {
      for (int id : ids) {
        VEL::VC_GUI_OBJECT* widget = root->findById(id);
        if (!widget) continue;
        if (kind == "show")
          updateBots.add(VCBot_GuiShow::create(description, widget));
        else
          updateBots.add(VCBot_GuiHide::create(description, widget));
      }
      continue;
    }
    // The other kinds name one widget.
    VEL::VC_GUI_OBJECT* widget = ids.empty() ? nullptr : root->findById(ids.front());
    if (!widget) continue;
    if (kind == "move") {
      updateBots.add(VCBot_Move::create(description, widget->transform));
    } else if (kind == "move_loop") {
      updateBots.add(VCBot_MoveLoop::create(description, widget->transform));
    } else if (kind == "animation") {
      auto* image = dynamic_cast<VEL::VC_GUI_IMAGE*>(widget);
      if (image && image->animation)
        updateBots.add(VCBot_Animation::create(description, image->animation.get()));
    }
  }
}

void VCWindow::onShowAnimationEnd() {
  animating = false;
  onShowFinished();
  callHook(showFinishedHook);
}

void VCWindow::hide(bool instant) {
  // A second hide while the first runs would run the hide hooks and start the effect again.
  if (!shown || hiding) return;
  hiding = true;
  if (animating) {
    // The show still runs: its end timer would clear "animating" and report a finished show on the
    // way out, so it ends here. An instant show still parked off screen takes its place first.
    clearTransitions();
    if (guiRoot->position.x == kParkedOffScreen && guiRoot->position.y == kParkedOffScreen)
      *guiRoot = shownAt;
  }
  onHideBegin();
  callHook(hideBeginHook);
  animating = true;
  float t = hideTime;
  const float d = hideDelay;
  if (instant || hideEffect == SH_MOMENTAL) {
    t = 0.0f;
    transitionBots.add(VEL::VT_BOT_SLEEP<VS_TRANSFORM3_AUTO>::create(d, guiRoot.get(), hideTo));
  } else if (hideEffect == SH_FADE) {
    transitionBots.add(std::make_unique<VCBot_LerpTick<float>>(
        1.0f, 0.0f, t, d, VEL::memberCallback<&VCWindow::applyFadeAlpha>, VEL::callbackData(this)));
  } else {
    transitionBots.add(std::make_unique<VEL::VC_BOT_MOVE>(t, 0.0f, guiRoot.get(), hideTo.position.x,
                                                          hideTo.position.y, 0.0f, d));
  }
  startBackgroundFade(endColor, startColor, t, d);
  transitionBots.add(std::make_unique<VEL::VC_BOT_SLEEP>(d + t, &hideEndRecord));
  onHideStarted();
  callHook(hideStartedHook);
}

void VCWindow::onHideAnimationEnd() {
  parkGuiRoot();
  closed = true;
  animating = false;
  shown = false;
  hiding = false;
  onHideFinished();
  callHook(hideFinishedHook);
  if (unloadPending && resourcesLoaded) unloadResources();
  if (showAfterHide) {
    showAfterHide = false;
    // The manager loads again what an unload released and lists the window again.
    if (!shown && manager) manager->openLoadedWindow(this, showAfterHideInstant);
  }
}

int VCWindow::update() {
  if (closed) return 0;
  updateBots.update();
  mUpdatingTransitions = true;
  transitionBots.update();
  mUpdatingTransitions = false;
  mRetiredTransitions.clear();
  lastEvent = guiTree->root->dispatchTick();
  guiTree->lastEvent = lastEvent;
  if (closed) return 0;
  onUpdate();
  scriptBots.update();
  secondCounter += gFrameDelta;
  if (secondCounter >= 1.0f) {
    onSecond();
    secondCounter = 0.0f;
  }
  return 2;
}

void VCWindow::draw() {
  if (background) background->draw();
  guiTree->draw();
  scriptBots.draw();
  onDrawAfter();
}

VS_GUI_EVENT* VCWindow::pointerPressed(int button) {
  if (animating) return kAnimatingResult;
  lastEvent = guiTree->root->dispatchPointerPressed();
  guiTree->lastEvent = lastEvent;
  VS_GUI_EVENT* event = lastEvent;
  scriptBots.broadcast(VEL::VC_BASE::MSG_POINTER_DOWN, 0, 0, 0, button, 0);
  if (event && event->code == GUI_EVENT_CLICKED) onCommand(event->id);
  return event;
}

VS_GUI_EVENT* VCWindow::pointerReleased(int button) {
  if (animating) return nullptr;
  lastEvent = guiTree->root->dispatchPointerReleased();
  guiTree->lastEvent = lastEvent;
  VS_GUI_EVENT* event = lastEvent;
  scriptBots.broadcast(VEL::VC_BASE::MSG_POINTER_UP, 0, 0, 0, button, 0);
  if (event && event->code == GUI_EVENT_CLICKED) {
    // The id is taken first: the handlers may change the event record.
    const int id = event->id;
    if (soundHook.function) soundHook.function(soundHook.userData, clickSound(id));
    onCommand(id);
    if (buttonHook.function) buttonHook.function(buttonHook.userData, id);
  }
  return event;
}

VS_GUI_EVENT* VCWindow::pointerMoved() {
  if (animating) return nullptr;
  scriptBots.broadcast(VEL::VC_BASE::MSG_POINTER_MOVE, 0, 0, 0, 0, 0);
  lastEvent = guiTree->root->dispatchPointerMoved();
  guiTree->lastEvent = lastEvent;
  return lastEvent;
}

std::string VCWindow::clickSound(int widgetId) const {
  const auto found = clickSounds.find(widgetId);
  return found == clickSounds.end() ? std::string() : found->second;
}

void VCWindow::applyFadeAlpha(float alpha) {
  VEL::VC_GUI_OBJECT* root = guiTree->root.get();
  root->alpha = alpha;
  for (auto& widget : root->children) widget->setAlpha(alpha);
  root->onAlphaChanged(alpha);
}
