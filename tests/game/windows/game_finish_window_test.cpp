/*
 * Drives the window shown after a won level, from its stars and labels to what its buttons do. A
 * level result goes in through setResult, which chooses the star image and fills the labels;
 * opening the window and stepping frames then makes the stars appear one by one. The button tests
 * call onCommand directly, answer the question where there is one, let the windows settle, and
 * look at the open windows, the selected level and the play count. Packs and players are put into
 * the shared context by the fixture's helpers.
 */
#include "game/windows/game_finish_window.h"

#include <gtest/gtest.h>

#include "engine/gui/gui_image.h"
#include "engine/gui/gui_label.h"
#include "engine/platform/engine_utilities.h"
#include "game/gameplay/level_result.h"
#include "game/windows/window_steps.h"
#include "tests/game/windows/level_windows_fixture.h"

namespace {

using namespace level_windows_test;

class GameFinishWindowTest : public LevelWindowsTest {
 protected:
  gcWindow_GameFinish* finish() { return window<gcWindow_GameFinish>("GP_Finish"); }
  std::wstring label(int id) {
    auto* widget = dynamic_cast<VEL::VC_GUI_WLABEL*>(finish()->guiTree->root->findById(id));
    return widget ? widget->text : L"<none>";
  }
  bool visible(int id) { return finish()->guiTree->root->findById(id)->visible; }
};

TEST_F(GameFinishWindowTest, StarsPopInOneAfterAnotherAfterTheShowByErrors) {
  struct Case {
    int errors;
    int starImage;  // the id of the star image shown
    std::vector<float> delays;
  };
  // The shipped file: stars 21 to 23, images 31 to 33, 0.45 s a star.
  const Case cases[] = {
      {0, 33, {0.0f, 0.45f, 0.9f}}, {1, 32, {0.0f, 0.45f}}, {2, 31, {0.0f}}, {7, 31, {0.0f}}};
  // No errors win three stars and image 33, one error two stars and image 32, and two errors one
  // star and image 31. Seven errors still give one star, so the number does not fall below that.
  addPack();
  addPlayer(3, 40);
  addShipped("GP_Finish");
  for (const Case& c : cases) {
    SCOPED_TRACE("errors " + std::to_string(c.errors));
    // Star i starts i times 0.45 s after the show: three stars give 0, 0.45 and 0.9.
    EXPECT_EQ(starDelays(static_cast<int>(c.delays.size()), 0.45f), c.delays);
    gcLevelResult result;
    result.errors = c.errors;
    // The result is set before the window opens. The image is right at once, while all three stars
    // stay hidden until their turn.
    finish()->setResult(result);
    for (int image : {31, 32, 33}) EXPECT_EQ(visible(image), image == c.starImage) << image;
    for (int star : {21, 22, 23}) EXPECT_FALSE(visible(star)) << star;

    // Both kinds of time come from the same frame clock, and -1 means not seen yet. shownAt is the
    // first frame on which the show animation is over, popped the first on which a star is
    // visible. The loop has to outlast the show and the last delay.
    float shownAt = -1.0f, clock = 0.0f;
    std::vector<float> popped(3, -1.0f);
    game->openWindow("GP_Finish", false);
    for (int frame = 0; frame < 120; ++frame, clock += gFrameDelta) {
      if (shownAt < 0.0f && !finish()->animating) shownAt = clock;
      for (int i = 0; i < 3; ++i)
        if (popped[i] < 0.0f && visible(21 + i)) popped[i] = clock;
      step();
    }
    ASSERT_GE(shownAt, 0.0f);
    for (std::size_t i = 0; i < 3; ++i) {
      // A star that was not won must never have appeared: with one error there are two delays, so
      // the third star has to keep its -1.
      if (i >= c.delays.size()) {
        EXPECT_LT(popped[i], 0.0f) << "star " << i << " stays hidden";
        continue;
      }
      // Times are sampled once a frame, before the step, so an exact match cannot be expected; two
      // and a half frames are allowed.
      EXPECT_NEAR(popped[i] - shownAt, c.delays[i], 2.5f * gFrameDelta) << "star " << i;
      // The won star: the right half of the strip.
      const auto* star = static_cast<VEL::VC_GUI_IMAGE*>(finish()->guiTree->root->findById(21 + i));
      EXPECT_FLOAT_EQ(star->animation->vertices[0].u, 0.5f);
      EXPECT_FLOAT_EQ(star->animation->vertices[2].u, 1.0f);
    }
    // Hidden and settled, so that the next case runs the show from its beginning.
    finish()->hide(true);
    settle();
  }
}

TEST_F(GameFinishWindowTest, WithoutTheSecondStarNoStarMovesButTheImageShows) {
  std::string text = shippedWindowText("GP_Finish");
  const std::string starTwo = "<param key=\"star_two\" value=\"22\" />";
  // The parameter is removed by its exact spelling. If the file is written differently, the test
  // stops here instead of erasing at an invalid position.
  ASSERT_NE(text.find(starTwo), std::string::npos);
  text.erase(text.find(starTwo), starTwo.size());
  addWindow(text);
  addPack();
  EXPECT_TRUE(finish()->stars.empty());
  gcLevelResult result;
  finish()->setResult(result);
  game->openWindow("GP_Finish", false);
  settle();
  // Gives the stars time to move if any were going to; without these frames their staying hidden
  // would prove little.
  for (int frame = 0; frame < 40; ++frame) step();
  EXPECT_TRUE(visible(33));
  for (int star : {21, 22, 23}) EXPECT_FALSE(visible(star)) << star;
}

TEST_F(GameFinishWindowTest, LabelsShowTheResultAndTheLevelNumberOnlyThroughASoundFormat) {
  struct Case {
    const char* format;  // the translation of the number label
    const wchar_t* shown;
  };
  // The selected level is the second, so "Level %d" becomes "Level 2" and "%d%%" becomes "2%". A
  // format with %s, or with a second %d, does not fit the one number passed, and is shown
  // unchanged.
  const Case cases[] = {{"Level %d", L"Level 2"},
                        {"%d%%", L"2%"},
                        {"Level %s", L"Level %s"},
                        {"Level %d of %d", L"Level %d of %d"}};
  // The level's stored time differs from the result's 75.5 s, so labels 8 and 4 cannot be mixed up
  // unnoticed.
  addPack().selectedLevel->properties.setFloat("time", 61.0f);
  addPlayer(3, 145);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // Put at the front, ahead of the entries added by earlier cases under the same key.
    context->strings.entries.insert(context->strings.entries.begin(), {0, "level_finish_number", c.format});
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(shippedWindowText("GP_Finish").c_str()));
    // The test owns this window itself and drops it at the end of the case. That is why it
    // localizes the widgets by hand, before setResult uses the label's text as its format.
    std::unique_ptr<VCWindow> loaded(context->windowManager.createRegisteredWindow(document));
    auto* shown = dynamic_cast<gcWindow_GameFinish*>(loaded.get());
    ASSERT_NE(shown, nullptr);
    context->windowManager.localizeGui(shown->guiTree->root.get());
    gcLevelResult result;
    result.time = 75.5f;
    result.errors = 1;
    result.hintsUsed = 2;
    result.moneyEarned = 9;
    shown->setResult(result);
    const auto text = [&](int id) {
      return static_cast<VEL::VC_GUI_WLABEL*>(shown->guiTree->root->findById(id))->text;
    };
    EXPECT_EQ(text(9), c.shown);
    EXPECT_EQ(text(4), utf8ToWide(formatTime(75.5f)));
    EXPECT_EQ(text(8), utf8ToWide(formatTime(61.0f)));
    EXPECT_EQ(text(5), L"2");
    EXPECT_EQ(text(6), L"1");
    EXPECT_EQ(text(7), L"9");
    EXPECT_EQ(text(10), L"145");
    // The format stays the one first taken.
    shown->setResult(result);
    EXPECT_EQ(text(9), c.shown);
  }
}

