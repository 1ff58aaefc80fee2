#include "engine/animation/scripted_bot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bot_test_support.h"
#include "engine/animation/blob_bot.h"
#include "engine/animation/bot_timer.h"
#include "engine/animation/lerp_bot.h"
#include "engine/animation/scripted_move_bots.h"
#include "engine/animation/tick_bot.h"

namespace {

constexpr int kFinished = VEL::VC_BASE::RESULT_FINISHED;

// Records in which update it started and was ticked; its start adds a sub-bot that finishes at once.
struct ProbeBot : VCBot {
  explicit ProbeBot(float delay) : VCBot(delay) {}
  void onStart() override {
    startedAt = updates;
    bots().add(std::make_unique<VCTimer>(0.0f, countCall, counterData(&subBotRuns)));
  }
  int tick(float) override {
    tickedAt.push_back(updates);
    return 0;
  }
  int updates = 0;
  int startedAt = -1;
  int subBotRuns = 0;
  std::vector<int> tickedAt;
};

TEST(ScriptedBot, StartsWhenItsDelayIsReachedAndTicksFromTheNextUpdate) {
  struct Case {
    float delay;
    int startUpdate;
  };
  for (const Case& c : {Case{0.0f, 1}, Case{0.5f, 2}, Case{0.6f, 3}}) {
    SCOPED_TRACE(c.delay);
    ProbeBot bot(c.delay);
    for (bot.updates = 1; bot.updates <= 4; ++bot.updates) {
      EXPECT_EQ(updateBot(bot, 0.25f), 0);
      if (bot.updates == c.startUpdate) {
        EXPECT_EQ(bot.subBotRuns, 1) << "sub-bots added at the start run at once";
      }
    }
    EXPECT_EQ(bot.startedAt, c.startUpdate);
    ASSERT_FALSE(bot.tickedAt.empty());
    EXPECT_EQ(bot.tickedAt.front(), c.startUpdate + 1);
    EXPECT_EQ(bot.tickedAt.size(), static_cast<std::size_t>(4 - c.startUpdate));
  }
}

TEST(ScriptedBot, TimerFiresOnceAndAFinishMakesItFireAtTheNextUpdate) {
  int fired = 0;
  VCTimer timer(100.0f, countCall, counterData(&fired));
  EXPECT_EQ(updateBot(timer, 1.0f), 0);
  EXPECT_EQ(finishBot(timer), 0);
  EXPECT_EQ(fired, 0) << "the finish itself calls nothing";
  EXPECT_EQ(updateBot(timer, 0.0f), kFinished) << "even without frame time";
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(updateBot(timer, 200.0f), 0) << "a timer that fired stays quiet";
  EXPECT_EQ(fired, 1);
}

TEST(ScriptedBot, TickBotCompletesAfterItsDurationOrAtTheTickAfterAFinish) {
  int done = 0;
  VCBot_Tick bot(1.0f);
  bot.setCompletion(countCall, counterData(&done));
  EXPECT_EQ(updateBot(bot, 0.5f), 0);  // start
  EXPECT_EQ(updateBot(bot, 0.5f), 0);
  EXPECT_EQ(updateBot(bot, 0.5f), kFinished);
  EXPECT_EQ(done, 1);

  int cut = 0;
  VCBot_Tick longBot(50.0f);
  longBot.setCompletion(countCall, counterData(&cut));
  updateBot(longBot, 0.1f);
  finishBot(longBot);
  EXPECT_EQ(updateBot(longBot, 0.1f), kFinished);
  EXPECT_EQ(cut, 1);
}

TEST(ScriptedBot, LerpDeliversEachValueThenTheEndAndCompletesOnce) {
  std::vector<VS_COLORf> seen;
  int done = 0;
  auto record = [](std::intptr_t list, const VS_COLORf* value) {
    reinterpret_cast<std::vector<VS_COLORf>*>(list)->push_back(*value);
  };
  VCBot_LerpTick<VS_COLORf> bot({0, 0, 0, 1}, {1, 0.5f, 0, 0}, 1.0f, 0.0f, record,
                                reinterpret_cast<std::intptr_t>(&seen));
  bot.setCompletion(countCall, counterData(&done));
  updateBot(bot, 0.25f);  // start
  int result = 0;
  for (int i = 0; i < 4; ++i) result = updateBot(bot, 0.25f);
  EXPECT_EQ(result, kFinished);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FLOAT_EQ(seen[0].r, 0.25f);
  EXPECT_FLOAT_EQ(seen[1].g, 0.25f);
  EXPECT_FLOAT_EQ(seen[2].a, 0.25f);
  EXPECT_FLOAT_EQ(seen[3].r, 1.0f);
  EXPECT_FLOAT_EQ(seen[3].g, 0.5f);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(lerpColor({0, 0, 0, 0}, {1, 1, 1, 1}, 7.0f).b, 1.0f) << "t is clamped";
}

TEST(ScriptedBot, MoveLoopRunsItsLegsForEverWithOneCallbackEach) {
  VS_TRANSFORM3 target;
  target.position.z = 7.0f;
  int legs = 0;
  VCBot_MoveLoop loop(&target, {0, 0, 0}, {100, 0, 0}, 1.0f, 0.5f, 0.0f);
  loop.setCompletion(countCall, counterData(&legs));

  // dt 0.25: out in four updates, back in four. Each leg's step delay starts counting in the update
  // in which the leg before it ended, so at this frame time one update shows the rest.
  const std::vector<float> xs = {0, 25, 50, 75, 100, 100, 75, 50, 25, 0, 0, 25, 50, 75, 100, 100, 75};
  const std::vector<int> legsDone = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3};
  for (std::size_t i = 0; i < xs.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(updateBot(loop, 0.25f), 0);
    EXPECT_FLOAT_EQ(target.position.x, xs[i]);
    EXPECT_EQ(legs, legsDone[i]);
  }
  EXPECT_FLOAT_EQ(target.position.z, 7.0f) << "z is never touched";

