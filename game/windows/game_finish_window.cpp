/*
 * Shows a won level's result and leads on from it. passFinishResult finds the window and hands it
 * the result, setResult keeps that pointer and fills the labels with the stars hidden, onShowBegin
 * refreshes the money, and popStars animates the stars once the window has fully shown. The
 * buttons then start the next level, ask about a restart, or return to the level or pack screens.
 * The settings must be loaded before a result is passed, as stars and star images are found
 * through them.
 */
#include "game/windows/game_finish_window.h"

#include "engine/animation/blob_bot.h"
#include "engine/gamedata/level.h"
#include "engine/gamedata/pack.h"
#include "engine/gui/gui_fade_bots.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_label.h"
#include "engine/platform/engine_utilities.h"
#include "engine/render/mesh.h"
#include "engine/windows/window_manager.h"
#include "game/gameplay/level_result.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/windows/window_steps.h"

namespace {

constexpr int kImageType = 9;
const char* const kStarKeys[] = {"star_one", "star_two", "star_three"};
const char* const kStarImageKeys[] = {"star_image_1", "star_image_2", "star_image_3"};

std::string decimal(int value) { return std::to_string(value); }

// A missing level or key counts as 0, so the best time is then formatted from zero.
float levelFloat(const VCLevel* level, const char* key) {
  const VCProperty* value = level ? level->properties.find(key) : nullptr;
  return value ? value->f : 0.0f;
}

}  // namespace

// Each star waits for the ones before it: three stars at 0.5 give 0, 0.5 and 1.0, and a count of
// zero or less gives an empty list.
std::vector<float> starDelays(int stars, float starTime) {
  std::vector<float> delays;
  float delay = 0.0f;
  for (int i = 0; i < stars; ++i, delay += starTime) delays.push_back(delay);
  return delays;
}

float gcWindow_GameFinish::setting(const char* key) const {
  const VCProperty* value = settings.find(key);
  return value ? value->f : 0.0f;
}

// The setting's integer is a widget id searched for from the GUI root, so the tree must exist
// first; null means no such key or no such widget.
VEL::VC_GUI_OBJECT* gcWindow_GameFinish::settingWidget(const char* key) {
  const VCProperty* id = settings.find(key);
  return id ? guiTree->root->findById(id->i) : nullptr;
}

void gcWindow_GameFinish::onSettings(const pugi::xml_node& element) {
  settings.loadXml(element);
  stars.clear();
  for (const char* key : kStarKeys) {
    VEL::VC_GUI_OBJECT* star = settingWidget(key);
    if (!star) {
      // One missing widget drops the stars already found, and popStars then has nothing to
      // animate.
      stars.clear();
      return;
    }
    stars.push_back(star);
  }
}

void gcWindow_GameFinish::setResult(const gcLevelResult& shown) {
  result = &shown;
  setLabelText(findLabel(*this, ID_HINTS), decimal(shown.hintsUsed));
  setLabelText(findLabel(*this, ID_ERRORS), decimal(shown.errors));
  setLabelText(findLabel(*this, ID_MONEY_EARNED), decimal(shown.moneyEarned));
  showMoney();
  setLabelText(findLabel(*this, ID_TIME), formatTime(shown.time));
  const VCLevel* level = currentLevel();
  setLabelText(findLabel(*this, ID_BEST_TIME), formatTime(levelFloat(level, "time")));
  if (VEL::VC_GUI_WLABEL* number = findLabel(*this, ID_LEVEL_NUMBER)) {
    // The text is taken once because the label is overwritten below; a later result would
    // otherwise read the formatted number back as its format.
    if (!levelNumberFormatTaken) {
      levelNumberFormat = number->text;
      levelNumberFormatTaken = true;
    }
    setLabelText(number, formatNumber(levelNumberFormat, static_cast<int>(levelNumber(level))));
  }
  for (VEL::VC_GUI_OBJECT* star : stars) star->setVisible(false);
  showStarImage(gcLevelResult::starsForErrors(shown.errors));
}

void gcWindow_GameFinish::showMoney() {
  gcGame* game = currentGame();
  gcPlayer* player = game ? game->currentPlayer() : nullptr;
  setLabelText(findLabel(*this, ID_MONEY), moneyText(player));
}

