#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/animation/color_bots.h"
#include "engine/animation/move_bots.h"
#include "engine/animation/sleep_bots.h"
#include "engine/animation/transform_bot.h"
#include "engine/platform/app_frame.h"

namespace {

using VEL::VC_BASE;
constexpr int kFinished = VC_BASE::RESULT_FINISHED;

int step(VC_BASE& bot, float dt) {
  gFrameDelta = dt;
  return bot.handleMessage(VC_BASE::MSG_UPDATE, 0, 0, 0, 0);
}

int send(VC_BASE& bot, int message, const void* data = nullptr) {
  return bot.handleMessage(message, 0, 0, 0, reinterpret_cast<std::intptr_t>(data));
}

int countCall(std::intptr_t counter) {
  ++*reinterpret_cast<int*>(counter);
  return 0;
}

VS_CALLBACK counting(int* counter) {
  VS_CALLBACK record;
  record.userData = reinterpret_cast<std::intptr_t>(counter);
  record.function = countCall;
  return record;
}

// A drawable that shows one colour, as a mesh does through its first vertex.
struct FakeMesh {
  std::uint32_t vertexColors[4] = {};
  std::uint32_t color() const { return vertexColors[0]; }
  void setColor(std::uint32_t argb) {
    for (std::uint32_t& c : vertexColors) c = argb;
  }
};

VS_TRANSFORM3 at(float x, float y, float z = 0.0f) {
  VS_TRANSFORM3 t;
  t.position = {x, y, z};
  return t;
}

bool finite(const VS_TRANSFORM3& t) {
  for (const VS_POINT3* p : {&t.position, &t.scale, &t.rotation, &t.pivot})
    if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->z)) return false;
  return true;
}

// Everything a table of bots may target, so that each row can build its bot afresh.
struct Targets {
  std::uint32_t word = 0xFF000000u;
  FakeMesh mesh;
  VS_TRANSFORM3 transform = at(0, 0);
  VS_TRANSFORM3 endSource = at(100, 50);
  VS_TRANSFORM3_AUTO autoTransform;
};

struct Kind {
  const char* name;
  std::function<std::unique_ptr<VC_BASE>(Targets&, float delay)> make;
};

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = {
      {"bot_color",
       [](Targets& t, float d) {
         return VEL::VC_BOT_COLOR::create(1.0f, colorTarget(&t.mesh), 0xFFFFFFFFu, d);
       }},
      {"bot_color",
       [](Targets& t, float d) { return std::make_unique<VEL::VC_BOT_COLOR_VS>(1.0f, &t.word, 0u, d); }},
      {"bot_move",
       [](Targets& t, float d) {
         return std::make_unique<VEL::VC_BOT_MOVE>(1.0f, 0.0f, &t.transform, 100, 0, 0, d);
       }},
      {"nonamed",
       [](Targets& t, float) {
         return std::make_unique<VEL::VC_BOT_MOVE_ON>(1.0f, 0.0f, &t.transform, 10, 0);
       }},
      {"bot_move_quadbezier",
       [](Targets& t, float d) {
         return std::make_unique<VEL::VC_BOT_MOVE_QUADBEZIER>(&t.transform, VS_POINT3{50, 80, 0},
                                                              VS_POINT3{100, 0, 0}, 1.0f, 0.0f, d);
       }},
      {"bot_move_cubebezier",
       [](Targets& t, float d) {
         return std::make_unique<VEL::VC_BOT_MOVE_CUBEBEZIER>(
             &t.transform, VS_POINT3{0, 80, 0}, VS_POINT3{100, 80, 0}, VS_POINT3{100, 0, 0}, 1.0f, 0.0f, d);
       }},
      {"bot_transform",
       [](Targets& t, float d) {
         return std::make_unique<VEL::VC_BOT_TRANSFORM>(1.0f, &t.transform, &t.endSource, d);
       }},
      {"bot_sleep", [](Targets&, float) { return std::make_unique<VEL::VC_BOT_SLEEP>(1.0f); }},
      {"bot_sleep_template",
       [](Targets& t, float d) {
         return VEL::VT_BOT_SLEEP<VS_TRANSFORM3_AUTO>::create(d, &t.autoTransform, VS_TRANSFORM3_AUTO{});
       }},
  };
  return all;
}

