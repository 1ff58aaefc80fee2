// The running level: the level file loaded into the grid settings and the board, pointer input
// turned into selections, the level's counters, its frame and drawing, the "gameplay" commands,
// and what the moves lead to: money, hints, errors, the win and the loss.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/bot_list.h"
#include "engine/animation/event_dispatcher.h"
#include "engine/animation/staged_effect.h"
#include "engine/platform/text_conversion.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "game/gameplay/control_delegate.h"
#include "game/gameplay/grid_settings.h"
#include "game/gameplay/level_parts.h"
#include "game/gameplay/level_result.h"
#include "game/gameplay/process.h"

namespace pugi {
class xml_node;
}
class VCSoundBank;
class VCFontSet;
class gcGameplayHost;
class gcInputSource;

class gcGameplay : public gcControl_Delegate, public VEL::gListener {
 public:
  struct Limits {
    int allowedErrors = 6;
    int maxHints = 4;
    int moneyPerCell = 0;   // "sunime_one"
    int moneyPerBonus = 0;  // "sunime_bonus"
  };

  // Registers for the cell and move events. The host may be null (no level can start then); it
  // is asked for the edition's "inapp" switch here, once.
  gcGameplay(VCEventDispatcher& dispatcher, gcGameplayHost* host);
  ~gcGameplay() override;
  gcGameplay(const gcGameplay&) = delete;
  gcGameplay& operator=(const gcGameplay&) = delete;

  // Read once while the game loads, from the resources that the gameplay settings name under the
  // keys "settings" and "effects"; a missing one is the fatal load error "gameplay." and the key.
  // The board keeps the name under "numbers" for its clue sides.
  void loadSettings(const VCPropertyMap& gameplaySettings);
  void loadEffects(const VCPropertyMap& gameplaySettings);
  // The same from the resources' root elements.
  void readSettings(const pugi::xml_node& root);
  void readEffects(const pugi::xml_node& root);

  // Closes a running level and loads the level file of that resource name (missing: the fatal
  // load error). False, with no level and no board left, without a current player or when a part
  // of the file does not load. Asked for while the level is busy, the load waits (see whenIdle)
  // and true only says that it was taken.
  bool loadLevel(const std::string& path);
  // The same from the file's root element, already read (copied when the load has to wait).
  bool loadLevelDocument(const std::string& path, const pugi::xml_node& root);
  // Stop, close and restart unload the board: asked for while the level is busy they wait too.
  // Close answers whether there is a level to close.
  bool close();
  void stop();
  void restart();
  void activateResources();
  void deactivateResources();

  // Busy: the level walks its cells, bots and effects (its update, a press, a move, a release, a
  // command) or delivers one of its own events. A listener of those events may ask for anything;
  // what would unload the board under the walk waits in order and runs once the walk returned.
  bool isBusy() const { return mBusy > 0; }
  // Runs the action now, or once the level is no longer busy.
  void whenIdle(std::function<void()> action);

  int update();
  void draw();

  int onPointerDown(int button);
  int onPointerMove();
  // The release, as the game's release handler passes it on while the level takes input.
  void onPointerUp(int button);

  void pause();
  void resume();

  void executeCommand(const VS_STRING_QUEUE& tokens);
  void executeCommandText(const std::string& text);

  GEElement::Type markTypeForButton(int button);
  GEElement::Type markTypeForHeldButtons();
  // Of two held buttons (signed key counters) the one held longer decides; equal gives button 2.
  static bool heldButtonsChooseRight(std::int8_t left, std::int8_t right);

  void onEvent(int controlId) override;

  // The level's outcome.
  void startHint();
  void useHint(gcElement* cell);
  bool canRefillHints();
  void endLevel(bool won);
  void win();
  void lose();
  void showFinish();
  bool offerSecondChance();
  // A lost level waits for the answer to its second-chance offer: the only time a grant acts.
  bool secondChanceOffered() const { return mSecondChanceOffered; }
  void grantSecondChance();
  void leaveLevel(bool restart, bool shop);
  void restoreMusic();

