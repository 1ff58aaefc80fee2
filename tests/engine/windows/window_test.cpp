/*
 * Loads windows from small XML strings, runs their show and hide effects frame by frame, and
 * compares the resulting positions, alpha, sounds and hook log. The usual path is load, show,
 * settle, hide, settle, where each effect starts from the state the one before it left. Tests that
 * care about timing set the global gFrameDelta and call update() themselves; the others let
 * settle() carry the effect to its end. The log holds hooks and callbacks in call order, so a test
 * clears it once the entries before that point no longer matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/sprite.h"
#include "tests/support/window_fixture.h"

namespace {

using test_support::LoggingWindow;
using WindowFileTest = test_support::WindowTest;
using WindowEffectTest = test_support::WindowTest;

TEST_F(WindowFileTest, AFileWithoutAttributesSlidesInFromAboveAndOutBelow) {
  LoggingWindow window;
  load(window, "<window/>");
  EXPECT_EQ(window.name, "gWidnow");
  EXPECT_FLOAT_EQ(window.showTime, 0.5f);
  EXPECT_FLOAT_EQ(window.hideTime, 0.5f);
  EXPECT_FLOAT_EQ(window.showFrom.autoX, 0.5f);
  EXPECT_FLOAT_EQ(window.showFrom.autoY, -0.5f);
  EXPECT_FLOAT_EQ(window.hideTo.autoY, 1.5f);
  // The fraction is of the 768-pixel screen height: 1.5 gives 1152, half a screen below the bottom
  // edge.
  EXPECT_FLOAT_EQ(window.hideTo.position.y, 768.0f * 1.5f);
  // Loading already parks the root at the start of the show: 0.5 of the width is 512, and -0.5 *
  // 768 is -384.
  EXPECT_FLOAT_EQ(window.guiRoot->position.x, 512.0f);
  EXPECT_FLOAT_EQ(window.guiRoot->position.y, -384.0f);
  EXPECT_TRUE(window.log.empty());  // no settings element: no hook
}

TEST_F(WindowFileTest, AttributesFollowTheirReadingRules) {
  // Each row gives attributes and the fields they must produce. _timeShow="2" counts for SH_FADE,
  // while SH_MOMENTAL keeps 0.5. Without _timeHide the hide takes the show's time, and an
  // SH_MOMENTAL close ignores _timeHide="3", so the hide stays at 2. Effect names are
  // case-sensitive: sh_fade gives 6, neither the 1 of SH_FADE nor the 3 of a window that names no
  // effect.
  struct Case {
    const char* attributes;
    float showTime, hideTime;
    int showEffect;
    // Unsigned, so "-1" wraps to 4294967295. Only the name with the underscore counts: layer="3"
    // beside _layer="5" gives 5.
    std::uint32_t layer;
    bool modal;
  } cases[] = {
      {"_typeOpen=\"SH_MOMENTAL\" _timeShow=\"2\"", 0.5f, 0.5f, 0, 0, false},
      {"_typeOpen=\"SH_FADE\" _timeShow=\"2\"", 2.0f, 2.0f, 1, 0, false},
      {"_typeOpen=\"SH_FADE\" _timeShow=\"2\" _timeHide=\"3\"", 2.0f, 3.0f, 1, 0, false},
      {"_typeOpen=\"SH_FADE\" _typeClose=\"SH_MOMENTAL\" _timeShow=\"2\" _timeHide=\"3\"", 2.0f, 2.0f, 1, 0,
       false},
      {"_typeOpen=\"sh_fade\"", 0.5f, 0.5f, 6, 0, false},
      {"layer=\"3\" _layer=\"5\" _modal=\"yes\"", 0.5f, 0.5f, 3, 5, true},
      {"_layer=\"-1\" _modal=\"no\"", 0.5f, 0.5f, 3, 4294967295u, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    // A new window for each row keeps values read for one row out of the next.
    LoggingWindow window;
    load(window, std::string("<w ") + c.attributes + "/>");
    EXPECT_FLOAT_EQ(window.showTime, c.showTime);
    EXPECT_FLOAT_EQ(window.hideTime, c.hideTime);
    EXPECT_EQ(window.showEffect, c.showEffect);
    EXPECT_EQ(window.layer, c.layer);
    EXPECT_EQ(window.modal, c.modal);
  }
}

TEST_F(WindowFileTest, ReadsGuiSoundsBotsSettingsAndFractionPosition) {
  LoggingWindow window;
  load(
      window,
      "<w _name=\"menu\" _typePos=\"POS_FRACTION\" _position=\"0.25 0.75\" _typeOpen=\"SH_MOVE_LEFT\">"
      "<GUI><W ID=\"3\"/><W ID=\"7\"/><X ID=\"9\"/></GUI>"
      "<bots><b><param key=\"type\" value=\"show\"/></b><b><param key=\"type\" value=\"move\"/></b></bots>"
      "<sounds><item id=\"3\" sound=\"click\"/><item id=\"3\" sound=\"clack\"/><item id=\"7\" sound=\"pop\"/>"
      "</sounds><SETTINGS/></w>");
  EXPECT_EQ(window.name, "menu");
  // Only the two W elements become children; the X element with ID 9 adds none.
  EXPECT_EQ(window.guiTree->root->children.size(), 2u);
  EXPECT_EQ(window.botDescriptions.size(), 2u);
  // Id 3 is listed twice and the later entry wins, so "clack" replaces "click". An id with no
  // entry, such as 4, gives an empty string.
  EXPECT_EQ(window.clickSound(3), "clack");
  EXPECT_EQ(window.clickSound(7), "pop");
  EXPECT_EQ(window.clickSound(4), "");
  EXPECT_EQ(window.log, std::vector<std::string>{"settings SETTINGS"});
  // POS_FRACTION scales by the screen size: 0.25 * 1024 is 256 and 0.75 * 768 is 576.
  EXPECT_FLOAT_EQ(window.shownAt.position.x, 256.0f);
  EXPECT_FLOAT_EQ(window.shownAt.position.y, 576.0f);
  EXPECT_FLOAT_EQ(window.showFrom.autoX, 0.75f);  // three times the fraction: from the right
  EXPECT_FLOAT_EQ(window.hideTo.autoY, 2.25f);    // the default hide goes down
}

TEST_F(WindowFileTest, BackgroundTakesItsColoursSizeAndScreenCentre) {
  LoggingWindow window;
  load(window,
       "<w><background START_COLOR=\"0 0 0 0\" END_COLOR=\"255 0 0 0\" SIZE=\"100 "
       "50\">bg.png</background></w>");
  ASSERT_NE(window.background, nullptr);
  EXPECT_EQ(window.background->fileName, "bg.png");
  EXPECT_EQ(window.startColor, 0u);
  // The four numbers are read with alpha first, so "255 0 0 0" is opaque black, 0xFF000000.
  EXPECT_EQ(window.endColor, 0xFF000000u);
  EXPECT_FLOAT_EQ(window.background->width, 100.0f);
  EXPECT_FLOAT_EQ(window.background->transform->position.x, 512.0f);
  // The pivot is half the width of 100, which centres the picture on x 512.
  EXPECT_FLOAT_EQ(window.background->transform->pivot.x, 50.0f);
  EXPECT_EQ(window.background->vertices[0].color, 0u);

  window.show(false);
  settle(window);
  // The show takes the vertices from the start colour to the end colour, and the hide below takes
  // them back to the start colour.
  EXPECT_EQ(window.background->vertices[2].color, 0xFF000000u);
  window.hide(false);
  settle(window);
  EXPECT_EQ(window.background->vertices[2].color, 0u);
}

TEST_F(WindowEffectTest, MoveShowAndHideRunTheirHooksInOrderAndEndInPlace) {
  LoggingWindow window;
  load(window, "<w><settings/></w>");
  // Loading has logged the settings hook; dropping it leaves only the show and hide entries to
  // compare.
  window.log.clear();
  window.show(false);
  EXPECT_TRUE(window.shown);
  // While an effect runs, a press returns the kAnimatingResult marker, but a release returns null.
  EXPECT_EQ(window.pointerPressed(1), VCWindow::kAnimatingResult);
  EXPECT_EQ(window.pointerReleased(1), nullptr);
  EXPECT_GT(settle(window), 3);
  EXPECT_FLOAT_EQ(window.guiRoot->position.x, 512.0f);
  EXPECT_FLOAT_EQ(window.guiRoot->position.y, 384.0f);
  window.show(false);  // already shown: nothing
  window.hide(false);
  // One frame between the two calls makes the second hide arrive while the first is under way.
  window.update();
  window.hide(false);  // already hiding: nothing, no second round of hooks
  settle(window);
  EXPECT_TRUE(window.closed);
  EXPECT_FALSE(window.shown);
  EXPECT_EQ(window.update(), 0);
  EXPECT_FLOAT_EQ(window.guiRoot->position.y, -384.0f);  // parked for the next show
  // How many "second" entries appear depends on the time played, so they are removed before the
  // order of the hooks is compared.
  window.log.erase(std::remove(window.log.begin(), window.log.end(), "second"), window.log.end());
  // Each hook is logged just before its own callback, and a stage's pair is complete before the
  // next stage begins.
  const std::vector<std::string> expected = {
      "showBegin", "cb:showBegin", "showStarted", "cb:showStarted", "showFinished", "cb:showFinished",
      "hideBegin", "cb:hideBegin", "hideStarted", "cb:hideStarted", "hideFinished", "cb:hideFinished"};
  EXPECT_EQ(window.log, expected);
  // Once hidden, the next show and hide run again.
  window.log.clear();
  window.show(true);
  settle(window);
  window.hide(true);
  settle(window);
  EXPECT_FALSE(window.shown);
  EXPECT_NE(std::find(window.log.begin(), window.log.end(), "hideFinished"), window.log.end());
}

TEST_F(WindowEffectTest, FadeRunsWidgetAlphaFromZeroToOneAndBack) {
  LoggingWindow window;
  load(window, "<w _typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\"><GUI><W ID=\"3\"/></GUI></w>");
  window.show(false);
  EXPECT_FLOAT_EQ(window.widget(3)->alpha, 0.0f);
  EXPECT_FLOAT_EQ(window.guiRoot->position.x, 512.0f);  // a fade stays in place
  gFrameDelta = 0.1f;
  // Four frames of 0.1 make 0.4 s of the default 0.5 s fade, so alpha must lie strictly between 0
  // and 1 here.
  for (int i = 0; i < 4; ++i) window.update();
  EXPECT_GT(window.widget(3)->alpha, 0.0f);
  EXPECT_LT(window.widget(3)->alpha, 1.0f);
  settle(window);
  EXPECT_FLOAT_EQ(window.widget(3)->alpha, 1.0f);
  EXPECT_FLOAT_EQ(window.guiTree->root->alpha, 1.0f);
  window.hide(false);
  settle(window);
  EXPECT_FLOAT_EQ(window.widget(3)->alpha, 0.0f);
  EXPECT_TRUE(window.closed);
}

TEST_F(WindowEffectTest, InstantShowParksOffScreenUntilTheDelayHasPassed) {
  LoggingWindow window;
  load(window, "<w _delayShow=\"0.35\"/>");
  window.show(true);
  EXPECT_FLOAT_EQ(window.guiRoot->position.x, -1000.0f);
  gFrameDelta = 0.1f;
  // Two frames of 0.1 add up to 0.2 s, still short of the 0.35 s delay, so the window must stay
  // parked at -1000.
  window.update();
  window.update();
  EXPECT_FLOAT_EQ(window.guiRoot->position.x, -1000.0f);
  settle(window);
  EXPECT_FLOAT_EQ(window.guiRoot->position.x, 512.0f);
  EXPECT_FLOAT_EQ(window.guiRoot->position.y, 384.0f);
}

TEST_F(WindowEffectTest, DescribedBotsFadeInEveryListedWidgetAndSkipMissingTargets) {
  LoggingWindow window;
  load(window,
       "<w _typeOpen=\"SH_MOMENTAL\"><GUI><W ID=\"3\"/><W ID=\"5\"/><W ID=\"7\"/></GUI><bots>"
       "<b><param key=\"type\" value=\"show\"/><param key=\"gui\" value=\"3|7|99\"/>"
       "<param key=\"time\" value=\"0.2\"/></b>"
       "<b><param key=\"type\" value=\"move\"/><param key=\"gui\" value=\"42\"/></b>"
       "<b><param key=\"type\" value=\"animation\"/><param key=\"gui\" value=\"5\"/></b>"
       "<b><param key=\"type\" value=\"move\"/><param key=\"gui\" value=\"5\"/>"
       "<param key=\"position_begin\" value=\"0 0\"/><param key=\"position_end\" value=\"40 20\"/>"
       "<param key=\"time\" value=\"0.2\"/></b></bots></w>");
  window.show(false);
  // The gui list "3|7|99" yields two fades because 99 names no widget. The move for the missing
  // widget 42 and the animation bot for widget 5 add nothing, and the last move adds the third.
  EXPECT_EQ(window.updateBots.size(), 3u);  // two fades and one move
  // A fading widget is invisible until its bot runs; widget 5 is only moved, so it stays visible.
  EXPECT_FALSE(window.widget(3)->visible);
  EXPECT_FALSE(window.widget(7)->visible);
  EXPECT_TRUE(window.widget(5)->visible);
  gFrameDelta = 0.1f;
  // Six frames of 0.1 make 0.6 s, well past the 0.2 s that the fades and the move take.
  for (int i = 0; i < 6; ++i) window.update();
  EXPECT_TRUE(window.widget(3)->visible);
  EXPECT_FLOAT_EQ(window.widget(7)->alpha, 1.0f);
  EXPECT_FLOAT_EQ(window.widget(5)->transform->position.x, 40.0f);
}

TEST_F(WindowEffectTest, AReleasedClickPlaysItsSoundThenCommandsThenTellsTheButtonHook) {
  LoggingWindow window;
  load(window,
       "<w _typeOpen=\"SH_MOMENTAL\"><GUI><W ID=\"4\"/></GUI><sounds><item id=\"4\" "
       "sound=\"tick\"/></sounds></w>");
  window.show(false);
  settle(window);
  window.log.clear();
  EXPECT_EQ(window.pointerReleased(1), nullptr);  // nothing armed: not taken
  // Arming the widget by hand stands for the press, so that the release alone counts as a click.
  window.widget(4)->armed = true;
  VS_GUI_EVENT* event = window.pointerReleased(1);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->id, 4);
  EXPECT_EQ(window.log, (std::vector<std::string>{"cb:sound tick", "command 4", "cb:button 4"}));
}

TEST_F(WindowEffectTest, TheSecondCounterRestartsAtZero) {
  LoggingWindow window;
  load(window, "<w _typeOpen=\"SH_MOMENTAL\"/>");
  window.show(false);
  // The show's own hooks must go, since the loop looks at the last log entry.
  window.log.clear();
  gFrameDelta = 0.3f;
  int seconds = 0;
  for (int frame = 1; frame <= 8; ++frame) {
    window.update();
    if (!window.log.empty() && window.log.back() == "second") {
      // With frames of 0.3 the counter first passes one second at 1.2, on frame 4, and then
      // returns to 0, so the next entry falls on frame 8. Carrying the extra 0.2 over would bring
      // that entry forward to frame 7 (0.2 + 0.9 = 1.1).
      EXPECT_EQ(frame % 4, 0) << frame;
      ++seconds;
      // Taking the entry off keeps the next frame from counting it again.
      window.log.pop_back();
    }
  }
  EXPECT_EQ(seconds, 2);
}

TEST_F(WindowEffectTest, AnUnloadAskedDuringTheHideHappensWhenItEnds) {
  LoggingWindow window;
  load(window, "<w/>");
  window.loadResources();
  window.show(true);
  settle(window);
  window.hide(false);
  // hide() logs its begin and started hooks before it returns, so clearing here leaves only what
  // happens at the end of the hide.
  window.log.clear();
  window.unloadResources();
  // The request is only noted while the hide runs; the resources stay until the hideFinished hook
  // and its callback have run.
  EXPECT_TRUE(window.resourcesLoaded);
  EXPECT_TRUE(window.unloadPending);
  settle(window);
  EXPECT_FALSE(window.resourcesLoaded);
  EXPECT_EQ(window.log, (std::vector<std::string>{"hideFinished", "cb:hideFinished", "unload"}));
}

TEST_F(WindowEffectTest, AWindowShownAgainFromItsHideFinishedHookShowsCleanly) {
  LoggingWindow window;
  load(window, "<w/>");
  window.show(true);
  settle(window);
  // The hook pairs a context pointer with a plain function, so the lambda captures nothing and
  // gets the window through its argument.
  window.hideFinishedHook = {&window, [](void* w) { static_cast<VCWindow*>(w)->show(false); }};
  window.hide(true);
  settle(window);  // the hide ends and the show starts in the same frame
  EXPECT_TRUE(window.shown);
  window.hideFinishedHook = {};
  // The first settle may return with the new show still running; this one takes it to its resting
  // place.
  settle(window);
  EXPECT_FALSE(window.animating);
  EXPECT_FLOAT_EQ(window.guiRoot->position.y, 384.0f);
}

TEST_F(WindowEffectTest, AShowAfterAFadedHideStartsFromFullAlphaUnlessItFadesIn) {
  // The instant SH_FADE row belongs here because an instant show skips the fade, so it too must
  // start at full alpha.
  const struct {
    const char* open;
    bool instant;
  } cases[] = {{"SH_MOVE_DOWN", false}, {"SH_MOMENTAL", false}, {"SH_FADE", true}, {"SH_STAY", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.open) + (c.instant ? " instant" : ""));
    LoggingWindow window;
    load(window,
         std::string("<w _typeOpen=\"") + c.open + "\" _typeClose=\"SH_FADE\"><GUI><W ID=\"3\"/></GUI></w>");
    window.show(true);
    settle(window);
    // The fading hide leaves the widget at alpha 0, the state the next show has to undo.
    window.hide(false);
    settle(window);
    ASSERT_FLOAT_EQ(window.widget(3)->alpha, 0.0f);
    window.show(c.instant);
    // Checked before any update, so show() itself must have restored the alpha.
    EXPECT_FLOAT_EQ(window.widget(3)->alpha, 1.0f);
    EXPECT_FLOAT_EQ(window.guiTree->root->alpha, 1.0f);
    settle(window);
    EXPECT_FLOAT_EQ(window.widget(3)->alpha, 1.0f);
  }
  // Its own fade still starts from nothing.
  LoggingWindow faded;
  load(faded, "<w _typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\"><GUI><W ID=\"3\"/></GUI></w>");
  faded.show(false);
  settle(faded);
  faded.hide(false);
  settle(faded);
  faded.show(false);
  EXPECT_FLOAT_EQ(faded.widget(3)->alpha, 0.0f);
}

TEST_F(WindowEffectTest, AHideDuringTheShowEndsTheShowAndRefusesInputUntilItHasEnded) {
  LoggingWindow window;
  load(window, "<w _timeShow=\"0.5\"><settings/></w>");
  window.log.clear();
  window.show(false);
  // A single frame leaves the 0.5 s show unfinished when the hide arrives.
  window.update();
  window.hide(false);
  int frames = 0;
  // The limit of 100 frames turns an effect that never ends into a failed check instead of a hang.
  while (window.animating && frames < 100) {
    EXPECT_EQ(window.pointerPressed(1), VCWindow::kAnimatingResult);
    EXPECT_EQ(window.pointerReleased(1), nullptr);
    window.update();
    ++frames;
  }
  EXPECT_TRUE(window.closed);
  EXPECT_FALSE(window.shown);
  EXPECT_FLOAT_EQ(window.guiRoot->position.y, -384.0f);  // parked for the next show
  window.log.erase(std::remove(window.log.begin(), window.log.end(), "second"), window.log.end());
  // showFinished and its callback are absent: an interrupted show goes straight on to the hide's
  // hooks.
  const std::vector<std::string> expected = {
      "showBegin",    "cb:showBegin", "showStarted",    "cb:showStarted", "hideBegin",
      "cb:hideBegin", "hideStarted",  "cb:hideStarted", "hideFinished",   "cb:hideFinished"};
  EXPECT_EQ(window.log, expected);
  // The next show runs whole.
  window.log.clear();
  window.show(false);
  settle(window);
  EXPECT_FLOAT_EQ(window.guiRoot->position.y, 384.0f);
  EXPECT_EQ(window.log.back(), "cb:showFinished");
}

}  // namespace
