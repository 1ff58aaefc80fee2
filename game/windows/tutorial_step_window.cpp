/*
 * Runs one tutorial step from its settings to its dismissal. Loading fills the message lists and
 * the finish condition; showing subscribes to the game's events, copies the expected cells and
 * runs the start messages. Events then either advance the sequencer or count an undo and flash the
 * error image, while the window's update carries out the counted undos and ticks the delayed
 * messages. Hiding drops the waiting messages and runs the end messages, and the end of the hide
 * runs the last undos and unsubscribes.
 */
#include "game/windows/tutorial_step_window.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <pugixml.hpp>

#include "engine/animation/lerp_bot.h"
#include "engine/gamedata/level.h"
#include "engine/gamedata/pack.h"
#include "engine/gui/gui_image.h"
#include "engine/platform/engine_utilities.h"
#include "engine/platform/member_callback.h"
#include "engine/platform/text_conversion.h"
#include "engine/platform/trace.h"
#include "game/gameplay/element.h"
#include "game/gameplay/game_events.h"
#include "game/gameplay/message_bot.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/windows/tutorial_manager.h"
#include "game/windows/window_steps.h"

namespace {

const char* const kUndo = "gameplay::process::undo";

// Text and comment nodes between the entries are skipped. A missing "delay" reads as 0, which
// runStartMessages() takes as "run at once".
std::vector<gcWindow_TutorialStep::Message> readMessages(const pugi::xml_node& list) {
  std::vector<gcWindow_TutorialStep::Message> messages;
  for (pugi::xml_node child : list.children()) {
    if (child.type() != pugi::node_element) continue;
    messages.push_back({child.attribute("value").value(), child.attribute("delay").as_float(0.0f)});
  }
  return messages;
}

VS_COLORf colorFromHex(const std::string& text) {
  std::uint32_t argb = 0xFFFFFFFF;
  parseHexColor(text, argb);
  auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; };
  return {channel(16), channel(8), channel(0), channel(24)};
}

const VCProperty* setting(const VCPropertyMap& settings, const char* key) { return settings.find(key); }

void runCommand(const std::string& command) {
  if (gcGame* game = currentGame()) game->executeCommand(command);
}

}  // namespace

// A step destroyed while it shows has had no hide to drop its delayed messages.
gcWindow_TutorialStep::~gcWindow_TutorialStep() { dropPendingMessages(); }

// ---- loading

void gcWindow_TutorialStep::onLoadXml(const pugi::xml_node& root) {
  startMessages = readMessages(root.child("messages_start"));
  endMessages = readMessages(root.child("messages_end"));
  // Cleared first, so that loading again replaces the finish condition instead of adding to it.
  elements = false;
  expectedCells.clear();
  actions.clear();
  const pugi::xml_node finish = root.child("finish");
  for (pugi::xml_node child : finish.children()) {
    const std::string kind = child.name();
    // Several "elements" entries add up to one list of cells. When actions are given as well they
    // take precedence: onCommandRight() never gets as far as the cells.
    if (kind == "elements") {
      elements = true;
      for (const auto& cell : parseIntPairList(child.attribute("value").value()))
        expectedCells.push_back(cell);
    } else if (kind == "action") {
      actions.emplace_back(child.attribute("value").value());
    }
  }
}

void gcWindow_TutorialStep::onSettings(const pugi::xml_node& element) {
  // Loaded before the early return, because isInStack() and onCommand() read the map whether or
  // not there is an error flash.
  settings.loadXml(element);
  const VCProperty* time = setting(settings, "error_time");
  // Without "error_time" there is no error image, and signalError() only takes the move back.
  if (!time) return;
  errorTime = time->f;
  if (const VCProperty* start = setting(settings, "error_color_start"))
    errorColorStart = colorFromHex(start->text);
  if (const VCProperty* end = setting(settings, "error_color_end")) errorColorEnd = colorFromHex(end->text);
  const VCProperty* id = setting(settings, "error_id");
  VEL::VC_GUI_OBJECT* widget = id ? guiTree->root->findById(id->i) : nullptr;
  // A cast of null gives null, so a missing "error_id", an unknown id and a widget of another
  // class all end in the warning below.
  errorImage = dynamic_cast<VEL::VC_GUI_IMAGE*>(widget);
  if (!errorImage) {
    traceWarning("tutorial step \"%s\": no error image of id %s", name.c_str(),
                 id ? id->text.c_str() : "(none)");
    return;
  }
  errorImage->setVisible(false);
}

bool gcWindow_TutorialStep::isInStack() const {
  const VCProperty* stacked = setting(settings, "is_in_stack");
  return stacked && stacked->i != 0;
}

// ---- showing and hiding

