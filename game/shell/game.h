// The game object: the running level, the player template and the game cursor; the loading of the
// game data; per frame the update and draw; pointer routing and the command router; the screen
// flow; statistics, hearts and trophies; saving; and the answers to the player manager, the ad
// networks and the option events.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/event_dispatcher.h"
#include "engine/gamedata/ad_manager.h"
#include "engine/gamedata/player_manager.h"
#include "engine/platform/text_conversion.h"
#include "engine/render/cursor.h"
#include "game/gameplay/control_base.h"
#include "game/gameplay/gameplay.h"
#include "game/gameplay/gameplay_host.h"
#include "game/gameplay/level_result.h"
#include "game/gameplay/message_bot.h"
#include "game/shell/player.h"

class gcAppContext;
class gcBoardBotFactory;
class gcTutorialSteps;
class VCStoreItem;
class VCWindow;

// A game-center service's answers; none exists here, so interstitials stay disallowed.
class VCGameCenter_Delegate {
 public:
  virtual ~VCGameCenter_Delegate() = default;
  virtual void onAuthenticated() = 0;
  virtual void onAuthenticationFailed() = 0;
};

class gcGame : public VIAdDelegate,
               public VIPlayerManagerDelegate,
               public VCGameCenter_Delegate,
               public VEL::gListener,
               public gcGameplayHost,
               public gcControlWindows,
               public gcCommandTarget {
 public:
  // Registers the option events' handlers with the context's dispatcher. Reads no data files.
  explicit gcGame(gcAppContext& context);
  ~gcGame() override;
  gcGame(const gcGame&) = delete;
  gcGame& operator=(const gcGame&) = delete;

  // Loading, on the loader thread: the data files, then the windows' resources.
  bool init();
  bool setupWindows();
  // On the main thread once loading has ended: what the loaded players ask of the display, the
  // sounds and the cursor (the loader thread leaves the platform alone).
  void applyPlayerSettings();

  // Per frame after loading.
  void update();
  void render();
  int onPointerDown(int button);
  int onPointerUp(int button);
  int onPointerMove();
  // The window lost the focus: a running, unfinished level pauses under "GP_Menu"; the game is
  // saved and muted. Regaining it restores the volumes and refreshes the hearts.
  void onFocusLost();
  void onFocusGained();

  // The router: "gameplay::..." to the level, "windows::open|close::Name" to the windows.
  void executeCommand(const std::string& command) override;
  void windowsCommand(const VS_STRING_QUEUE& tokens);

  // The pack progress into the player, players.xml and the user's game.xml.
  void saveGameState() override;
  void unload();
  void unloadSceneWindows();
  // The first tier of that item the current player can still buy; null without a player.
  VCStoreItem* findStoreItem(const std::string& name);

  // Screen flow.
  void showPacks();
  void showLevels(bool instant);
  void showTrophies();
  void showTutorial();
  void hideSectionsExcept(const std::string& pageWindow);
  void closeGameplay();
  void hideMenuBars();
  // True when one of the bars was given the callback; with none open it is never called.
  bool hideLevelScreen(void* userData, void (*function)(void*));
  void startLevel(const std::string& levelName);
  bool isTutorialQuestionDue();
  void onTutorialQuestionAnswered(int answer);

  // Window helpers: each does nothing for a window that does not exist (a warning is traced).
  VCWindow* openWindow(const std::string& name, bool instant);
  // Hides the window when it is open; false when it is not.
  bool hideWindow(const std::string& name, bool instant);
  VCWindow* queueWindow(const std::string& name);
  // A screen change behind "Fade_Transition": the change runs once the fade covers the screen,
  // then the fade hides. Without the fade window the change runs at once.
  void changeScreen(std::function<void()> change);

  // Players, statistics and hearts.
  gcPlayer* currentPlayer() const;
  void loseHeart() override;
  void refillHearts() override;
  // A copy of the template with that name; null when the name is taken.
  gcPlayer* createPlayer(const std::wstring& name);
  // Called when a profile is deleted: a later profile at the same address is restored afresh.
  void forgetPlayer(const VCPlayer* player);

  // Trophies.
  void checkTrophies();
  void awardTrophy(const std::string& name);
  void restoreTrophies(VCPlayer* player);
  bool allTrophiesButOneAchieved() const;
  void submitScores();

  // Option events and the forwarding of the current player's statistics.
  void onSoundsVolumeChanged();
  void onMusicVolumeChanged();
  void onDisplayModeChanged();
  void onCursorChanged();
  // Shows the system pointer or the game's cursor.
  void showSystemCursor(bool show);
  static void onPropertyChanged(void* game, const std::string& key, VCProperty* value);

  // Player manager.
  void onCurrentPlayerChanged(VCPlayerManager* manager, VCPlayer* player) override;
  void onPlayersLoaded(VCPlayerManager* manager) override;

  // Ad placements; with no network registered each finds none and does nothing.
  void showInterstitial(const std::string& placement);
  void showBanner();
  void hideBanners();
  void prepareVideoAd();
  void reward(int amount) override;
  void onAdWillShow() override;
  void onAdShown() override;
  void onAdDismissed(int network) override;
  void onAdReady(int network, int kind) override;
  void onAdFailed(int network, int kind) override;
  void onOfferwallValue(int value) override;
  void onAdEvent() override {}
  void onAuthenticated() override;
  void onAuthenticationFailed() override;

  // What the level asks of the game.
  bool inappSwitch() override;
  bool hasCurrentPlayer() override;
  int playerItem(const std::string& item) override;
  bool playerHasHearts() override;
  float musicVolume() override;
  float statistic(const std::string& key) override;
  void addStatistic(const std::string& key, int n) override;
  void resetStatistic(const std::string& key) override;
  void setStatistic(const std::string& key, float value) override;
  bool isTutorialMode() override;
  std::string packBackground() override;
  int levelPlayCount() override;
  void incrementLevelPlayCount() override;
  void storeLevelWin(int stars, float time) override;
  void setFinishResult(const gcLevelResult& result) override;
  void showFinishWindow() override;
  bool offerSecondChance() override;
  void offerRestart(bool hasHearts) override;
  void leaveToLevels(bool shop) override;
  void closeTutorial() override;
  void restartTutorial() override;
  void nextTutorialStep() override;
  void checkHintTrophy(int hintUse) override;
  void checkWonLevelTrophies() override;

  // The windows the on-screen controls open.
  bool openWindow(const std::string& name) override;
  void setShowFinished(const std::string& name, std::function<void()> callback) override;
  bool hideWindow(const std::string& name) override;

  gcAppContext& context;
  gcGameplay gameplay;
  bool drawGameCursor = true;
  std::unique_ptr<VCCursor> cursor;  // desktop platforms only
  gcPlayer playerTemplate;
  gcLevelResult finishResult;  // the last level's result, for the finish window
  // Set by the game's windows when they register: the second chance's questions (false when it
  // cannot be offered) and the finish window that shows a result (it keeps the reference).
  static bool (*secondChanceOffer)(gcGame& game);
  static void (*finishResultSink)(const std::string& window, const gcLevelResult& result);
  // The tutorial sequencer, set by the game's windows when they register; null runs no tutorial.
  static gcTutorialSteps* tutorialSteps;
  bool loading = false;       // init runs on the loader thread
  bool savingAllowed = true;  // false after a failed start-up or an unreadable players file

 private:
  struct ShowFinished {
    gcGame* game = nullptr;
    std::string window;
    std::function<void()> callback;
  };
  bool loadData();
  // The gain of a sound group, when the group exists.
  void setGroupGain(const char* group, float gain);
  void loadPlayers();
  bool loadLevelScene();
  void loadWindowResources(const std::string& name);
  static void onShowFinished(void* record);
  // The restart question after a lost level; with hearts "Confirm_Restart_Finish".
  void askRestart(bool hasHearts);

  struct LevelScreenHidden {
    VCWindow* window = nullptr;
    void* userData = nullptr;
    void (*function)(void*) = nullptr;
  };
  LevelScreenHidden mLevelScreenHidden;
  std::unique_ptr<gcBoardBotFactory> mBoardBots;
  std::map<std::string, ShowFinished> mShowFinished;
  VCPlayer* mRestoredPlayer = nullptr;  // the player of the last trophy restore
  std::vector<std::int32_t> mInterstitialNetworks;
  std::vector<std::int32_t> mBannerNetworks;
  bool mInterstitialsAllowed = false;
  bool mInterstitialAsked = false;
};