// Hides all three images first, so one from an earlier result can't linger; a count outside 1 to 3
// leaves them hidden.
void gcWindow_GameFinish::showStarImage(int starCount) {
  VEL::VC_GUI_OBJECT* images[3] = {};
  for (int i = 0; i < 3; ++i) {
    images[i] = settingWidget(kStarImageKeys[i]);
    if (images[i]) images[i]->setVisible(false);
  }
  if (starCount >= 1 && starCount <= 3 && images[starCount - 1]) images[starCount - 1]->setVisible(true);
}

void gcWindow_GameFinish::onShowBegin() {
  if (gcGame* game = currentGame()) game->executeCommand("gameplay::pause");
  updateBots.clear();
  // The result is held by pointer, so this picks up earnings changed since setResult.
  if (result) setLabelText(findLabel(*this, ID_MONEY_EARNED), decimal(result->moneyEarned));
  showMoney();
}

void gcWindow_GameFinish::onShowFinished() { popStars(); }

void gcWindow_GameFinish::popStars() {
  if (!result) return;
  const float starTime = setting("star_time");
  const std::vector<float> delays = starDelays(gcLevelResult::starsForErrors(result->errors), starTime);
  // Bounded by both lists, since the stars may be empty while the delays are not.
  for (std::size_t i = 0; i < delays.size() && i < stars.size(); ++i) {
    VEL::VC_GUI_OBJECT* star = stars[i];
    // The star's strip holds the empty star at the left and the won star at the right.
    if (star->type == kImageType)
      setQuadUVs(static_cast<VEL::VC_GUI_IMAGE*>(star)->animation->vertices, 0.5f, 0.0f, 1.0f, 1.0f);
    // Both bots take the same delay, so a star appears as its pop starts; with star_time 0.5 the
    // second one waits 0.5.
    updateBots.add(std::make_unique<VCBot_Blob>(starTime, setting("star_amplitude"), star->transform,
                                                setting("star_frequency"), setting("star_decay"), 1.0f, 1.0f,
                                                delays[i]));
    updateBots.add(std::make_unique<VCBot_GuiShow>(star, 0.0f, delays[i]));
  }
}

void gcWindow_GameFinish::onCommand(int widgetId) {
  gcGame* game = currentGame();
  if (!game) return;
  switch (widgetId) {
    case ID_NEXT:
      nextLevel();
      break;
    case ID_RESTART:
      askYesNo("Confirm_Restart_In_Finish", this, &onRestartAnswer);
      break;
    case ID_LEVELS:
      game->changeScreen([this, game] {
        closeSelf(*this);
        game->showLevels(true);
      });
      break;
    default:
      break;
  }
}

void gcWindow_GameFinish::nextLevel() {
  gcGame* game = currentGame();
  VCPack* pack = currentPack();
  const VCLevel* level = currentLevel();
  VCLevel* next = pack ? pack->nextLevel() : nullptr;
  // In a pack of 20 levels number 20 is the last; a missing pack counts as last too and leads to
  // the pack screen.
  const bool last = !pack || levelNumber(level) == pack->levels().size();
  if (last || !next || next == &emptyLevel()) {
    game->changeScreen([this] { backToPacks(); });
    return;
  }
  game->startLevel(levelName(next));
  closeSelf(*this);
}

void gcWindow_GameFinish::backToPacks() {
  gcGame* game = currentGame();
  closeSelf(*this);
  if (!game) return;
  VCPack* pack = currentPack();
  if (pack && pack->kind != VCPack::KIND_NORMAL)
    game->showTutorial();
  else
    game->showPacks();
}

// The pointer is the one onCommand gave askYesNo as this; on no the window stays open.
void gcWindow_GameFinish::onRestartAnswer(void* window, bool yes) {
  gcGame* game = currentGame();
  if (!yes || !game) return;
  game->executeCommand("gameplay::restart");
  closeSelf(*static_cast<gcWindow_GameFinish*>(window));
}

void passFinishResult(const std::string& windowName, const gcLevelResult& shown) {
  gcAppContext* context = appContext();
  if (!context) return;
  if (auto* finish = dynamic_cast<gcWindow_GameFinish*>(context->windowManager.getWindow(windowName)))
    finish->setResult(shown);
}