void gcWindow_TutorialStep::registerHandlers() {
  gcAppContext* context = appContext();
  if (!context) return;
  // Kept so that onHideFinished() leaves the same dispatcher that was joined here; it stays null
  // when there is no context.
  mDispatcher = &context->dispatcher;
  VCEventDispatcher& d = *mDispatcher;
  listen<&gcWindow_TutorialStep::onCommandRight>(d, gcGameEvent::COMMAND_DONE_RIGHT, this);
  listen<&gcWindow_TutorialStep::onCommandWrong>(d, gcGameEvent::COMMAND_DONE_WRONG, this);
  listen<&gcWindow_TutorialStep::onSelectionReset>(d, gcGameEvent::SELECTION_RESET, this);
  listen<&gcWindow_TutorialStep::onHintUsed>(d, gcGameEvent::HINT_USED, this);
  listen<&gcWindow_TutorialStep::onShopOpened>(d, gcGameEvent::SHOP_OPENED, this);
  listen<&gcWindow_TutorialStep::onShopClosed>(d, gcGameEvent::SHOP_CLOSED, this);
  listen<&gcWindow_TutorialStep::onItemBought>(d, gcGameEvent::ITEM_BOUGHT, this);
  listen<&gcWindow_TutorialStep::onPaused>(d, gcGameEvent::GAMEPLAY_PAUSED, this);
  listen<&gcWindow_TutorialStep::onResumed>(d, gcGameEvent::GAMEPLAY_RESUMED, this);
  listen<&gcWindow_TutorialStep::onLevelCompleted>(d, gcGameEvent::LEVEL_COMPLETED, this);
}

void gcWindow_TutorialStep::onShowBegin() {
  registerHandlers();
  // The pause events tell only of changes: a step shown over a paused level starts paused.
  gcGame* game = currentGame();
  messageBots.paused = game && game->gameplay.isPaused();
  // A copy is used up during play; expectedCells stays whole for the next show.
  remainingCells = expectedCells;
  mPendingUndos = 0;
  if (errorImage) errorImage->setVisible(false);
  // Last, so that any event these commands cause meets counters that are already reset.
  runStartMessages();
}

void gcWindow_TutorialStep::onHideBegin() {
  messageBots.paused = false;
  // A delayed start message still waiting would otherwise run again after the next show's own.
  dropPendingMessages();
  runEndMessages();
}

void gcWindow_TutorialStep::onHideFinished() {
  // An error seen just before the hide still takes its move back.
  runPendingUndos();
  // The listener stays registered while the step hides. listening() already silences the move and
  // action handlers by then; the pause handlers have no such check.
  if (mDispatcher) mDispatcher->removeListener(this);
  mDispatcher = nullptr;
}

// The cells already crossed off stay crossed off: only onShowBegin() refills remainingCells.
void gcWindow_TutorialStep::restartMessages() {
  dropPendingMessages();
  runEndMessages();
  runStartMessages();
}

void gcWindow_TutorialStep::runStartMessages() {
  gcGame* game = currentGame();
  // Immediate messages run in list order and do not wait for delayed ones: with delays 0, 2 and 0
  // the first and third run now and the second two seconds later. A negative delay counts as
  // immediate.
  for (const Message& message : startMessages) {
    if (message.delay <= 0.0f)
      runCommand(message.command);
    else
      messageBots.add(std::make_unique<gcBot_Message>(message.delay, message.command, game));
  }
}

void gcWindow_TutorialStep::runEndMessages() {
  // Any delay given for an end message is ignored.
  for (const Message& message : endMessages) runCommand(message.command);
}

void gcWindow_TutorialStep::dropPendingMessages() {
  // Each waiting message is dropped while the list still holds it; only then is the list emptied.
  for (VEL::VC_BASE* bot : messageBots.objects())
    if (auto* message = dynamic_cast<gcBot_Message*>(bot)) message->drop();
  messageBots.clear();
}

void gcWindow_TutorialStep::onUpdate() {
  // Undos go first, so a delayed command that falls due in the same update is issued after the
  // move was taken back.
  runPendingUndos();
  messageBots.update();
}

void gcWindow_TutorialStep::runPendingUndos() {
  // Run from the window's update: the move whose events asked for the undo has been delivered by
  // then, so its reveal command is no longer on the stack.
  while (mPendingUndos > 0) {
    // Lowered before the command runs, so that a nested call would not issue the same undo twice.
    --mPendingUndos;
    runCommand(kUndo);
  }
}

// ---- moves and actions

bool gcWindow_TutorialStep::hasAction(const std::string& action) const {
  return std::find(actions.begin(), actions.end(), action) != actions.end();
}

void gcWindow_TutorialStep::nextStep() {
  if (sequencer) sequencer->showNextStep();
}