// Updates until the bot finishes; the number of updates, or -1 when it never did.
int runToEnd(VC_BASE& bot, float dt, int limit = 100) {
  for (int i = 1; i <= limit; ++i)
    if (step(bot, dt) == kFinished) return i;
  return -1;
}

TEST(TweenBots, BuiltInBotsAreNamedAfterTheirKindAndSortToTheFront) {
  for (const Kind& kind : kinds()) {
    Targets targets;
    const auto bot = kind.make(targets, 0.0f);
    EXPECT_EQ(bot->name, kind.name);
    const bool builtIn = std::string(kind.name) != "nonamed";
    EXPECT_EQ(bot->sortKey, builtIn ? VEL::VC_TWEEN_BASE::SORT_KEY : 0.0f) << kind.name;
    EXPECT_EQ(bot->drawGroup, builtIn ? 0 : 1) << kind.name;
  }
}

TEST(TweenBots, SetCallbackCopiesTheRecordAndNullLeavesItAsItWas) {
  for (const Kind& kind : kinds()) {
    Targets targets;
    const auto bot = kind.make(targets, 0.0f);
    int calls = 0;
    {
      VS_CALLBACK record = counting(&calls);
      record.name = "done";
      EXPECT_EQ(send(*bot, VC_BASE::MSG_SET_CALLBACK, &record), 0);
      record.function = nullptr;  // the bot keeps its own copy
    }
    EXPECT_EQ(send(*bot, VC_BASE::MSG_SET_CALLBACK, nullptr), 0);
    const auto& copied = static_cast<VEL::VC_TWEEN_BASE&>(*bot).callback();
    EXPECT_EQ(copied.name, "done") << kind.name;
    EXPECT_EQ(runToEnd(*bot, 0.25f) > 0, true) << kind.name;
    EXPECT_EQ(calls, 1) << kind.name;
  }
}

TEST(TweenBots, ColourShowsTheElapsedTimeBeforeEachFrameAndEndsTheUpdateAfter) {
  std::uint32_t word = 0x00000000u;
  VEL::VC_BOT_COLOR_VS bot(1.0f, &word, 0xFFFFFFFFu, 0.0f);
  const std::uint32_t expected[] = {0x00000000u, 0x3F3F3F3Fu, 0x7F7F7F7Fu, 0xBFBFBFBFu};
  for (std::uint32_t colour : expected) {
    EXPECT_EQ(step(bot, 0.25f), 0);
    EXPECT_EQ(word, colour);
  }
  EXPECT_EQ(step(bot, 0.25f), kFinished);
  EXPECT_EQ(word, 0xFFFFFFFFu);
}

TEST(TweenBots, ColourChannelsFallAndRiseIndependentlyOnEveryVertexAfterTheDelay) {
  FakeMesh mesh;
  mesh.setColor(0xFF80FF00u);
  auto bot = VEL::VC_BOT_COLOR::create(1.0f, colorTarget(&mesh), 0x0000FF80u, 0.5f);
  mesh.setColor(0xFF80FF00u);
  EXPECT_EQ(step(*bot, 0.25f), 0);
  EXPECT_EQ(step(*bot, 0.25f), 0);  // the delay ends and the start is read
  EXPECT_EQ(step(*bot, 0.25f), 0);
  EXPECT_EQ(mesh.color(), 0xFF80FF00u);
  EXPECT_EQ(step(*bot, 0.25f), 0);
  // alpha 255 - 63.75, red 128 - 32, green kept, blue 0 + 32
  for (std::uint32_t c : mesh.vertexColors) EXPECT_EQ(c, 0xBF60FF20u);
}