TEST_F(GameFinishWindowTest, NextStartsTheNextLevelOrLeavesThePackOnItsLast) {
  struct Case {
    int kind;
    int level;               // index of the level won
    const char* screen;      // opened behind the fade; null: the next level starts at once
    const char* levelAfter;  // the selected level afterwards
  };
  // The pack's levels end in a, b and c. Winning index 0 selects b and winning 1 selects c, both
  // without a fade. Index 2 is the last, so the selection stays on c and the screen for the pack's
  // kind opens instead.
  const Case cases[] = {{VCPack::KIND_NORMAL, 2, "Packs", "pack01.c"},
                        {VCPack::KIND_TUTORIAL, 2, "Tutorial", "pack01.c"},
                        {VCPack::KIND_NORMAL, 1, nullptr, "pack01.c"},
                        {VCPack::KIND_NORMAL, 0, nullptr, "pack01.b"}};
  addShipped("GP_Finish");
  addPlayer(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.level));
    context->packManager.packs.clear();
    VCPack& pack = addPack(c.kind);
    pack.selectedLevel = pack.levels()[c.level];
    game->openWindow("GP_Finish", false);
    settle();
    finish()->onCommand(gcWindow_GameFinish::ID_NEXT);
    if (c.screen) {
      // Nothing changes before the fade covers the screen.
      EXPECT_TRUE(isOpen("Fade_Transition"));
      EXPECT_FALSE(isOpen(c.screen));
    } else {
      EXPECT_FALSE(isOpen("Fade_Transition"));
      EXPECT_TRUE(game->gameplay.isActive());
    }
    settle();
    if (c.screen) EXPECT_TRUE(isOpen(c.screen));
    EXPECT_FALSE(isOpen("GP_Finish"));
    EXPECT_FALSE(isOpen("Fade_Transition"));
    EXPECT_EQ(levelName(context->packManager.currentPack->selectedLevel), c.levelAfter);
    // The fade's callback went with it: showing it again changes nothing.
    game->openWindow("Fade_Transition", false);
    settle();
    EXPECT_FALSE(isOpen("GP_Finish"));
    game->hideWindow("Fade_Transition", true);
    // Everything a case may have opened is closed again, or the next one would find its screen
    // already open.
    for (const char* screen : {"Packs", "Pack_Title", "Tutorial"}) game->hideWindow(screen, true);
    game->gameplay.close();
    settle();
  }
}

