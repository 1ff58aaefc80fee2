#include "engine/platform/member_callback.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Counter {
  void tick() { calls.push_back("tick"); }
  int add(int n) { return total += n; }
  void name(const std::string& text) { calls.push_back(text); }
  void take(float value) { values.push_back(value); }
  std::uint32_t colour() const { return 0xFF102030u; }

  std::vector<std::string> calls;
  std::vector<float> values;
  int total = 0;
};

// The shapes the engine's callbacks come in.
using Slot = int (*)(std::intptr_t);
using SlotWithNumber = int (*)(std::intptr_t, int);
using Hook = void (*)(void*);
using TextHook = void (*)(void*, const std::string&);
using ValueFunction = void (*)(std::intptr_t, const float*);
using Reader = std::uint32_t (*)(const void*);

TEST(MemberCallback, EveryCallbackShapeReachesTheMethodOfTheObjectItsDatumNames) {
  Counter counter;
  const std::intptr_t datum = VEL::callbackData(&counter);

  const Slot slot = VEL::memberCallback<&Counter::tick>;
  EXPECT_EQ(slot(datum), 0) << "a void method answers 0";
  const SlotWithNumber adder = VEL::memberCallback<&Counter::add>;
  EXPECT_EQ(adder(datum, 5), 5);
  EXPECT_EQ(adder(datum, 2), 7) << "the method's own answer";

  const Hook hook = VEL::memberCallback<&Counter::tick>;
  hook(&counter);
  const TextHook named = VEL::memberCallback<&Counter::name>;
  named(&counter, "shown");
  EXPECT_EQ(counter.calls, (std::vector<std::string>{"tick", "tick", "shown"}));

  const ValueFunction value = VEL::memberCallback<&Counter::take>;
  const float alpha = 0.25f;
  value(datum, &alpha);
  EXPECT_EQ(counter.values, std::vector<float>{0.25f}) << "a value handed by pointer arrives as the value";

  const Reader reader = VEL::memberCallback<&Counter::colour>;
  const Counter& constant = counter;
  EXPECT_EQ(reader(&constant), 0xFF102030u) << "a const method reads through a const datum";
}

struct First {
  virtual ~First() = default;
  int first = 1;
};
struct Second {
  void hit() { ++hits; }
  int hits = 0;
};
struct Both : First, Second {};

TEST(MemberCallback, ABaseClassMethodGetsTheAdjustedObject) {
  Both both;
  void* object = VEL::methodObject<&Second::hit>(&both);
  EXPECT_EQ(object, static_cast<Second*>(&both));
  const Hook hook = VEL::memberCallback<&Second::hit>;
  hook(object);
  EXPECT_EQ(both.hits, 1);
  EXPECT_EQ(both.first, 1) << "the other base is untouched";
}

}  // namespace