  EXPECT_EQ(finishBot(loop), 0);
  EXPECT_EQ(updateBot(loop, 0.25f), kFinished);
  EXPECT_EQ(legs, 3);
}

TEST(ScriptedBot, MoveWithoutTimeEndsOnItsEndPointEvenInAFrameWithoutTime) {
  VS_TRANSFORM3 target;
  int done = 0;
  VCBot_Move move(&target, {5, 6, 0}, {30, 40, 0}, 0.0f, 0.0f);
  move.setCompletion(countCall, counterData(&done));
  EXPECT_FLOAT_EQ(target.position.x, 5.0f) << "put on the begin point at construction";
  updateBot(move, 0.0f);
  EXPECT_EQ(updateBot(move, 0.0f), kFinished);
  EXPECT_FLOAT_EQ(target.position.x, 30.0f);
  EXPECT_FLOAT_EQ(target.position.y, 40.0f);
  EXPECT_EQ(done, 1);
}

std::vector<float> runBlob(VCBot_Blob& blob, const VS_TRANSFORM3& target, int* done) {
  std::vector<float> scales;
  updateBot(blob, 1.0f / 16);  // start
  for (int i = 0; i < 100 && updateBot(blob, 1.0f / 16) == 0; ++i) {
    EXPECT_FLOAT_EQ(target.scale.x, target.scale.y);
    EXPECT_FLOAT_EQ(target.scale.z, 1.0f);
    scales.push_back(target.scale.x);
  }
  EXPECT_EQ(*done, 1);
  return scales;
}

TEST(ScriptedBot, BlobGrowsThenWobblesAroundItsEndScaleWithADampedSwing) {
  VS_TRANSFORM3 target;
  int done = 0;
  const float amplitude = 0.2f, decay = 0.5f;
  VCBot_Blob blob(1.0f, amplitude, &target, 2.0f, decay, 0.5f, 1.0f, 0.0f);
  blob.setCompletion(countCall, counterData(&done));
  EXPECT_EQ(blob.name, "VCBot_Blob");
  EXPECT_FLOAT_EQ(target.scale.x, 0.5f);

  const std::vector<float> scales = runBlob(blob, target, &done);
  ASSERT_EQ(scales.size(), 17u) << "one tick per sixteenth of the duration, both ends included";
  EXPECT_FLOAT_EQ(scales[0], 0.5f);
  EXPECT_FLOAT_EQ(scales[4], 0.75f);
  // The growth runs f times as fast as the duration: full size at u = 1 / f.
  EXPECT_FLOAT_EQ(scales[8], 1.0f);
  bool above = false, below = false;
  for (std::size_t i = 9; i < scales.size(); ++i) {
    const float u = i / 16.0f;
    EXPECT_LE(std::fabs(scales[i] - 1.0f), amplitude * std::exp(-kTwoPi * decay * u) + 1e-6f) << u;
    above = above || scales[i] > 1.0f;
    below = below || scales[i] < 1.0f;
  }
  EXPECT_TRUE(above && below) << "it swings to both sides";
}

TEST(ScriptedBot, BlobStaysFiniteWithAStronglyNegativeDecayOrNoDuration) {
  for (const float duration : {1.0f, 0.0f}) {
    SCOPED_TRACE(duration);
    VS_TRANSFORM3 target;
    int done = 0;
    VCBot_Blob blob(duration, 1.0f, &target, 3.0f, -50.0f, 0.5f, 1.0f, 0.0f);
    blob.setCompletion(countCall, counterData(&done));
    for (const float scale : runBlob(blob, target, &done)) {
      EXPECT_TRUE(std::isfinite(scale));
      EXPECT_LE(std::fabs(scale - 1.0f), 1000.0f);
    }
  }
}

}  // namespace
