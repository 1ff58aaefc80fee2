// What the game object asks of the tutorial sequencer, which lives with the game's windows: its
// loading, and showing, restarting and closing the steps of the running tutorial level.
#pragma once
#include <string>

class VCPackManager;
class VCWindowManager;

class gcTutorialSteps {
 public:
  virtual ~gcTutorialSteps() = default;
  // The step windows of every tutorial level, from the levels' tutorial folders (names filtered by
  // the edition's postfix), loaded into the window manager.
  virtual void load(VCPackManager& packs, VCWindowManager& windows, const std::string& postfix) = 0;
  // Step index of the named tutorial; past its end, or for a level without one, only the step
  // that shows is hidden.
  virtual void showStep(const std::string& tutorialName, int index) = 0;
  // The step after the current one, and the current tutorial from its first step.
  virtual void showNextStep() = 0;
  virtual void restartTutorial() = 0;
  // Hides the step that shows at once and forgets the tutorial.
  virtual void closeTutorial() = 0;
};
