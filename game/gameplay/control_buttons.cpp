#include "game/gameplay/control_buttons.h"

#include <pugixml.hpp>

#include "engine/animation/color_bots.h"
#include "engine/animation/move_bots.h"
#include "engine/gui/gui_loader.h"
#include "engine/platform/engine_utilities.h"
#include "engine/platform/virtual_keys.h"
#include "engine/sound/sound_bank.h"
#include "game/gameplay/command_tokens.h"
#include "game/gameplay/game_events.h"

namespace {

VEL::VC_BOT_MOVE* newMove(float time, VS_TRANSFORM3* target, const VS_POINT3& end) {
  return new VEL::VC_BOT_MOVE(time, 0.0f, target, end.x, end.y, end.z, 0.0f);
}

// The button of a "BUTTON5" child, its transform under the control's; null without one.
std::unique_ptr<VEL::VC_GUI_BUTTON5> readButton(const pugi::xml_node& root, VS_TRANSFORM3& parent) {
  const pugi::xml_node node = root.child("BUTTON5");
  std::unique_ptr<VEL::VC_GUI_BUTTON5> button(node ? dynamic_cast<VEL::VC_GUI_BUTTON5*>(createGuiObject(node))
                                                   : nullptr);
  if (button) button->transform->parent = &parent;
  return button;
}

bool isTaken(const VS_GUI_EVENT* event) { return event && event->code != GUI_EVENT_NONE; }

}  // namespace

// The hint button.

gcControl_ButtonHint::gcControl_ButtonHint(std::function<void()> hint)
    : gcControl_Base("hint", "hint_button"), startHint(std::move(hint)) {
  completion.userData = reinterpret_cast<std::intptr_t>(this);
  completion.function = &gcControl_ButtonHint::hiddenCallback;
  adopt(countSprite);
  adopt(hintAnimation);
}

gcControl_ButtonHint::~gcControl_ButtonHint() { bots.clear(); }

bool gcControl_ButtonHint::load(const pugi::xml_node& root) {
  if (!root) return false;
  loadCommon(root);
  speed = root.attribute("speed").as_float(speed);
  delay = root.attribute("delay").as_float(delay);
  hintAnimation.load(root.child("hint"));
  adopt(hintAnimation);
  if (const pugi::xml_node badge = root.child("button_sprite")) {
    countSprite.load(badge);
    adopt(countSprite);
    shownPosition = hiddenPosition = countSprite.transform->position;
  }
  return true;
}

void gcControl_ButtonHint::setCount(int n) {
  count = n;
  if (countSprite.vertices && n >= 0) {
    const float u = static_cast<float>(n % 5) * 0.2f;
    const auto v = static_cast<float>(n / 5);
    setQuadUVs(countSprite.vertices, u, v, u + 0.2f, v + 1.0f);
  }
  if (n > 0) {
    // Hints bought while the button was away: it is pressable again, unless something else
    // blocked it since.
    if (mBlockedByHide) setBlocked(false);
    show();
  } else {
    hide(false);
  }
}

void gcControl_ButtonHint::setBlocked(bool value) {
  gcControl_Base::setBlocked(value);
  mBlockedByHide = false;
}

void gcControl_ButtonHint::show() {
  bots.add(VEL::VC_BOT_COLOR::create(speed, colorTarget(&hintAnimation), 0xFFFFFFFFu, 0.0f));
  bots.add(newMove(speed, countSprite.transform, shownPosition));
}

void gcControl_ButtonHint::hide(bool withCallback) {
  setBlocked(true);
  mBlockedByHide = !withCallback;
  VEL::VC_BOT_MOVE* move = newMove(speed, countSprite.transform, hiddenPosition);
  if (withCallback)
    move->handleMessage(VEL::VC_BASE::MSG_SET_CALLBACK, 0.0f, 0.0f, 0.0f,
                        reinterpret_cast<std::intptr_t>(&completion));
  bots.add(move);
  bots.add(VEL::VC_BOT_COLOR::create(speed, colorTarget(&hintAnimation), 0x00FFFFFFu, 0.0f));
}

int gcControl_ButtonHint::hiddenCallback(std::intptr_t self) {
  reinterpret_cast<gcControl_ButtonHint*>(self)->onHidden();
  return 0;
}

void gcControl_ButtonHint::onHidden() {
  if (startHint) startHint();
  setBlocked(false);
}

