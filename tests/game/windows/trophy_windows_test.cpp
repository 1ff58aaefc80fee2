// The trophy list and the trophy notice in the game: an entry follows an award at once, the
// notices of several awards come one after another in award order, and a notice pauses and
// resumes only a running level.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gamedata/trophy_list.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_label.h"
#include "engine/platform/text_conversion.h"
#include "engine/windows/window_manager.h"
#include "game/gameplay/game_events.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/player.h"
#include "game/windows/trophy_get_window.h"
#include "game/windows/trophy_item.h"
#include "game/windows/trophy_window.h"
#include "tests/game/windows/pack_screens_fixture.h"

namespace {

using screens_test::PackScreens;

const char kInTime[] = "achievements_txt_intime01_name";
const char kNoHints[] = "achievements_txt_hints01_no_name";
const char kNoErrors[] = "achievements_txt_noerrors01_name";

// The helpers here report a missing window, entry or widget as null, hidden or a placeholder text,
// so the calling test fails at its own check instead of crashing.
class TrophyWindows : public PackScreens {
 protected:
  // The window names are copied before the trophy windows are appended, so the shared list stays
  // as it is for other fixtures. The trophies are loaded only after the game has started, because
  // they go into its context. A failed assertion in here ends this helper alone, not the test that
  // called it.
  void startTrophies() {
    std::vector<std::string> windows = kAllWindows;
    windows.insert(windows.end(), {"Trophy_Title", "Trophy", "Trophy_Get"});
    startGame(windows);
    ASSERT_TRUE(context->trophies.load("data/share/main/other trophies.xml"));
  }
  // Searches the grid in order and returns the first entry with that trophy name. The result is
  // null when the window is absent or nothing matches, so callers check it before use. The pointer
  // belongs to the list's grid.
  gcPagesItem_Trophy* entry(const std::string& trophy) {
    auto* list = windowAs<gcWindow_Trophy>("Trophy");
    if (!list) return nullptr;
    for (auto& item : list->grid->items) {
      auto* found = dynamic_cast<gcPagesItem_Trophy*>(item.get());
      if (found && found->trophyName() == trophy) return found;
    }
    ADD_FAILURE() << "no entry for " << trophy;
    return nullptr;
  }
  // A missing widget counts as hidden. A check that expects false therefore proves little by
  // itself, which is why the tests look at the open and the closed image together.
  static bool visible(gcPagesItem_Trophy& item, int id) {
    VEL::VC_GUI_OBJECT* widget = item.guiTree->root->findById(id);
    return widget && widget->visible;
  }
  // The placeholder stands for a widget that is absent or is no label; it makes the comparison
  // fail with a readable text.
  static std::string text(VCPagesItem& item, int id) {
    auto* label = dynamic_cast<VEL::VC_GUI_WLABEL*>(item.guiTree->root->findById(id));
    return label ? wideToUtf8(label->text) : "<no label>";
  }
  // Expected texts come from the same string table the game uses, so the tests depend on keys and
  // not on any wording.
  std::string localized(const std::string& key) { return context->strings.find(key.c_str()); }
  gcWindow_TrophyGet* notice() { return windowAs<gcWindow_TrophyGet>("Trophy_Get"); }
};

TEST_F(TrophyWindows, EveryTrophyHasAnEntryThatFollowsAnAwardAtOnce) {
  startTrophies();
  player(0, 5);
  game->showTrophies();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(isOpen("Trophy"));
  EXPECT_TRUE(isOpen("Trophy_Title"));
  auto* list = windowAs<gcWindow_Trophy>("Trophy");
  ASSERT_NE(list, nullptr);
  // Equal sizes together with a successful lookup of each name below rule out both missing and
  // surplus entries.
  ASSERT_EQ(list->grid->items.size(), context->trophies.trophies.size());
  for (const auto& trophy : context->trophies.trophies) {
    SCOPED_TRACE(trophy->name);
    gcPagesItem_Trophy* item = entry(trophy->name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(text(*item, gcPagesItem_Trophy::ID_NAME), localized(trophy->name));
    EXPECT_EQ(text(*item, gcPagesItem_Trophy::ID_DESC), localized(trophy->desc));
    EXPECT_EQ(text(*item, gcPagesItem_Trophy::ID_BONUS), std::to_string(trophy->bonus));
    // Both images must exist here, since the visibility checks further down would take an absent
    // one for hidden.
    for (int id : {gcPagesItem_Trophy::ID_IMAGE_OPEN, gcPagesItem_Trophy::ID_IMAGE_CLOSE}) {
      auto* image = dynamic_cast<VEL::VC_GUI_IMAGE*>(item->guiTree->root->findById(id));
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(
          image->animation->fileName,
          (id == gcPagesItem_Trophy::ID_IMAGE_OPEN ? trophy->image_open : trophy->image_close).fileName);
    }
  }

  gcPagesItem_Trophy* inTime = entry(kInTime);
  gcPagesItem_Trophy* other = entry(kNoHints);
  ASSERT_TRUE(inTime && other);
  // The steps share one list and run in order, each starting from what the one before left:
  // closed, then open, then closed again.
  struct Step {
    const char* what;
    std::function<void()> act;
    bool inTimeOpen;
  };
  // A level time of 30 is good enough to earn the timed trophy.
  VS_TROPHY_VALUE fast;
  fast.floatValue = 30.0f;
  const Step steps[] = {
      {"not yet achieved", [] {}, false},
      {"awarded while the list is open", [&] { context->trophies.report(kInTime, fast); }, true},
      {"the flags rebuilt for a player without it",
       [&] {
         // Clearing the flags directly announces nothing, so the list has to be refreshed by hand.
         // The award in the step before needs no such call, which is the point of the test.
         for (const auto& trophy : context->trophies.trophies) trophy->achieved = false;
         list->refresh();
       },
       false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    // Exactly one of the two images may show, so the second expectation is the negation of the
    // first.
    EXPECT_EQ(visible(*inTime, gcPagesItem_Trophy::ID_IMAGE_OPEN), s.inTimeOpen);
    EXPECT_EQ(visible(*inTime, gcPagesItem_Trophy::ID_IMAGE_CLOSE), !s.inTimeOpen);
    // Another trophy's award leaves the entry as it was.
    EXPECT_FALSE(visible(*other, gcPagesItem_Trophy::ID_IMAGE_OPEN));
    EXPECT_TRUE(visible(*other, gcPagesItem_Trophy::ID_IMAGE_CLOSE));
  }
}

// The first award opens the notice at once; the later ones wait for it.
TEST_F(TrophyWindows, AwardsAfterOneLevelGiveOneNoticeEachInAwardOrderAndPayEach) {
  startTrophies();
  gcPlayer& winner = player(10, 5);
  // The three statistics meet three trophies' conditions before the single check, so all the
  // awards come out of one call, as they would after one level.
  winner.statistics.setInt("without_hint_in_row_max", 5);
  winner.statistics.setInt("without_error_in_row_max", 5);
  winner.statistics.setFloat("level_time_min", 30.0f);
  game->checkTrophies();
  std::vector<const VEL::G_TROPHY*> awarded;
  int bonuses = 0;
  // This is the expected award order, and the loop over the notices below relies on it. Changing
  // the order of the names changes what the test demands.
  for (const char* name : {kNoHints, kNoErrors, kInTime}) {
    const VEL::G_TROPHY* trophy = context->trophies.find(name);
    ASSERT_TRUE(trophy && trophy->achieved) << name;
    awarded.push_back(trophy);
    bonuses += trophy->bonus;
  }
  // The player starts with 10 coins. With bonuses of 5, 10 and 20, say, the total would be 45. It
  // is compared before a notice has been closed, so payment must not wait for the notices.
  EXPECT_EQ(winner.statisticInt("money"), 10 + bonuses);

  // One window object serves all the notices in turn, so this pointer stays in use through the
  // loop while its contents change.
  gcWindow_TrophyGet* shown = notice();
  ASSERT_NE(shown, nullptr);
  for (const VEL::G_TROPHY* expected : awarded) {
    SCOPED_TRACE(expected->name);
    // The texts are read only once the window is open and has stopped moving.
    ASSERT_TRUE(runUntil([&] { return isOpen("Trophy_Get") && !shown->animating; }));
    EXPECT_EQ(wideToUtf8(shown->title), localized(expected->name));
    EXPECT_EQ(wideToUtf8(shown->description), localized(expected->desc));
    // A bonus of 25, for example, must read "+25 coins".
    EXPECT_EQ(wideToUtf8(shown->rewardLabel->text), "+" + std::to_string(expected->bonus) + " coins");
    EXPECT_EQ(shown->image->animation->fileName, expected->image_open.fileName);
    shown->onCommand(gcWindow_TrophyGet::ID_CLOSE);
    // The close has to take visible effect first. Otherwise the wait at the top of the next round,
    // which accepts any open and still window, could be met by the notice just closed.
    ASSERT_TRUE(runUntil([&] { return !shown->shown || shown->animating; }));
    ASSERT_TRUE(settle());
  }
  EXPECT_FALSE(isOpen("Trophy_Get"));
  // Neither the notice's own queue nor the window manager's may hold anything back after the last
  // close.
  EXPECT_TRUE(shown->queue.empty());
  EXPECT_TRUE(context->windowManager.queue.empty());
}

// Counts the level's pause and resume events.
struct PauseCounter : VEL::gListener {
  void onPaused() { ++paused; }
  void onResumed() { ++resumed; }
  int paused = 0;
  int resumed = 0;
};

TEST_F(TrophyWindows, ANoticePausesAndResumesOnlyARunningLevel) {
  startTrophies();
  player(0, 5);
  // The order matters: the first case leaves a level running, and the second closes it before
  // awarding.
  const struct {
    const char* where;
    bool inLevel;
  } cases[] = {{"over a level", true}, {"outside a level", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    if (c.inLevel) {
      game->startLevel("pack01.level01");
      ASSERT_TRUE(game->gameplay.isActive());
    } else {
      game->closeGameplay();
      ASSERT_FALSE(game->gameplay.isActive());
    }
    // A fresh counter for each case starts at zero, so the second case's expected zeros are not
    // spoiled by the first.
    PauseCounter counter;
    counter.listen<&PauseCounter::onPaused>(context->dispatcher, gcGameEvent::GAMEPLAY_PAUSED, &counter);
    counter.listen<&PauseCounter::onResumed>(context->dispatcher, gcGameEvent::GAMEPLAY_RESUMED, &counter);
    game->awardTrophy(kInTime);
    // Queued events are delivered by hand, so the pause is checked right after the award and
    // before the windows settle.
    context->dispatcher.dispatchQueued();
    EXPECT_EQ(game->gameplay.isPaused(), c.inLevel);
    ASSERT_TRUE(settle());
    notice()->onCommand(gcWindow_TrophyGet::ID_CLOSE);
    ASSERT_TRUE(settle());
    // Delivers whatever closing the notice has queued, so that a resume event is counted before
    // the checks.
    context->dispatcher.dispatchQueued();
    EXPECT_FALSE(isOpen("Trophy_Get"));
    EXPECT_FALSE(game->gameplay.isPaused());
    // Over a level the counts are 1 and 1, outside it 0 and 0. Exact numbers also catch a pause or
    // resume sent twice, which the paused flag alone would not show.
    EXPECT_EQ(counter.paused, c.inLevel ? 1 : 0);
    EXPECT_EQ(counter.resumed, c.inLevel ? 1 : 0);
  }
}

}  // namespace