TEST(TweenBots, MoveWithoutTimeOrSpeedLastsOneSecond) {
  VS_TRANSFORM3 target = at(0, 0, 5);
  VEL::VC_BOT_MOVE bot(0.0f, 0.0f, &target, 100, 0, 5, 0.0f);
  int calls = 0;
  const VS_CALLBACK record = counting(&calls);
  send(bot, VC_BASE::MSG_SET_CALLBACK, &record);
  for (float x : {0.0f, 25.0f, 50.0f, 75.0f, 100.0f}) {
    EXPECT_EQ(step(bot, 0.25f), 0);
    EXPECT_FLOAT_EQ(target.position.x, x);
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(step(bot, 0.25f), kFinished);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(target.position.x, 100.0f);
}

TEST(TweenBots, MoveTimeIsTheDistanceOverTheSpeed) {
  VS_TRANSFORM3 target = at(0, 0);
  VEL::VC_BOT_MOVE bot(0.0f, 100.0f, &target, 180, 240, 0, 0.0f);  // 300 units away
  int running = 0;
  while (step(bot, 0.5f) == 0) {
    ++running;
    if (running == 4) {
      EXPECT_FLOAT_EQ(target.position.x, 90.0f) << "half way after 1.5 s";
    }
    ASSERT_LT(running, 20);
  }
  EXPECT_EQ(running, 7) << "updates at elapsed 0, 0.5, ... 3.0";
  EXPECT_EQ(target.position.x, 180.0f);
  EXPECT_EQ(target.position.y, 240.0f);
}

TEST(TweenBots, MoveOnCoversItsVectorInFrameSteps) {
  VS_TRANSFORM3 target = at(10, 10, 3);
  VEL::VC_BOT_MOVE_ON bot(0.0f, 0.0f, &target, 30, 40);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(step(bot, 0.25f), 0);
  EXPECT_FLOAT_EQ(target.position.x, 40.0f);  // 50 units in one second along (0.6, 0.8)
  EXPECT_FLOAT_EQ(target.position.y, 50.0f);
  EXPECT_EQ(target.position.z, 3.0f);
  EXPECT_EQ(step(bot, 0.25f), kFinished);
  EXPECT_FLOAT_EQ(target.position.x, 40.0f) << "nothing moves in the update that ends it";
}

TEST(TweenBots, QuadraticEndsExactlyOnItsEndPoint) {
  VS_TRANSFORM3 target = at(0, 0);
  // No time: the time is the distance (100) over the speed.
  VEL::VC_BOT_MOVE_QUADBEZIER bot(&target, {50, 80, 0}, {100, 0, 0}, 0.0f, 100.0f, 0.0f);
  EXPECT_EQ(step(bot, 0.3f), 0);
  EXPECT_GT(target.position.y, 0.0f) << "bends towards the control point";
  target.position.y += 5.0f;  // movement from elsewhere is kept while it runs
  EXPECT_EQ(runToEnd(bot, 0.3f), 3);
  EXPECT_EQ(target.position.x, 100.0f);
  EXPECT_EQ(target.position.y, 0.0f);
}

TEST(TweenBots, CubicEndsOnTheSumOfItsSteps) {
  VS_TRANSFORM3 target = at(0, 0);
  const VS_POINT3 p0{0, 0, 0}, p1{0, 80, 0}, p2{100, 80, 0}, p3{100, 0, 0};
  VEL::VC_BOT_MOVE_CUBEBEZIER bot(&target, p1, p2, p3, 1.0f, 0.0f, 0.0f);
  target.position.x += 7.0f;  // kept: steps are added
  EXPECT_EQ(runToEnd(bot, 0.3f), 5);
  // Four steps of 0.3 reach t = 1.2, past the end point.
  VS_POINT3 expected;
  bezierCubic(expected, p0, p1, p2, p3, 1.2f);
  EXPECT_NEAR(target.position.x, expected.x + 7.0f, 1e-3);
  EXPECT_NEAR(target.position.y, expected.y, 1e-3);
  EXPECT_NE(target.position.y, p3.y);
}

TEST(TweenBots, TransformMovesEveryValueToTheSourcesWorldTransform) {
  VS_TRANSFORM3 parent = at(100, 0);
  VS_TRANSFORM3 source = at(10, 20);
  source.scale = {2, 2, 1};
  source.rotation = {0, 0, 1};
  source.pivot = {4, 4, 0};
  source.parent = &parent;
  VS_TRANSFORM3 other;
  VS_TRANSFORM3 target = at(0, 0);
  target.parent = &other;
  VEL::VC_BOT_TRANSFORM bot(1.0f, &target, &source, 0.0f);
  source.position.x = 999;  // the end was taken at construction
  EXPECT_EQ(step(bot, 0.5f), 0);
  EXPECT_FLOAT_EQ(target.position.x, 55.0f);
  EXPECT_FLOAT_EQ(target.scale.x, 1.5f);
  EXPECT_FLOAT_EQ(target.rotation.z, 0.5f);
  EXPECT_FLOAT_EQ(target.pivot.x, 2.0f);
  EXPECT_EQ(step(bot, 0.5f), 0);
  EXPECT_EQ(target.position.x, 110.0f) << "f exactly 1 gives the end";
  EXPECT_EQ(step(bot, 0.5f), kFinished);
  EXPECT_EQ(target.position.y, 20.0f);
  EXPECT_EQ(target.parent, &other);
}

TEST(TweenBots, ZeroLengthOrZeroDurationEndsAtTheFirstUpdateWithTheEndState) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<VC_BASE>(VS_TRANSFORM3&, const VS_TRANSFORM3&)> make;
  };
  const Case cases[] = {
      {"move by speed",
       [](VS_TRANSFORM3& t, const VS_TRANSFORM3&) {
         return std::make_unique<VEL::VC_BOT_MOVE>(0.0f, 50.0f, &t, 10, 20, 0, 0.0f);
       }},
      {"move-on by speed",
       [](VS_TRANSFORM3& t, const VS_TRANSFORM3&) {
         return std::make_unique<VEL::VC_BOT_MOVE_ON>(0.0f, 50.0f, &t, 0, 0);
       }},
      {"quadratic by speed",
       [](VS_TRANSFORM3& t, const VS_TRANSFORM3&) {
         return std::make_unique<VEL::VC_BOT_MOVE_QUADBEZIER>(&t, VS_POINT3{40, 40, 0}, VS_POINT3{10, 20, 0},
                                                              0.0f, 50.0f, 0.0f);
       }},
      {"cubic by speed",
       [](VS_TRANSFORM3& t, const VS_TRANSFORM3&) {
         return std::make_unique<VEL::VC_BOT_MOVE_CUBEBEZIER>(&t, VS_POINT3{40, 40, 0}, VS_POINT3{0, 40, 0},
                                                              VS_POINT3{10, 20, 0}, 0.0f, 50.0f, 0.0f);
       }},
      {"transform of duration 0",
       [](VS_TRANSFORM3& t, const VS_TRANSFORM3& end) {
         return std::make_unique<VEL::VC_BOT_TRANSFORM>(0.0f, &t, &end, 0.0f);
       }},
  };
  for (const Case& c : cases) {
    for (float dt : {0.0f, 0.25f}) {
      VS_TRANSFORM3 target = at(10, 20);
      const VS_TRANSFORM3 end = at(10, 20);
      auto bot = c.make(target, end);
      EXPECT_EQ(step(*bot, dt), kFinished) << c.name << " dt " << dt;
      EXPECT_TRUE(finite(target)) << c.name << " dt " << dt;
      EXPECT_EQ(target.position.x, 10.0f) << c.name;
      EXPECT_EQ(target.position.y, 20.0f) << c.name;
    }
  }
}

