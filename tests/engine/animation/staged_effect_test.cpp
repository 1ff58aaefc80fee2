#include "engine/animation/staged_effect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/sleep_bots.h"
#include "engine/platform/app_frame.h"
#include "scripted_object.h"

namespace {

using Log = std::vector<std::string>;
using Effect = VEL::G_EFFECT_T<int>;

// Stage ends are logged as "end:<argument>".
void logEnd(void* context, int argument) {
  static_cast<Log*>(context)->push_back("end:" + std::to_string(argument));
}

Effect::VS_STAGE_CALLBACK logTo(Log& log) {
  Effect::VS_STAGE_CALLBACK callback;
  callback.context = &log;
  callback.function = logEnd;
  return callback;
}

TEST(StagedEffect, StagesRunOneAfterAnotherAndEachEndCallsItsOwnArgument) {
  Log log;
  Effect effect;
  for (int stage = 1; stage <= 3; ++stage) {
    effect.addStage(stage * 10, logTo(log));
    effect.lastStage()->add(std::make_unique<VEL::VC_BOT_SLEEP>(1.0f));
  }
  gFrameDelta = 0.25f;
  int updates = 0;
  std::vector<int> endedAt;
  bool done = false;
  while (!done && updates < 100) {
    const std::size_t before = log.size();
    done = effect.update();
    ++updates;
    if (log.size() != before) endedAt.push_back(updates);
  }
  EXPECT_TRUE(done);
  EXPECT_EQ(log, (Log{"end:10", "end:20", "end:30"}));
  // A one-second sleep finishes at its fourth update of 0.25 s; each stage starts the update after.
  EXPECT_EQ(endedAt, (std::vector<int>{4, 8, 12}));
  EXPECT_FALSE(effect.update()) << "no stage left";
}

TEST(StagedEffect, StageWithoutBotsEndsAtTheFirstUpdateThatReachesIt) {
  Log log;
  Effect effect;
  effect.addStage(1, logTo(log));
  effect.addStage();  // no callback
  effect.addStage(3, logTo(log));
  EXPECT_FALSE(effect.update());
  EXPECT_EQ(log, (Log{"end:1"})) << "one stage ends per update";
  EXPECT_FALSE(effect.update());
  EXPECT_TRUE(effect.update());
  EXPECT_EQ(log, (Log{"end:1", "end:3"}));
}

TEST(StagedEffect, EffectsThatEndAreRemovedAndTheOneBehindStillRuns) {
  Log log;
  std::vector<std::unique_ptr<VEL::G_EFFECT_BASE>> effects;
  for (int i = 0; i < 3; ++i) {
    auto effect = std::make_unique<Effect>();
    effect->addStage(i, logTo(log));
    if (i == 2) effect->lastStage()->add(std::make_unique<ScriptedObject>("running", &log));
    effects.push_back(std::move(effect));
  }
  VEL::G_EFFECT_BASE* survivor = effects[2].get();
  VEL::updateEffects(effects);
  EXPECT_EQ(log, (Log{"end:0", "end:1", "running:1"}));
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].get(), survivor);
  VEL::deleteEffects(effects);
  EXPECT_TRUE(effects.empty());
  EXPECT_EQ(log.back(), "running:deleted");
}

TEST(StagedEffect, DeletingAnEffectFreesTheBotsItsStagesStillHold) {
  Log log;
  {
    Effect effect;
    effect.addStage(1, logTo(log));
    effect.lastStage()->add(std::make_unique<ScriptedObject>("current", &log));
    effect.addStage(2, logTo(log));
    effect.lastStage()->add(std::make_unique<ScriptedObject>("waiting", &log));
    effect.update();
  }
  EXPECT_EQ(log, (Log{"current:1", "current:deleted", "waiting:deleted"}));
}

TEST(StagedEffect, StageCallbackMayStartAnotherEffectInTheSameVector) {
  std::vector<std::unique_ptr<VEL::G_EFFECT_BASE>> effects;
  struct Context {
    std::vector<std::unique_ptr<VEL::G_EFFECT_BASE>>* effects;
    int started = 0;
  } context{&effects};
  Effect::VS_STAGE_CALLBACK spawn;
  spawn.context = &context;
  spawn.function = [](void* c, int) {
    auto* ctx = static_cast<Context*>(c);
    // Enough to make the vector move its storage.
    for (int i = 0; i < 16; ++i) {
      auto next = std::make_unique<Effect>();
      next->addStage();
      ctx->effects->push_back(std::move(next));
      ++ctx->started;
    }
  };
  auto first = std::make_unique<Effect>();
  first->addStage(0, spawn);
  effects.push_back(std::move(first));
  VEL::updateEffects(effects);
  EXPECT_EQ(context.started, 16);
  // The new effects were reached in the same call and ended there too.
  EXPECT_TRUE(effects.empty());
}

}  // namespace
