#include "game/gameplay/gameplay.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/animation/move_bots.h"
#include "engine/platform/app_frame.h"
#include "engine/platform/engine_utilities.h"
#include "engine/platform/member_callback.h"
#include "engine/platform/virtual_keys.h"
#include "engine/resources/resource_manager.h"
#include "engine/sound/sound_bank.h"
#include "game/gameplay/animation_start.h"
#include "game/gameplay/board_bots.h"
#include "game/gameplay/command_tokens.h"
#include "game/gameplay/game_events.h"
#include "game/gameplay/gameplay_host.h"
#include "game/gameplay/input_source.h"
#include "game/gameplay/level_timer.h"
#include "game/gameplay/particle_area.h"

namespace {

constexpr std::uint32_t kInvisibleWhite = 0x00FFFFFF;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

int intAttribute(const pugi::xml_node& node, const char* name) {
  int value = 0;
  parseInt(value, node.attribute(name).value());
  return value;
}

int countWrong(const std::vector<gcElement*>* cells) {
  int wrong = 0;
  if (cells)
    for (const gcElement* cell : *cells) wrong += cell->openedRight ? 0 : 1;
  return wrong;
}

// The document of the resource that the gameplay settings name under the key.
pugi::xml_document* requiredResource(const VCPropertyMap& gameplaySettings, const std::string& key) {
  const VCProperty* name = gameplaySettings.find(key);
  pugi::xml_document* document = name ? getXmlResource(name->text) : nullptr;
  if (!document) fatalLoadError("gameplay." + key);
  return document;
}

}  // namespace

