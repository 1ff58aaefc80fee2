// The tutorial sequencer: for every level of the tutorial packs the ordered step windows of its
// tutorial folder, which step shows, and the moves from one step to another.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/platform/text_conversion.h"
#include "game/shell/tutorial_steps.h"

class VCWindow;
class VCWindowManager;
class gcWindow_TutorialStep;

class gcTutorialManager : public gcTutorialSteps {
 public:
  // The one sequencer of the game, made on first use.
  static gcTutorialManager& instance();

  // A step file's name stays when it holds no "_", or when its part from the first "_" up to the
  // first "." (or the end) is the postfix, "_" included; the others are dropped, in order.
  static VS_STRING_QUEUE filterByPostfix(const VS_STRING_QUEUE& names, const std::string& postfix);

  // Forgets what an earlier load found, then loads the step windows of every level of the
  // tutorial packs; a file whose window is no tutorial step is left out with a warning.
  void load(VCPackManager& packs, VCWindowManager& windows, const std::string& postfix) override;
  void showStep(const std::string& tutorialName, int index) override;
  void showNextStep() override;
  void restartTutorial() override;
  void closeTutorial() override;

  // The names of the level's step windows in order; empty for a level without a tutorial.
  const std::vector<std::string>& steps(const std::string& tutorialName) const;
  VCWindow* currentWindow() const { return mCurrentWindow; }
  const std::string& currentTutorial() const { return mCurrentTutorial; }
  int currentIndex() const { return mCurrentIndex; }

 private:
  // Hides the current step at once when it is open; no step is current afterwards.
  void hideCurrent();

  VCWindowManager* mWindowManager = nullptr;  // not owned
  VCWindow* mCurrentWindow = nullptr;         // one of the manager's windows, or null
  std::map<std::string, std::vector<std::string>> mTutorials;
  std::string mCurrentTutorial;
  int mCurrentIndex = 0;
};