TEST(TweenBots, TransformOfDurationZeroAfterADelayWritesTheEnd) {
  VS_TRANSFORM3 target = at(0, 0);
  const VS_TRANSFORM3 end = at(30, 40);
  VEL::VC_BOT_TRANSFORM bot(0.0f, &target, &end, 0.25f);
  EXPECT_EQ(step(bot, 0.25f), 0);
  EXPECT_EQ(target.position.x, 0.0f);
  EXPECT_EQ(step(bot, 0.0f), kFinished);
  EXPECT_EQ(target.position.x, 30.0f);
  EXPECT_TRUE(finite(target));
}

// Callbacks fired by a finish message and the update after it.
TEST(TweenBots, FinishThenUpdateFiresTheCallbackTwiceExceptForTheTransform) {
  struct Case {
    std::size_t kind;
    int calls;
  };
  // Rows of kinds(): colour, colour word, move, quadratic, cubic, transform, sleep.
  const Case cases[] = {{0, 2}, {1, 2}, {2, 2}, {4, 2}, {5, 2}, {6, 1}, {7, 2}};
  for (const Case& c : cases) {
    const Kind& kind = kinds()[c.kind];
    Targets targets;
    auto bot = kind.make(targets, 0.0f);
    int calls = 0;
    const VS_CALLBACK record = counting(&calls);
    send(*bot, VC_BASE::MSG_SET_CALLBACK, &record);
    step(*bot, 0.25f);
    EXPECT_EQ(send(*bot, VC_BASE::MSG_FINISH), 0) << kind.name;
    EXPECT_EQ(step(*bot, 0.25f), kFinished) << kind.name;
    EXPECT_EQ(calls, c.calls) << kind.name;
  }
}