// The play count tells whether the level was started again: it is 1 after the first start, still 1
// after a no, and 2 after a yes. The two hearts are left as they were even with hearts switched
// on.
TEST_F(GameFinishWindowTest, ReplayAsksFirstAndTakesNoHeart) {
  setHearts(true);
  addPack();
  gcPlayer* player = addPlayer(2);
  addShipped("GP_Finish");
  addShipped("Confirm_Restart_In_Finish");
  startLevel();
  game->openWindow("GP_Finish", false);
  settle();
  EXPECT_TRUE(game->gameplay.isPaused());

  finish()->onCommand(gcWindow_GameFinish::ID_RESTART);
  answer("Confirm_Restart_In_Finish", VCWindow_Confirm::ID_NO);
  EXPECT_TRUE(isOpen("GP_Finish"));
  EXPECT_EQ(playCount(), 1);

  finish()->onCommand(gcWindow_GameFinish::ID_RESTART);
  answer("Confirm_Restart_In_Finish", VCWindow_Confirm::ID_YES);
  EXPECT_FALSE(isOpen("GP_Finish"));
  EXPECT_EQ(playCount(), 2);
  EXPECT_EQ(player->health.count, 2);
}

TEST_F(GameFinishWindowTest, MissingQuestionAndFadeNeitherStallNorCrash) {
  addPack();
  addPlayer(2);
  addShipped("GP_Finish");
  // Renaming hides the window from lookups by name while it stays in the manager's hands, so
  // nothing has to be deleted.
  window("Fade_Transition")->name = "Fade_Transition_elsewhere";
  ASSERT_EQ(window("Fade_Transition"), nullptr);
  startLevel();
  game->openWindow("GP_Finish", false);
  settle();

  // The question was not loaded, so the command has to warn with its name and leave the finish
  // window open and the level as it was.
  testing::internal::CaptureStderr();
  finish()->onCommand(gcWindow_GameFinish::ID_RESTART);
  settle();
  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_NE(warnings.find("Confirm_Restart_In_Finish"), std::string::npos) << warnings;
  EXPECT_TRUE(isOpen("GP_Finish"));
  EXPECT_EQ(playCount(), 1);

  // Without the fade the screens change at once.
  finish()->onCommand(gcWindow_GameFinish::ID_LEVELS);
  settle();
  EXPECT_FALSE(isOpen("GP_Finish"));
  EXPECT_TRUE(isOpen("Levels"));
}

}  // namespace
