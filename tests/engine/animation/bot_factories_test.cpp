#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bot_test_support.h"
#include "engine/animation/animation_bot.h"
#include "engine/animation/gui_fade_bots.h"
#include "engine/animation/scripted_move_bots.h"

namespace {

constexpr int kFinished = VEL::VC_BASE::RESULT_FINISHED;

// Updates until the bot finishes; the number of updates, or -1 after max.
int updatesUntilFinished(VEL::VC_BASE& bot, float dt, int max = 100) {
  for (int i = 1; i <= max; ++i)
    if (updateBot(bot, dt) == kFinished) return i;
  return -1;
}

TEST(BotFactories, MoveReadsItsKeysFromTheDescription) {
  VCPropertyMap description;
  description.setString("position_begin", "10 20");
  description.setString("position_end", "30 -40");
  description.setString("time", "1");
  description.setString("delay", "0.5");
  VS_TRANSFORM3 target;
  auto move = VCBot_Move::create(description, &target);
  EXPECT_FLOAT_EQ(target.position.x, 10.0f);
  EXPECT_FLOAT_EQ(target.position.y, 20.0f);
  // Two updates of delay, then four ticks.
  EXPECT_EQ(updatesUntilFinished(*move, 0.25f), 6);
  EXPECT_FLOAT_EQ(target.position.x, 30.0f);
  EXPECT_FLOAT_EQ(target.position.y, -40.0f);
}

TEST(BotFactories, MissingKeysReadAsZero) {
  VCPropertyMap empty;
  VCPropertyMap malformed;
  malformed.setString("position_begin", "5");
  malformed.setString("position_end", "");
  malformed.setString("time", "soon");
  for (const VCPropertyMap* description : {&empty, &malformed}) {
    SCOPED_TRACE(description->size());
    VS_TRANSFORM3 target;
    target.position = {50, 60, 70};
    auto move = VCBot_Move::create(*description, &target);
    EXPECT_FLOAT_EQ(target.position.x, 0.0f) << "begin (0, 0)";
    EXPECT_FLOAT_EQ(target.position.z, 70.0f);
    EXPECT_EQ(updatesUntilFinished(*move, 0.0f), 2) << "no delay, no time";
    EXPECT_FLOAT_EQ(target.position.x, 0.0f);
    EXPECT_FLOAT_EQ(target.position.y, 0.0f);

    // Without time or step delay one leg ends per update (the next one starts in that same update):
    // the loop neither stalls nor runs away within a frame.
    int legs = 0;
    auto loop = VCBot_MoveLoop::create(*description, &target);
    loop->setCompletion(countCall, counterData(&legs));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(updateBot(*loop, 0.0f), 0);
    EXPECT_EQ(legs, 8);
    EXPECT_TRUE(std::isfinite(target.position.x) && std::isfinite(target.position.y));

    VEL::VC_GUI_OBJECT widget;
    auto show = VCBot_GuiShow::create(*description, &widget);
    EXPECT_EQ(updatesUntilFinished(*show, 0.0f), 2);
    EXPECT_FLOAT_EQ(widget.alpha, 1.0f);
    auto hide = VCBot_GuiHide::create(*description, &widget);
    EXPECT_EQ(updatesUntilFinished(*hide, 0.0f), 2);
    EXPECT_FALSE(widget.visible);
  }
}

// Plays for a given number of updates, then stops, as an unlooped animation does.
struct FakeAnimation {
  void setFrame(int f) {
    frame = f;
    ++framesShown;
  }
  int update() {
    if (--updatesLeft <= 0) playing = false;
    return 1;
  }
  bool playing = false;
  bool reverese = true;
  int direction = -1;
  int frame = 3;
  int count = 5;
  float startDelay = 2.0f;
  int framesShown = 0;
  int updatesLeft = 3;
};

TEST(BotFactories, AnimationBotPlaysFromItsStartFrameUntilTheAnimationStops) {
  VCPropertyMap description;
  description.setString("delay", "0.5");
  for (const bool reverese : {true, false}) {
    FakeAnimation animation;
    animation.reverese = reverese;
    auto bot = VCBot_Animation::create(description, animationTarget(&animation));
    updateBot(*bot, 0.25f);
    EXPECT_FALSE(animation.playing) << "nothing before the delay";
    updateBot(*bot, 0.25f);  // start
    EXPECT_TRUE(animation.playing);
    EXPECT_EQ(animation.direction, 1);
    EXPECT_FLOAT_EQ(animation.startDelay, 0.0f);
    EXPECT_EQ(animation.frame, reverese ? 0 : 4);
    EXPECT_EQ(animation.framesShown, 1);
    EXPECT_EQ(updatesUntilFinished(*bot, 0.25f), 3);
  }

  auto idle = VCBot_Animation::create(VCPropertyMap(), animationTarget<FakeAnimation>(nullptr));
  EXPECT_EQ(updatesUntilFinished(*idle, 0.25f), 2) << "no animation: done at the first tick";
}

}  // namespace
