// What the level controller needs of the game around it: the current player and its statistics,
// the current pack and level, the windows that follow a level's end, the tutorial, trophies and
// saving. The game object implements it; without one no level can start (there is no player).
#pragma once
#include <string>

struct gcLevelResult;

class gcGameplayHost {
 public:
  virtual ~gcGameplayHost() = default;

  // Edition.
  virtual bool inappSwitch() = 0;  // the edition's "inapp" is not 0

  // The current player; every answer is 0 or false without one.
  virtual bool hasCurrentPlayer() = 0;
  virtual int playerItem(const std::string& item) = 0;  // 0 when absent
  virtual bool playerHasHearts() = 0;
  virtual float musicVolume() = 0;
  virtual float statistic(const std::string& key) = 0;
  // statistic += n, raising its "_max" companion when there is one.
  virtual void addStatistic(const std::string& key, int n) = 0;
  virtual void resetStatistic(const std::string& key) = 0;
  virtual void setStatistic(const std::string& key, float value) = 0;
  // The game's rule for a lost level: a heart when hearts apply.
  virtual void loseHeart() = 0;
  // A bought refill: every missing heart at once.
  virtual void refillHearts() = 0;

  // The current pack and level.
  virtual bool isTutorialMode() = 0;         // the current pack is a tutorial pack
  virtual std::string packBackground() = 0;  // the file name of the current pack's "background"
  virtual int levelPlayCount() = 0;
  virtual void incrementLevelPlayCount() = 0;
  // A won level: stars when more than stored, time when less, the next level opened and packs
  // unlocked by the edition's rule.
  virtual void storeLevelWin(int stars, float time) = 0;

  // Windows that follow the level's end.
  virtual void setFinishResult(const gcLevelResult& result) = 0;
  // Opens the finish window when the window queue is empty, and queues it in any case.
  virtual void showFinishWindow() = 0;
  // Offers the second chance ("Confirm_SecondChance"); false when that window is missing. Its
  // answers come back as restart, leaveLevel or the "buy::secondchance" command.
  virtual bool offerSecondChance() = 0;
  // Asks whether to restart ("Confirm_Restart_Finish", or the empty-hearts dialog without hearts);
  // the answer comes back as leaveLevel.
  virtual void offerRestart(bool hasHearts) = 0;
  // Through the fade: the levels screen, then the shop when asked and the edition sells.
  virtual void leaveToLevels(bool shop) = 0;

  // Tutorial.
  virtual void closeTutorial() = 0;  // hides the step window and forgets the tutorial
  virtual void restartTutorial() = 0;
  virtual void nextTutorialStep() = 0;

  // Trophies and saving.
  virtual void checkHintTrophy(int hintUse) = 0;
  virtual void checkWonLevelTrophies() = 0;
  virtual void saveGameState() = 0;
};