  bool isActive() const { return mActive; }
  bool isPaused() const { return mPaused; }
  bool isEnding() const { return mEnding; }
  bool isInputHeld() const { return mInputHeld; }
  bool isPointerOverGrid() const { return mPointerOverGrid; }
  const std::string& levelPath() const { return mLevelPath; }
  const gcLevelResult& result() const { return mResult; }
  gcLevelResult& result() { return mResult; }
  Limits& baseLimits() { return mBaseLimits; }
  Limits& levelLimits() { return mLevelLimits; }
  gcGridSettings& gridSettings() { return mGridSettings; }
  gcProcess& board() { return mBoard; }
  VCBotList& levelBots() { return mLevelBots; }
  std::size_t hintFlightCount() const { return mHintFlights.size(); }
  VEL::G_SPRITE& background() { return mBackground; }
  VEL::G_PARTICLES& finishParticles() { return mFinishParticles; }
  VEL::G_PARTICLES& followParticles() { return mFollowParticles; }

  // The parts from their own areas; each may stay null. The controls get this level as their
  // delegate.
  void setDecoration(std::unique_ptr<gcLevelDecoration> decoration);
  void setControls(std::unique_ptr<gcLevelControls> controls);
  void setBonusEffects(std::unique_ptr<gcLevelBonusEffects> bonusEffects);
  gcLevelDecoration* decoration() { return mDecoration.get(); }
  gcLevelControls* controls() { return mControls.get(); }
  // The input state read by presses and moves (the engine's unless another is given). Not owned.
  void setInput(const gcInputSource* input);

  // Not owned; null plays nothing, or finds no fonts.
  VCSoundBank* soundBank = nullptr;
  const VCFontSet* fonts = nullptr;

 private:
  class BusyScope;
  // Queues the action when the level is busy; false when it is not (the caller goes on at once).
  bool deferWhileBusy(std::function<void()> action);
  void runDeferred();
  // A load that waited: the level scene's resources, when they were taken, follow the new level.
  void runDeferredLoad(const std::function<bool()>& load);
  // Closes a running level and clears the ending flags; false without a current player.
  bool beginLoad();
  void onCellRight(gcElement* cell);
  void onCellWrong(gcElement* cell);
  void onMoveRight(const std::vector<gcElement*>* cells);
  void onMoveWrong(const std::vector<gcElement*>* cells);
  void onMoveUndone(const std::vector<gcElement*>* cells);
  void payCell();
  void tellHints();
  void playSound(const char* name);
  bool isTutorialMode();
  int playerItem(const std::string& item);
  void buy(const std::string& item);
  // The flying hint's animation, or null when the effects have none.
  VEL::G_ANIMATION* hintAnimation();
  // Deletes the hint flights and the bonus flights: they point at cells of the level.
  void clearEffects();

  VCEventDispatcher& mDispatcher;
  gcGameplayHost* mHost;
  const gcInputSource* mInput;
  Limits mBaseLimits;
  Limits mLevelLimits;
  std::string mLevelPath;
  gcLevelResult mResult;
  gcGridSettings mGridSettings;
  VCBotList mLevelBots;
  std::vector<std::unique_ptr<VEL::G_EFFECT_BASE>> mHintFlights;
  gcProcess mBoard;
  std::unique_ptr<gcLevelDecoration> mDecoration;
  std::unique_ptr<gcLevelControls> mControls;
  std::unique_ptr<gcLevelBonusEffects> mBonusEffects;
  VEL::G_SPRITE mBackground;
  bool mPointerOverGrid = false;
  bool mActive = false;
  bool mPaused = false;
  bool mEnding = false;
  bool mInputHeld = false;
  bool mSecondChanceOffered = false;  // a lost level waits for the second chance's answer
  bool mResourcesActive = false;
  int mBusy = 0;
  bool mRunningDeferred = false;
  std::deque<std::function<void()>> mDeferred;
  VEL::G_PARTICLES mFinishParticles;
  VEL::G_PARTICLES mFollowParticles;
  int mHintDeflection1 = 0;
  int mHintDeflection2 = 0;
  float mHintSpeed = 0.0f;
  // Where the hint flies from, taken the first time one flies.
  VS_POINT3 mHintHome;
  bool mHintHomeKnown = false;
};