// A step that waits for the level's completion lets right moves pass. One that waits for some
// other action treats even a right move as an error. Only a step without actions counts cells.
void gcWindow_TutorialStep::onCommandRight(const std::vector<gcElement*>* cells) {
  if (!listening() || hasAction("level_did_complete")) return;
  if (!actions.empty()) {
    signalError();
    return;
  }
  if (!elements || !cells) return;
  for (const gcElement* cell : *cells) {
    // Cells may be covered over several moves, and cells not waited for are ignored. With (2,1),
    // (2,2) and (3,1) waiting, a move over (2,1), (2,2) and (5,5) leaves (3,1), and the step stays
    // until a later move covers it.
    const auto found = std::find(remainingCells.begin(), remainingCells.end(), Cell{cell->column, cell->row});
    if (found != remainingCells.end()) remainingCells.erase(found);
  }
  // With no cells listed under "elements", the first right move finishes the step.
  if (remainingCells.empty()) nextStep();
}

void gcWindow_TutorialStep::onCommandWrong(const std::vector<gcElement*>*) {
  if (!listening()) return;
  // A step without any finish condition lets wrong moves pass. Waiting for "level_did_complete"
  // counts as an action here, so wrong moves are errors there though right ones are not.
  if (!actions.empty() || elements) signalError();
}

void gcWindow_TutorialStep::onAction(const std::string& action) {
  if (listening() && hasAction(action)) nextStep();
}

void gcWindow_TutorialStep::onSelectionReset() { onAction("use_reset"); }
void gcWindow_TutorialStep::onHintUsed() { onAction("use_hint"); }
void gcWindow_TutorialStep::onShopOpened() { onAction("use_store"); }
void gcWindow_TutorialStep::onShopClosed() { onAction("close_store"); }
// The item becomes part of the action's name: an item "x" finishes a step that waits for "buy::x".
void gcWindow_TutorialStep::onItemBought(std::string item) { onAction("buy::" + item); }
void gcWindow_TutorialStep::onLevelCompleted() { onAction("level_did_complete"); }

void gcWindow_TutorialStep::onPaused() { messageBots.paused = true; }
void gcWindow_TutorialStep::onResumed() { messageBots.paused = false; }

// ---- the error flash

void gcWindow_TutorialStep::signalError() {
  // Counted before the image is looked at, so a step without an error image still takes the move
  // back.
  ++mPendingUndos;
  if (!errorImage) return;
  errorImage->setVisible(true);
  // Set at once, so the image does not appear in the colour an earlier flash left.
  showErrorImage(errorColorStart);
  startFlash(errorColorStart, errorColorEnd, true);
}

void gcWindow_TutorialStep::showErrorImage(const VS_COLORf& color) {
  if (errorImage && errorImage->animation) errorImage->animation->setColor(colorToArgb(color));
}

void gcWindow_TutorialStep::startFlash(const VS_COLORf& from, const VS_COLORf& to, bool back) {
  // Each half takes the whole errorTime, so an errorTime of 0.5 makes a flash of 1.0 in all.
  auto tween = std::make_unique<VCBot_LerpTick<VS_COLORf>>(
      from, to, errorTime, 0.0f, VEL::memberCallback<&gcWindow_TutorialStep::showErrorImage>,
      VEL::callbackData(this));
  // The first half turns back to the start colour once it has reached the end colour.
  if (back)
    tween->setCompletion(VEL::memberCallback<&gcWindow_TutorialStep::flashBack>, VEL::callbackData(this));
  updateBots.add(std::move(tween));
}

// Passing false ends the chain after this half. The image stays visible in the start colour until
// the next show hides it.
void gcWindow_TutorialStep::flashBack() { startFlash(errorColorEnd, errorColorStart, false); }

// ---- buttons

void gcWindow_TutorialStep::onCommand(int widgetId) {
  // A button whose setting is absent matches no widget. "button_next" is tested first and wins if
  // both settings name the same id.
  const VCProperty* next = setting(settings, "button_next");
  if (next && next->i == widgetId) {
    nextStep();
    return;
  }
  const VCProperty* start = setting(settings, "button_start_game");
  if (!start || start->i != widgetId) return;
  if (gcGame* game = currentGame()) game->changeScreen([this] { startGame(); });
}

void gcWindow_TutorialStep::startGame() {
  gcGame* game = currentGame();
  gcAppContext* context = appContext();
  if (!game || !context) return;
  const VCPackManager::PackList& packs = context->packManager.packsOfKind(VCPack::KIND_NORMAL);
  VCLevel* first = packs.empty() ? nullptr : packs.front().firstLevel();
  // A pack can answer with the shared empty level instead of null; both mean there is nothing to
  // start.
  if (!first || first == &emptyLevel()) {
    traceWarning("tutorial step \"%s\": no ordinary pack to start; back to the packs", name.c_str());
    // Only locals are used once the tutorial is closed, here and at the end of the method, so
    // neither path depends on this step still being there.
    if (sequencer) sequencer->closeTutorial();
    game->showPacks();
    return;
  }
  game->startLevel(levelName(first));
  if (sequencer) sequencer->closeTutorial();
}
