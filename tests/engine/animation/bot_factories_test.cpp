#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/animation_bot.h"
#include "engine/animation/scripted_move_bots.h"
#include "tests/support/bot_steps.h"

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
  }
}

TEST(BotFactories, AnimationBotPlaysFromItsStartFrameUntilTheAnimationStops) {
  VCPropertyMap description;
  description.setString("delay", "0.5");
  for (const bool reverese : {true, false}) {
    SCOPED_TRACE(reverese);
    VEL::G_ANIMATION animation;
    animation.count = 3;
    animation.fps = 100.0f;  // one frame step per update
    animation.loop = false;
    animation.reverese = reverese;
    animation.direction = -1;
    animation.startDelay = 2.0f;
    auto bot = VCBot_Animation::create(description, &animation);
    updateBot(*bot, 0.25f);
    EXPECT_FALSE(animation.playing) << "nothing before the delay";
    updateBot(*bot, 0.25f);  // start
    EXPECT_TRUE(animation.playing);
    EXPECT_EQ(animation.direction, 1);
    EXPECT_FLOAT_EQ(animation.startDelay, 0.0f);
    EXPECT_EQ(animation.frame, reverese ? 0 : 2);
    // Without reverese an unlooped animation cycles for ever; only the forward one ends.
    if (reverese) {
      EXPECT_EQ(updatesUntilFinished(*bot, 0.25f), 3) << "frames 0, 1, 2, then it stops";
    }
  }

  auto idle = VCBot_Animation::create(VCPropertyMap(), nullptr);
  EXPECT_EQ(updatesUntilFinished(*idle, 0.25f), 2) << "no animation: done at the first tick";
}

}  // namespace
