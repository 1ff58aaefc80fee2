/*
 * Runs the bots that fade a widget in and out and checks the visibility, alpha and result code
 * after each update. A bot's first update only starts it and counts no time; later updates advance
 * the fade until one answers that it has finished. Alpha and visibility are read on a root and its
 * child, because a fade has to reach the whole subtree.
 */
#include "engine/gui/gui_fade_bots.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/bot_steps.h"

namespace {

constexpr int kFinished = VEL::VC_BASE::RESULT_FINISHED;

// The root must stay declared before the child pointer: members are built in declaration order,
// and the constructor calls addChild on the root.
struct Widgets {
  Widgets() : child(root.addChild(std::make_unique<VEL::VC_GUI_OBJECT>(1))) {}
  VEL::VC_GUI_OBJECT root;
  VEL::VC_GUI_OBJECT* child;  // owned by root
};

// One row per update (dt 0.25, delay 0): the widget's and its child's state after it, and the answer.
struct Frame {
  bool visible;
  float alpha;
  int result;
};

struct FadeCase {
  const char* label;
  bool show;
  float time;
  bool startsVisible;
  std::vector<Frame> frames;
};

// With a time of 0.5 and steps of 0.25, the second update stands at 0.25 / 0.5 = 0.5 and the third
// at the end. Hiding runs the same steps down from 1 and clears visible at the end.
TEST(GuiFadeBots, ShowAndHideWalkTheirWidgetThroughEachUpdate) {
  const std::vector<FadeCase> cases = {
      {"show at once: visible with alpha 1 at the first tick after the start",
       true,
       0.0f,
       false,
       {{true, 0.0f, 0}, {true, 1.0f, kFinished}}},
      {"show over half a second",
       true,
       0.5f,
       false,
       {{true, 0.0f, 0}, {true, 0.5f, 0}, {true, 1.0f, kFinished}}},
      {"hide at once: hidden at the start, done at the first tick",
       false,
       0.0f,
       true,
       {{false, 0.0f, 0}, {false, 0.0f, kFinished}}},
      {"hide over half a second",
       false,
       0.5f,
       true,
       {{true, 1.0f, 0}, {true, 0.5f, 0}, {false, 0.0f, kFinished}}},
  };
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.label);
    Widgets w;
    // A value that neither bot sets, so the rows show that the start of a hide raises it to 1.
    w.root.setAlpha(0.3f);
    std::unique_ptr<VCBot> bot;
    if (c.show)
      bot = std::make_unique<VCBot_GuiShow>(&w.root, c.time, 0.0f);
    else
      bot = std::make_unique<VCBot_GuiHide>(&w.root, c.time, 0.0f);
    EXPECT_EQ(w.child->visible, c.startsVisible) << "the show bot hides at construction";
    EXPECT_FLOAT_EQ(w.child->alpha, c.show ? 0.0f : 0.3f) << "only the show bot changes it before its start";
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(updateBot(*bot, 0.25f), c.frames[i].result);
      EXPECT_EQ(w.root.visible, c.frames[i].visible);
      EXPECT_EQ(w.child->visible, c.frames[i].visible);
      EXPECT_FLOAT_EQ(w.root.alpha, c.frames[i].alpha);
      EXPECT_FLOAT_EQ(w.child->alpha, c.frames[i].alpha);
    }
  }
}

// No update runs here, so neither the delay of 10 nor the time of 5 has begun when finish jumps to
// the end.
TEST(GuiFadeBots, FinishPutsTheWidgetInItsEndState) {
  Widgets w;
  VCBot_GuiHide hide(&w.root, 5.0f, 10.0f);
  finishBot(hide);
  EXPECT_FALSE(w.child->visible);
  EXPECT_FLOAT_EQ(w.child->alpha, 0.0f);

  VCBot_GuiShow show(&w.root, 5.0f, 10.0f);
  finishBot(show);
  EXPECT_TRUE(w.child->visible);
  EXPECT_FLOAT_EQ(w.child->alpha, 1.0f);
}

// A missing time and one that is not a number both act as 0. Even with a frame time of 0, one
// update starts the fade and the next ends it.
TEST(GuiFadeBots, WithoutTimeOrDelayAFadeEndsInItsSecondUpdate) {
  VCPropertyMap empty;
  VCPropertyMap malformed;
  malformed.setString("time", "soon");
  for (const VCPropertyMap* description : {&empty, &malformed}) {
    SCOPED_TRACE(description->size());
    VEL::VC_GUI_OBJECT widget;
    auto show = VCBot_GuiShow::create(*description, &widget);
    EXPECT_EQ(updateBot(*show, 0.0f), 0);
    EXPECT_EQ(updateBot(*show, 0.0f), kFinished);
    EXPECT_FLOAT_EQ(widget.alpha, 1.0f);
    auto hide = VCBot_GuiHide::create(*description, &widget);
    EXPECT_EQ(updateBot(*hide, 0.0f), 0);
    EXPECT_EQ(updateBot(*hide, 0.0f), kFinished);
    EXPECT_FALSE(widget.visible);
  }
}

}  // namespace