void gcControl_ButtonHint::activate() {
  if (active) return;
  gcControl_Base::activate();
  hintAnimation.acquire();
  countSprite.acquire();
  const float stripWidth = countSprite.texture ? static_cast<float>(countSprite.texture->width) : 0.0f;
  countSprite.setSize(stripWidth / 5.0f, countSprite.height);
  countSprite.setHotSpot(0.0f, 0.0f, HS_MID);
  hiddenPosition = shownPosition;
  hiddenPosition.y += countSprite.height;
  if (count > 0)
    show();
  else
    hide(false);
}

void gcControl_ButtonHint::deactivate() {
  hintAnimation.release();
  countSprite.release();
  gcControl_Base::deactivate();
}

int gcControl_ButtonHint::pointerPressed(int button) {
  if (blocked || count <= 0 || button != VK_LEFT_BUTTON || !countSprite.containsPointer()) return 0;
  if (soundBank) soundBank->playSound("hint");
  hide(true);
  return kControlTookEvent;
}

void gcControl_ButtonHint::draw() {
  if (!visible || count <= 0) return;
  gcControl_Base::draw();
  hintAnimation.draw();
  countSprite.draw();
}

int gcControl_ButtonHint::update() {
  bots.update();
  return 0;
}

// The pause button: it answers whatever the blocked and visible flags say.

gcControl_ButtonPause::gcControl_ButtonPause() : gcControl_Base("pause", "pause_button") {}

bool gcControl_ButtonPause::load(const pugi::xml_node& root) {
  if (!root) return false;
  loadCommon(root);
  button = readButton(root, transform);
  return button != nullptr;
}

void gcControl_ButtonPause::draw() {
  gcControl_Base::draw();
  if (button) button->draw();
}

int gcControl_ButtonPause::update() {
  if (button) button->tick();
  return 0;
}

void gcControl_ButtonPause::pointerMoved() {
  if (button) button->onPointerMoved();
}

int gcControl_ButtonPause::pointerPressed(int /*button*/) {
  return button && isTaken(button->onPointerPressed()) ? kControlTookEvent : 0;
}

int gcControl_ButtonPause::pointerReleased(int /*button*/) {
  const VS_GUI_EVENT* event = button ? button->onPointerReleased() : nullptr;
  if (!event || event->code != GUI_EVENT_CLICKED) return 0;
  if (windows) windows->openWindow("GP_Menu");
  return kControlTookEvent;
}

void gcControl_ButtonPause::activate() {
  if (active) return;
  gcControl_Base::activate();
  if (button) button->loadResources();
}

void gcControl_ButtonPause::deactivate() {
  if (button) button->releaseResources();
  gcControl_Base::deactivate();
}

// The store button.

gcControl_ButtonStore::gcControl_ButtonStore() : gcControl_Base("store", "store_button") {}

gcControl_ButtonStore::~gcControl_ButtonStore() { bots.clear(); }

bool gcControl_ButtonStore::load(const pugi::xml_node& root) {
  if (!root) return false;
  loadCommon(root);
  speed = root.attribute("speed").as_float(speed);
  delay = root.attribute("delay").as_float(delay);
  button = readButton(root, transform);
  if (button) shownPosition = hiddenPosition = button->transform->position;
  return true;
}

void gcControl_ButtonStore::moveTo(const VS_POINT3& target) {
  if (button) bots.add(newMove(speed, button->transform, target));
}

void gcControl_ButtonStore::setCount(int n) {
  count = n;
  moveTo(n == 0 ? shownPosition : hiddenPosition);
}

void gcControl_ButtonStore::activate() {
  if (active) return;
  gcControl_Base::activate();
  if (!button) return;
  button->loadResources();
  hiddenPosition = shownPosition;
  hiddenPosition.y += button->sprite ? button->sprite->pixelHeight() : 0.0f;
  moveTo(count == 0 ? shownPosition : hiddenPosition);
}

void gcControl_ButtonStore::deactivate() {
  if (button) button->releaseResources();
  gcControl_Base::deactivate();
}

void gcControl_ButtonStore::draw() {
  if (!visible || count != 0) return;
  gcControl_Base::draw();
  if (button) button->draw();
}

int gcControl_ButtonStore::update() {
  if (button) button->tick();
  bots.update();
  return 0;
}