TEST(TweenBots, FinishDuringTheDelayNeitherTouchesALostTargetNorReplaysTheCurve) {
  struct Case {
    std::size_t kind;
    float endX;  // where the target stands once the bot has ended
    int calls;
  };
  // Colour, move, quadratic, cubic (never writes its end), transform.
  const Case cases[] = {{0, 0.0f, 2}, {2, 100.0f, 2}, {4, 100.0f, 2}, {5, 0.0f, 2}, {6, 100.0f, 1}};
  for (const Case& c : cases) {
    const Kind& kind = kinds()[c.kind];
    Targets targets;
    auto bot = kind.make(targets, 0.5f);
    int calls = 0;
    const VS_CALLBACK record = counting(&calls);
    send(*bot, VC_BASE::MSG_SET_CALLBACK, &record);
    EXPECT_EQ(step(*bot, 0.25f), 0);
    EXPECT_EQ(send(*bot, VC_BASE::MSG_FINISH), 0);
    const VS_TRANSFORM3 afterFinish = targets.transform;
    EXPECT_EQ(step(*bot, 0.25f), 0) << kind.name << ": the delay phase still ends first";
    EXPECT_EQ(step(*bot, 0.25f), kFinished) << kind.name;
    EXPECT_EQ(targets.transform.position.x, c.endX) << kind.name;
    EXPECT_EQ(targets.transform.position.y, afterFinish.position.y) << kind.name << ": no curve ran again";
    EXPECT_EQ(calls, c.calls) << kind.name;
    if (c.kind == 0) {
      EXPECT_EQ(targets.mesh.color(), 0xFFFFFFFFu);
    }
  }
}

TEST(TweenBots, SleepEndsWithItsCallbackAndTheTemplateWritesItsValue) {
  int calls = 0;
  const VS_CALLBACK record = counting(&calls);
  VEL::VC_BOT_SLEEP sleep(0.5f, &record);
  EXPECT_EQ(step(sleep, 0.25f), 0);
  EXPECT_EQ(step(sleep, 0.25f), kFinished);
  EXPECT_EQ(calls, 1);

  VS_TRANSFORM3_AUTO target;
  VS_TRANSFORM3 parent;
  VS_TRANSFORM3_AUTO shown;
  shown.position = {512, 300, 0};
  shown.autoX = 0.5f;
  shown.parent = &parent;
  auto placer = VEL::VT_BOT_SLEEP<VS_TRANSFORM3_AUTO>::create(0.5f, &target, shown);
  EXPECT_EQ(send(*placer, VC_BASE::MSG_FINISH), 0) << "not handled";
  EXPECT_EQ(step(*placer, 0.25f), 0);
  EXPECT_EQ(target.position.x, 0.0f);
  EXPECT_EQ(step(*placer, 0.25f), kFinished);
  EXPECT_EQ(target.position.x, 512.0f);
  EXPECT_EQ(target.autoX, 0.5f);
  EXPECT_EQ(target.parent, &parent);

  auto untargeted = VEL::VT_BOT_SLEEP<VS_TRANSFORM3_AUTO>::create(0.0f, nullptr, shown);
  EXPECT_EQ(step(*untargeted, 0.25f), kFinished);
}

}  // namespace