// Holds the level busy for the length of a walk; the outermost one runs what waited meanwhile.
class gcGameplay::BusyScope {
 public:
  explicit BusyScope(gcGameplay& level) : mLevel(level) { ++mLevel.mBusy; }
  ~BusyScope() {
    if (--mLevel.mBusy == 0) mLevel.runDeferred();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  gcGameplay& mLevel;
};

gcGameplay::gcGameplay(VCEventDispatcher& dispatcher, gcGameplayHost* host)
    : mDispatcher(dispatcher),
      mHost(host),
      mInput(&gcEngineInput::instance()),
      mBoard(&mGridSettings, dispatcher) {
  mResult.inappSwitch = host && host->inappSwitch();
  mBoard.input = mInput;
  listen<&gcGameplay::onCellRight>(dispatcher, gcGameEvent::CELL_OPENED_RIGHT, this);
  listen<&gcGameplay::onCellWrong>(dispatcher, gcGameEvent::CELL_OPENED_WRONG, this);
  listen<&gcGameplay::onMoveRight>(dispatcher, gcGameEvent::COMMAND_DONE_RIGHT, this);
  listen<&gcGameplay::onMoveWrong>(dispatcher, gcGameEvent::COMMAND_DONE_WRONG, this);
  listen<&gcGameplay::onMoveUndone>(dispatcher, gcGameEvent::COMMAND_UNDONE, this);
}

gcGameplay::~gcGameplay() {
  clearEffects();
  mLevelBots.clear();
  mBoard.unload();
}

void gcGameplay::setDecoration(std::unique_ptr<gcLevelDecoration> decoration) {
  mDecoration = std::move(decoration);
}

void gcGameplay::setControls(std::unique_ptr<gcLevelControls> controls) {
  mControls = std::move(controls);
  if (mControls) mControls->addDelegate(this);
}

void gcGameplay::setBonusEffects(std::unique_ptr<gcLevelBonusEffects> bonusEffects) {
  mBonusEffects = std::move(bonusEffects);
}

void gcGameplay::setInput(const gcInputSource* input) {
  mInput = input ? input : &gcEngineInput::instance();
  mBoard.input = mInput;
}

// ---- resources read once

void gcGameplay::loadSettings(const VCPropertyMap& gameplaySettings) {
  pugi::xml_document* document = requiredResource(gameplaySettings, "settings");
  readSettings(document->first_child());
  releaseResource(document);
  const VCProperty* numbers = gameplaySettings.find("numbers");
  mBoard.numbersResource = numbers ? numbers->text : std::string();
}

void gcGameplay::loadEffects(const VCPropertyMap& gameplaySettings) {
  pugi::xml_document* document = requiredResource(gameplaySettings, "effects");
  readEffects(document->first_child());
  releaseResource(document);
}

void gcGameplay::readSettings(const pugi::xml_node& root) {
  mBaseLimits.moneyPerCell = intAttribute(root, "sunime_one");
  mBaseLimits.moneyPerBonus = intAttribute(root, "sunime_bonus");
  std::uint32_t maxHints = 0;
  parseUnsigned(maxHints, root.attribute("max_hints").value());
  mBaseLimits.maxHints = static_cast<int>(maxHints);
}

void gcGameplay::readEffects(const pugi::xml_node& root) {
  for (pugi::xml_node child = root.child("animations").first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    VEL::G_ANIMATION& animation = mGridSettings.animations[child.attribute("name").value()];
    animation.load(child);
  }
  mGridSettings.countStyle.load(root.child("font_selected"), fonts);
  mGridSettings.effectSettings.loadXml(root.child("settings"));
  const pugi::xml_node hintFly = root.child("hint_fly");
  mHintDeflection1 = intAttribute(hintFly, "deflection1");
  mHintDeflection2 = intAttribute(hintFly, "deflection2");
  parseFloat(mHintSpeed, hintFly.attribute("speed").value());
  mFinishParticles.load(hintFly.child("particles_finish"));
  mFollowParticles.load(hintFly.child("particles_follow"));
  if (mBonusEffects) mBonusEffects->load(root.child("bonus_effect"));
  // Invisible until a hint flies.
  if (VEL::G_ANIMATION* hint = hintAnimation()) hint->setColor(kInvisibleWhite);
}

// ---- level lifecycle

void gcGameplay::whenIdle(std::function<void()> action) {
  if (!deferWhileBusy(action)) action();
}

bool gcGameplay::deferWhileBusy(std::function<void()> action) {
  if (mBusy == 0) return false;
  mDeferred.push_back(std::move(action));
  return true;
}

void gcGameplay::runDeferred() {
  // An action that asks for more while it runs adds to the queue, which this loop then reaches.
  if (mRunningDeferred) return;
  mRunningDeferred = true;
  while (!mDeferred.empty()) {
    const std::function<void()> action = std::move(mDeferred.front());
    mDeferred.pop_front();
    action();
  }
  mRunningDeferred = false;
}

void gcGameplay::runDeferredLoad(const std::function<bool()>& load) {
  // The new cells take their skins as a restart gives them.
  const bool resourcesActive = mResourcesActive;
  if (resourcesActive) deactivateResources();
  load();
  if (resourcesActive) activateResources();
}

bool gcGameplay::beginLoad() {
  if (!mLevelPath.empty()) close();
  mEnding = false;
  mInputHeld = false;
  mSecondChanceOffered = false;
  return mHost && mHost->hasCurrentPlayer();
}

bool gcGameplay::loadLevel(const std::string& path) {
  if (deferWhileBusy([this, path] { runDeferredLoad([this, &path] { return loadLevel(path); }); }))
    return true;
  if (!beginLoad()) return false;
  pugi::xml_document* document = getXmlResource(path);
  if (!document) fatalLoadError(path);
  const bool loaded = loadLevelDocument(path, document->first_child());
  releaseResource(document);
  return loaded;
}

bool gcGameplay::loadLevelDocument(const std::string& path, const pugi::xml_node& root) {
  if (mBusy > 0) {
    // The caller's document may be gone by the time the load runs.
    auto copy = std::make_shared<pugi::xml_document>();
    copy->append_copy(root);
    deferWhileBusy([this, path, copy] {
      runDeferredLoad([this, &path, &copy] { return loadLevelDocument(path, copy->first_child()); });
    });
    return true;
  }
  if (!beginLoad()) return false;
  mLevelPath = path;
  mLevelLimits = mBaseLimits;
  const bool loaded = mGridSettings.load(root.child("settings")) && mBoard.load(root.child("gElements")) &&
                      (!mDecoration || mDecoration->load(mGridSettings));
  if (!loaded) {
    // Nothing of a level that did not load may stay behind.
    mBoard.unload();
    mLevelPath.clear();
    return false;
  }
  mBackground.setFileName(mHost->packBackground());

  mLevelLimits.allowedErrors = playerItem("error");
  if (mDecoration) mDecoration->setAllowedErrors(mLevelLimits.allowedErrors);
  if (!mResult.inappSwitch) mResult.hintsHeld += playerItem("hint_start");
  tellHints();

  executeCommandText("control::hint::visible::true");
  executeCommandText("control::store::visible::true");
  executeCommandText("control::reset_selection::visible::true");
  mActive = true;
  mPaused = false;
  mHost->incrementLevelPlayCount();
  if (isTutorialMode()) executeCommandText("process::is_block::true");
  {
    BusyScope busy(*this);
    mDispatcher.fire(gcGameEvent::LEVEL_LOADED);
  }
  return true;
}

void gcGameplay::stop() {
  if (!mActive) return;
  if (deferWhileBusy([this] { stop(); })) return;
  mActive = false;
  mLevelPath.clear();
  mResult.time = 0.0f;
  mResult.errors = 0;
  mResult.hintsEarned = 0;
  mResult.hintsHeld = 0;
  mResult.hintsUsed = 0;
  mResult.moneyEarned = 0;
  mSecondChanceOffered = false;
  clearEffects();
  mBoard.unload();
  if (mDecoration) {
    mDecoration->clearErrors();
    mDecoration->resetMoney();
  }
  mLevelBots.clear();
}

void gcGameplay::clearEffects() {
  VEL::deleteEffects(mHintFlights);
  mFollowParticles.system.emitting = false;
  if (mBonusEffects) mBonusEffects->clear();
  if (VEL::G_ANIMATION* hint = hintAnimation()) {
    hint->setColor(kInvisibleWhite);
    hint->playing = false;
  }
  // The flight that held the input is gone with it.
  mInputHeld = false;
}

bool gcGameplay::close() {
  if (!mActive) return false;
  if (deferWhileBusy([this] { close(); })) return true;
  stop();
  if (mHost) mHost->closeTutorial();
  return true;
}

void gcGameplay::restart() {
  // Without a level there is nothing to load again (an empty name would be a fatal load error).
  const std::string path = mLevelPath;
  if (path.empty()) return;
  // When it runs, it restarts the level there is then.
  if (deferWhileBusy([this] { restart(); })) return;
  stop();
  deactivateResources();
  loadLevel(path);
  activateResources();
  if (mHost) mHost->restartTutorial();
}

void gcGameplay::activateResources() {
  mResourcesActive = true;
  mBackground.acquire();
  if (mBackground.transform) mBackground.transform->position = {0.0f, 0.0f, 0.0f};
  mBackground.setHotSpot(0.0f, 0.0f, HS_UL);
  if (mDecoration) mDecoration->activate();
  if (mControls) mControls->activateAll();
  mGridSettings.blockSprite.acquire();
  mGridSettings.selectionYes.acquire();
  mGridSettings.selectionNo.acquire();
  mBoard.applySkins();
  mBoard.bindFonts(fonts);
  if (VEL::G_ANIMATION* hint = hintAnimation()) hint->acquire();
  mFinishParticles.acquire();
  mFollowParticles.acquire();
  if (mBonusEffects) mBonusEffects->activate();
}

void gcGameplay::deactivateResources() {
  mResourcesActive = false;
  mBackground.release();
  if (mDecoration) mDecoration->deactivate();
  if (mControls) mControls->deactivateAll();
  mGridSettings.blockSprite.release();
  mGridSettings.selectionYes.release();
  mGridSettings.selectionNo.release();
  mBoard.releaseSkins();
  mFinishParticles.release();
  mFollowParticles.release();
  if (mBonusEffects) mBonusEffects->deactivate();
}

// ---- frame

int gcGameplay::update() {
  BusyScope busy(*this);
  // The end-of-level timers count on during a pause.
  mLevelBots.update();
  if (!mActive || mPaused) return -1;
  mResult.time += gFrameDelta;
  if (mDecoration) mDecoration->update();
  if (mControls) mControls->update();
  mBoard.update();
  VEL::updateEffects(mHintFlights);
  mFinishParticles.system.update();
  mFollowParticles.system.update();
  if (VEL::G_ANIMATION* hint = hintAnimation()) {
    hint->update();
    // The trail follows the flying hint.
    if (hint->playing && hint->transform)
      placeParticleArea(mFollowParticles.system, {hint->transform->position.x, hint->transform->position.y});
  }
  if (mBonusEffects) mBonusEffects->update();
  return 0;
}

void gcGameplay::draw() {
  if (!mActive) return;
  mBackground.draw();
  if (mDecoration) {
    mDecoration->drawBlocks();
    mDecoration->drawEars();
    mDecoration->drawHighlight();
  }
  mBoard.draw();
  if (mDecoration) mDecoration->draw();
  if (mControls) mControls->draw();
  mFollowParticles.system.draw();
  mFinishParticles.system.draw();
  if (!mHintFlights.empty())
    if (VEL::G_ANIMATION* hint = hintAnimation()) hint->draw();
  if (mBonusEffects) mBonusEffects->draw();
}

// ---- input

GEElement::Type gcGameplay::markTypeForButton(int button) {
  const bool check = !mControls || mControls->isCheckModeOn();
  if (button == VK_LEFT_BUTTON) return check ? GEElement::FILLED : GEElement::CROSSED;
  if (button == VK_RIGHT_BUTTON) return check ? GEElement::CROSSED : GEElement::FILLED;
  return GEElement::FILLED;
}

bool gcGameplay::heldButtonsChooseRight(std::int8_t left, std::int8_t right) {
  return left < 0 || (left == 0 && right > 0) || (left > 0 && right > 0 && left <= right);
}

GEElement::Type gcGameplay::markTypeForHeldButtons() {
  const auto left = static_cast<std::int8_t>(mInput->keyState(VK_LEFT_BUTTON));
  const auto right = static_cast<std::int8_t>(mInput->keyState(VK_RIGHT_BUTTON));
  return markTypeForButton(heldButtonsChooseRight(left, right) ? VK_RIGHT_BUTTON : VK_LEFT_BUTTON);
}

int gcGameplay::onPointerDown(int button) {
  BusyScope busy(*this);
  if (!mActive || mPaused || mInputHeld) return 0;
  if (mInput->keyState(VK_LEFT_BUTTON) >= 1 && mInput->keyState(VK_RIGHT_BUTTON) >= 1 &&
      mBoard.resetSelection(false))
    return VEL::VC_BASE::RESULT_HANDLED;
  if (mControls) mControls->onPointerDown(button);
  if (button == VK_LEFT_BUTTON || button == VK_RIGHT_BUTTON) mBoard.startSelection(markTypeForButton(button));
  return 0;
}

int gcGameplay::onPointerMove() {
  BusyScope busy(*this);
  if (!mActive || mPaused) return -1;
  if (mControls) mControls->onPointerMove();
  const VS_VECTOR2 pointer = mInput->pointer();
  const VS_VECTOR2& origin = mGridSettings.origin;
  const bool inside =
      pointer.x >= origin.x && pointer.x <= origin.x + static_cast<float>(mGridSettings.size.x) &&
      pointer.y >= origin.y && pointer.y <= origin.y + static_cast<float>(mGridSettings.size.y);
  if (inside != mPointerOverGrid) {
    mPointerOverGrid = inside;
    mDispatcher.fire(inside ? gcGameEvent::POINTER_OVER_GRID : gcGameEvent::POINTER_OFF_GRID);
  }
  mBoard.extendSelection(markTypeForHeldButtons());
  return -1;
}

void gcGameplay::onPointerUp(int button) {
  BusyScope busy(*this);
  if (!mActive || mPaused || mInputHeld) return;
  if (mControls) mControls->onPointerUp(button);
  if (button == VK_LEFT_BUTTON || button == VK_RIGHT_BUTTON)
    mBoard.applySelection(markTypeForButton(button), false);
}

void gcGameplay::onEvent(int controlId) {
  if (controlId == 4) mBoard.resetSelection(true);
}

void gcGameplay::pause() {
  if (mPaused) return;
  mPaused = true;
  mDispatcher.fire(gcGameEvent::GAMEPLAY_PAUSED);
}

void gcGameplay::resume() {
  if (!mActive || !mPaused) return;
  mPaused = false;
  mDispatcher.fire(gcGameEvent::GAMEPLAY_RESUMED);
}

// ---- commands

void gcGameplay::executeCommandText(const std::string& text) { executeCommand(splitStringAt(text, "::")); }

void gcGameplay::executeCommand(const VS_STRING_QUEUE& tokens) {
  BusyScope busy(*this);
  const std::string& command = commandToken(tokens, 0);
  if (command == "pause") {
    if (mActive) pause();
  } else if (command == "resume") {
    resume();
  } else if (command == "close") {
    close();
  } else if (command == "restart") {
    restart();
  } else if (command == "buy") {
    buy(commandToken(tokens, 1));
  } else if (command == "add_money") {
    if (mHost && mHost->levelPlayCount() == 1)
      mHost->addStatistic("money", stringToInt(commandToken(tokens, 1)));
  } else if (command == "max_hint") {
    mLevelLimits.maxHints = stringToInt(commandToken(tokens, 1));
  } else if (command == "tutorial") {
    if (commandToken(tokens, 1) == "next_step" && mHost) mHost->nextTutorialStep();
  } else if (command == "control") {
    if (mControls) mControls->command(commandTail(tokens));
  } else if (command == "ambient") {
    if (mDecoration) mDecoration->command(commandTail(tokens));
  } else if (command == "process") {
    mBoard.executeCommand(commandTail(tokens));
  }
}

void gcGameplay::buy(const std::string& item) {
  mDispatcher.fireString(gcGameEvent::ITEM_BOUGHT, item);
  if (item == "refill_hint") {
    if (!mResult.inappSwitch) mResult.hintsHeld += 4;
    tellHints();
  } else if (item == "error") {
    mLevelLimits.allowedErrors = mBaseLimits.allowedErrors = playerItem("error");
    if (mDecoration) mDecoration->setAllowedErrors(mLevelLimits.allowedErrors);
  } else if (item == "secondchance") {
    grantSecondChance();
  } else if (item == "life_refill") {
    // Paid for in the menus as over a level: the hearts are the player's, not the level's.
    if (mHost) mHost->refillHearts();
  }
}

// ---- outcome

void gcGameplay::payCell() {
  mResult.moneyEarned += mLevelLimits.moneyPerCell;
  if (mDecoration) mDecoration->addMoney(mLevelLimits.moneyPerCell);
}

void gcGameplay::onCellRight(gcElement* cell) {
  if (!cell->isFilled()) {
    playSound("emptytileclick");
    return;
  }
  playSound("fulltileclick");
  payCell();
  if (cell->bonus) {
    // Counted at once; the flight brings it to the decoration's counter when it lands.
    mResult.moneyEarned += mLevelLimits.moneyPerBonus;
    if (mBonusEffects) mBonusEffects->start(cell, mLevelLimits.moneyPerBonus);
  }
  if (mResult.hintsHeld >= mLevelLimits.maxHints) return;
  const float threshold =
      (1.0f / static_cast<float>(mLevelLimits.maxHints + 1)) * static_cast<float>(mResult.hintsEarned + 1);
  if (mBoard.progress() <= threshold) return;
  if (!mResult.inappSwitch) {
    ++mResult.hintsEarned;
    ++mResult.hintsHeld;
  }
  tellHints();
}

void gcGameplay::onCellWrong(gcElement* cell) {
  playSound("errorclick");
  if (cell->isFilled() && !isTutorialMode()) payCell();
}

void gcGameplay::onMoveRight(const std::vector<gcElement*>*) {
  if (mBoard.progress() >= 1.0f) endLevel(true);
}

void gcGameplay::onMoveWrong(const std::vector<gcElement*>* cells) {
  const bool tutorial = isTutorialMode();
  if (!tutorial) mResult.errors += countWrong(cells);
  if (mResult.errors >= mLevelLimits.allowedErrors) {
    endLevel(false);
    return;
  }
  if (!tutorial && mBoard.progress() >= 1.0f) endLevel(true);
}

void gcGameplay::onMoveUndone(const std::vector<gcElement*>* cells) {
  // A second chance has cleared the errors of the moves an undo may still take back.
  if (!isTutorialMode()) mResult.errors = std::max(0, mResult.errors - countWrong(cells));
}

void gcGameplay::endLevel(bool won) {
  if (mEnding) return;
  BusyScope busy(*this);
  mEnding = true;
  mDispatcher.fire(gcGameEvent::LEVEL_FINISHING);
  if (won)
    win();
  else
    lose();
}

void gcGameplay::win() {
  mInputHeld = true;
  const float endTime = mGridSettings.endLevelTime();
  if (mBoard.bots)
    mBoard.effects().add(
        mBoard.bots->createLineEffect(mBoard.cells(gcProcess::LIST_FILLED), "end_level", endTime, 0.0f));
  mLevelBots.add(
      newLevelTimer(endTime + 3.0f, VEL::memberCallback<&gcGameplay::showFinish>, VEL::callbackData(this)));
  // The music steps back while the win jingle plays.
  if (soundBank && mHost && mHost->musicVolume() > 10.0f) {
    if (VCSoundGroup* music = soundBank->findGroup("music")) music->setGain(10.0f);
    mLevelBots.add(newLevelTimer(soundBank->soundDuration("levelwin"),
                                 VEL::memberCallback<&gcGameplay::restoreMusic>, VEL::callbackData(this)));
  }
  playSound("levelwin");
  if (!mHost) return;
  if (!isTutorialMode()) {
    if (mResult.hintsUsed == 0)
      mHost->addStatistic("without_hint_in_row", 1);
    else
      mHost->resetStatistic("without_hint_in_row");
    if (mResult.errors == 0)
      mHost->addStatistic("without_error_in_row", 1);
    else
      mHost->resetStatistic("without_error_in_row");
    mHost->resetStatistic("fail_level_in_row");
    if (mResult.time < mHost->statistic("level_time_min"))
      mHost->setStatistic("level_time_min", mResult.time);
  }
  mHost->addStatistic("money", mResult.moneyEarned);
  mHost->storeLevelWin(gcLevelResult::starsForErrors(mResult.errors), mResult.time);
  mHost->setFinishResult(mResult);
  mHost->saveGameState();
}

void gcGameplay::showFinish() {
  BusyScope busy(*this);
  if (mHost) mHost->checkWonLevelTrophies();
  mDispatcher.fire(gcGameEvent::LEVEL_COMPLETED);
  if (mHost) mHost->showFinishWindow();
}

void gcGameplay::lose() {
  playSound("levelloose");
  if (!mHost) return;
  mHost->addStatistic("fail_level_in_row", 1);
  mHost->resetStatistic("without_error_in_row");
  mHost->resetStatistic("without_hint_in_row");
  mHost->loseHeart();
  if (offerSecondChance()) return;
  mInputHeld = true;
  mHost->offerRestart(mHost->playerHasHearts());
}

bool gcGameplay::offerSecondChance() {
  if (!mHost) return false;
  const bool held = mInputHeld;
  mInputHeld = true;
  if (mHost->offerSecondChance()) {
    mSecondChanceOffered = true;
    return true;
  }
  mInputHeld = held;
  return false;
}

void gcGameplay::grantSecondChance() {
  // Only a lost level that waits for the offer takes it: anywhere else a stray grant would run a
  // win again, paying and saving twice.
  if (!mActive || !mEnding || !mSecondChanceOffered) return;
  mSecondChanceOffered = false;
  const int errorsMade = mResult.errors;
  mEnding = false;
  mInputHeld = false;
  if (mDecoration) mDecoration->clearErrors();
  resume();
  mResult.errors = 0;
  if (mBoard.progress() >= 1.0f) {
    // The losing move completed the picture: the win it now becomes counts the errors it took.
    mResult.errors = errorsMade;
    endLevel(true);
  }
}

void gcGameplay::leaveLevel(bool restartLevel, bool shop) {
  if (restartLevel)
    restart();
  else if (mHost)
    mHost->leaveToLevels(shop);
}

void gcGameplay::restoreMusic() {
  if (!soundBank || !mHost) return;
  if (VCSoundGroup* music = soundBank->findGroup("music")) music->setGain(mHost->musicVolume());
}

// ---- hints

VEL::G_ANIMATION* gcGameplay::hintAnimation() {
  const auto found = mGridSettings.animations.find("hint");
  return found == mGridSettings.animations.end() ? nullptr : &found->second;
}

void gcGameplay::startHint() {
  gcElement* cell = mBoard.findHintCell();
  if (!cell) return;
  BusyScope busy(*this);
  mDispatcher.fire(gcGameEvent::HINT_STARTED);
  mInputHeld = true;

  auto flight = std::make_unique<VEL::G_EFFECT_T<gcElement*>>();
  VEL::G_EFFECT_T<gcElement*>::VS_STAGE_CALLBACK arrived;
  arrived.context = this;
  arrived.function = VEL::memberCallback<&gcGameplay::useHint>;
  flight->addStage(cell, arrived);
  if (VEL::G_ANIMATION* hint = hintAnimation(); hint && hint->transform) {
    if (!mHintHomeKnown) {
      mHintHome = hint->transform->position;
      mHintHomeKnown = true;
    }
    hint->setColor(kOpaqueWhite);
    hint->transform->position = {mHintHome.x, mHintHome.y, 0.0f};
    const VS_POINT3 home = mHintHome;
    const VS_POINT3 target = cell->transform.position;
    const VS_POINT3 control1{home.x + (target.x - home.x) * 0.33f,
                             home.y + (target.y - home.y) * 0.33f + static_cast<float>(mHintDeflection1),
                             0.0f};
    const VS_POINT3 control2{home.x + (target.x - home.x) * 0.66f,
                             home.y + (target.y - home.y) * 0.66f + static_cast<float>(mHintDeflection2),
                             0.0f};
    flight->lastStage()->add(new VEL::VC_BOT_MOVE_CUBEBEZIER(
        hint->transform, control1, control2, {target.x, target.y, 0.0f}, 0.0f, mHintSpeed, 0.0f));
    playFromStart(*hint);
  }
  placeParticleArea(mFollowParticles.system, {-500.0f, -500.0f});
  mFollowParticles.system.emitting = true;
  mFollowParticles.system.emissionTime = 0.0f;
  mHintFlights.push_back(std::move(flight));

  if (!mResult.inappSwitch && mResult.hintsHeld > 0) {
    ++mResult.hintsUsed;
    --mResult.hintsHeld;
  }
  tellHints();
}

void gcGameplay::useHint(gcElement* cell) {
  // A level that ended meanwhile keeps holding the input: its end decides what comes next.
  if (!mEnding) mInputHeld = false;
  if (VEL::G_ANIMATION* hint = hintAnimation()) {
    if (hint->transform)
      placeParticleArea(mFinishParticles.system, {hint->transform->position.x, hint->transform->position.y});
    hint->setColor(kInvisibleWhite);
  }
  mFinishParticles.system.emitting = true;
  mFinishParticles.system.emissionTime = 0.5f;
  mFollowParticles.system.emitting = false;
  mBoard.openCell(cell->column, cell->row);
  if (mHost) {
    mHost->addStatistic("hint_use", 1);
    mDispatcher.fire(gcGameEvent::HINT_USED);
    mHost->checkHintTrophy(static_cast<int>(mHost->statistic("hint_use")));
  } else {
    mDispatcher.fire(gcGameEvent::HINT_USED);
  }
  if (!mBoard.cells(gcProcess::LIST_SELECTED).empty()) mBoard.resetSelection(true);
}

bool gcGameplay::canRefillHints() {
  return mHost && mHost->hasCurrentPlayer() && playerItem("hint_start") > 0 && mResult.hintsHeld == 0;
}

// ---- helpers

void gcGameplay::tellHints() {
  if (mControls) mControls->setHintCount(mResult.hintsHeld);
}

void gcGameplay::playSound(const char* name) {
  if (soundBank) soundBank->playSound(name);
}

bool gcGameplay::isTutorialMode() { return mHost && mHost->isTutorialMode(); }

int gcGameplay::playerItem(const std::string& item) { return mHost ? mHost->playerItem(item) : 0; }