void gcControl_ButtonStore::pointerMoved() {
  if (!blocked && count == 0 && button) button->onPointerMoved();
}

int gcControl_ButtonStore::pointerPressed(int /*button*/) {
  if (blocked || count != 0 || !button || !isTaken(button->onPointerPressed())) return 0;
  return windows && windows->openWindow("Shop") ? kControlTookEvent : 0;
}

int gcControl_ButtonStore::pointerReleased(int /*button*/) {
  if (!blocked && count == 0 && button) button->onPointerReleased();
  return 0;
}

// The reset-selection button.

gcControl_ButtonResetSelection::gcControl_ButtonResetSelection()
    : gcControl_Base("reset_selection", "reset_selection") {
  adopt(sprite);
}

gcControl_ButtonResetSelection::~gcControl_ButtonResetSelection() { bots.clear(); }

bool gcControl_ButtonResetSelection::load(const pugi::xml_node& root) {
  if (!root) return false;
  loadCommon(root);
  time = root.attribute("time").as_float(time);
  parseByteColor(root.attribute("begin_color").value(), beginColor);
  parseByteColor(root.attribute("mid_color").value(), midColor);
  parseByteColor(root.attribute("end_color").value(), endColor);
  const pugi::xml_node description = root.child("sprite");
  enabled = description && sprite.load(description) && !sprite.fileName.empty();
  adopt(sprite);
  return true;
}

void gcControl_ButtonResetSelection::listenTo(VCEventDispatcher& dispatcher) {
  gcControl_Base::listenTo(dispatcher);
  listen<&gcControl_ButtonResetSelection::onSelectionStarted>(dispatcher, gcGameEvent::SELECTION_STARTED,
                                                              this);
}

void gcControl_ButtonResetSelection::fadeTo(std::uint32_t color) {
  bots.add(VEL::VC_BOT_COLOR::create(time, colorTarget(&sprite), color, 0.0f));
}

void gcControl_ButtonResetSelection::onSelectionStarted(gcElement* /*cell*/, GEElement::Type /*mark*/) {
  if (!enabled) return;
  fadeTo(midColor);
  selectionActive = true;
}

bool gcControl_ButtonResetSelection::isPointerInside() const { return sprite.containsPointer(); }

void gcControl_ButtonResetSelection::setFocus(bool value) {
  if (!enabled || value == focus) return;
  fadeTo(value ? endColor : midColor);
  focus = value;
}

void gcControl_ButtonResetSelection::pointerMoved() {
  if (enabled && selectionActive && !blocked) setFocus(isPointerInside());
}

int gcControl_ButtonResetSelection::pointerReleased(int /*button*/) {
  if (!enabled || blocked) return 0;
  if (selectionActive && focus) {
    resetSelection();
    return kControlTookEvent;
  }
  if (!selectionActive && isPointerInside() && windows && windows->openWindow("GP_FeedBack_Reset"))
    windows->setShowFinished("GP_FeedBack_Reset", [this] { closeFeedback(); });
  return 0;
}

void gcControl_ButtonResetSelection::closeFeedback() {
  if (!windows) return;
  windows->hideWindow("GP_FeedBack_Reset");
  windows->setShowFinished("GP_FeedBack_Reset", nullptr);
}

void gcControl_ButtonResetSelection::resetSelection() {
  if (!enabled) return;
  tellDelegates(4);
  fadeTo(beginColor);
  selectionActive = false;
  focus = false;
}

void gcControl_ButtonResetSelection::activate() {
  if (!enabled || active) return;
  gcControl_Base::activate();
  sprite.acquire();
  sprite.setColor(beginColor);
}

void gcControl_ButtonResetSelection::deactivate() {
  if (!enabled) return;
  sprite.release();
  gcControl_Base::deactivate();
}

void gcControl_ButtonResetSelection::command(const VS_STRING_QUEUE& tokens) {
  gcControl_Base::command(tokens);
  if (!enabled || commandToken(tokens, 0) != name) return;
  const std::string& what = commandToken(tokens, 1);
  if (what == "focus")
    setFocus(controlFlag(commandToken(tokens, 2)));
  else if (what == "reset")
    resetSelection();
}

void gcControl_ButtonResetSelection::draw() {
  if (!enabled || !visible) return;
  gcControl_Base::draw();
  sprite.draw();
}

int gcControl_ButtonResetSelection::update() {
  if (enabled) bots.update();
  return 0;
}
