#include "game/windows/tutorial_manager.h"

#include <algorithm>
#include <deque>

#include "engine/gamedata/level.h"
#include "engine/gamedata/pack.h"
#include "engine/gamedata/pack_manager.h"
#include "engine/platform/trace.h"
#include "engine/windows/window_manager.h"
#include "game/windows/tutorial_step_window.h"

namespace {

// The file's own name of a "repository file" resource name.
std::string fileNameOf(const std::string& name) {
  const std::size_t cut = name.find_last_of(" /");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

bool isOpen(const VCWindowManager& windows, const VCWindow* window) {
  return std::find(windows.openWindows.begin(), windows.openWindows.end(), window) !=
         windows.openWindows.end();
}

}  // namespace

gcTutorialManager& gcTutorialManager::instance() {
  static gcTutorialManager manager;
  return manager;
}

VS_STRING_QUEUE gcTutorialManager::filterByPostfix(const VS_STRING_QUEUE& names, const std::string& postfix) {
  VS_STRING_QUEUE kept;
  for (const std::string& name : names) {
    const std::string file = fileNameOf(name);
    const std::size_t underscore = file.find('_');
    if (underscore == std::string::npos) {
      kept.push_back(name);
      continue;
    }
    const std::size_t dot = file.find('.', underscore);
    const std::string part =
        file.substr(underscore, dot == std::string::npos ? std::string::npos : dot - underscore);
    if (part == postfix) kept.push_back(name);
  }
  return kept;
}

void gcTutorialManager::load(VCPackManager& packs, VCWindowManager& windows, const std::string& postfix) {
  mWindowManager = &windows;
  mCurrentWindow = nullptr;
  mCurrentTutorial.clear();
  mCurrentIndex = 0;
  mTutorials.clear();
  for (const VCPack& pack : packs.packsOfKind(VCPack::KIND_TUTORIAL)) {
    for (const VCLevel* level : pack.levels()) {
      const VCProperty* levelName = level->properties.find("name");
      if (!levelName) continue;
      std::vector<std::string> steps;
      for (const std::string& file : filterByPostfix(level->tutorialFiles, postfix)) {
        VCWindow* window = windows.loadWindow(file);
        auto* step = dynamic_cast<gcWindow_TutorialStep*>(window);
        if (!step) {
          // Only step windows take part; another kind of window would never move the tutorial on.
          if (window && !windows.allWindows.empty() && windows.allWindows.back().get() == window)
            windows.allWindows.pop_back();
          traceWarning("tutorial file \"%s\" holds no tutorial step: it is left out", file.c_str());
          continue;
        }
        step->sequencer = this;
        steps.push_back(step->name);
      }
      if (!steps.empty()) mTutorials[levelName->text] = std::move(steps);
    }
  }
}

const std::vector<std::string>& gcTutorialManager::steps(const std::string& tutorialName) const {
  static const std::vector<std::string> kNone;
  const auto found = mTutorials.find(tutorialName);
  return found == mTutorials.end() ? kNone : found->second;
}

void gcTutorialManager::hideCurrent() {
  // The pointer is only compared until it is known to be open, so a window gone with its manager
  // is never touched.
  if (mCurrentWindow && mWindowManager) {
    if (isOpen(*mWindowManager, mCurrentWindow)) {
      mCurrentWindow->hide(true);
    } else {
      // A stacked step still waiting for its turn must not turn up once the tutorial has moved on.
      std::deque<VCWindow*>& queue = mWindowManager->queue;
      const auto waiting = std::find(queue.begin(), queue.end(), mCurrentWindow);
      if (waiting != queue.end() && waiting != queue.begin()) queue.erase(waiting);
    }
  }
  mCurrentWindow = nullptr;
}

void gcTutorialManager::showStep(const std::string& requestedName, int index) {
  // A copy: the name may be the current one, which the steps' own messages can change.
  const std::string tutorialName = requestedName;
  const std::vector<std::string> list = steps(tutorialName);
  gcWindow_TutorialStep* step = nullptr;
  // A step whose window is gone is passed over: the ones after it still teach.
  for (; mWindowManager && index >= 0 && index < static_cast<int>(list.size()); ++index) {
    step = dynamic_cast<gcWindow_TutorialStep*>(
        mWindowManager->getWindow(list[static_cast<std::size_t>(index)]));
    if (step) break;
    traceWarning("tutorial \"%s\" has no step window \"%s\": it is passed over", tutorialName.c_str(),
                 list[static_cast<std::size_t>(index)].c_str());
  }
  if (!step) {
    hideCurrent();
    return;
  }
  if (step == mCurrentWindow && step->shown && !step->hiding) {
    step->restartMessages();
  } else {
    hideCurrent();
    if (step->isInStack())
      mWindowManager->queueWindow(step->name);
    else
      mWindowManager->openWindow(step->name, false);
  }
  mCurrentWindow = step;
  mCurrentTutorial = tutorialName;
  mCurrentIndex = index;
}

void gcTutorialManager::showNextStep() { showStep(mCurrentTutorial, mCurrentIndex + 1); }

void gcTutorialManager::restartTutorial() { showStep(mCurrentTutorial, 0); }

void gcTutorialManager::closeTutorial() {
  hideCurrent();
  mCurrentTutorial.clear();
  mCurrentIndex = 0;
}
