// The shared generator's sequence from its start state.
#include "engine/render/shared_random.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedRandom, StartsFromZeroWithTheKnownSequence) {
  gRandomState = 0;
  EXPECT_EQ(nextRandom(), 1013904223u);
  EXPECT_EQ(nextRandom(), 1196435762u);
  EXPECT_EQ(gRandomState, 1196435762u);
  // The fraction is the next state's upper 16 bits over 65535.
  const std::uint32_t next = 1196435762u * 1664525u + 1013904223u;
  EXPECT_FLOAT_EQ(nextRandomFraction(), static_cast<float>(next >> 16) / 65535.0f);
}

TEST(SharedRandom, FractionCoversZeroToOne) {
  gRandomState = 0;
  for (int i = 0; i < 1000; ++i) {
    const float f = nextRandomFraction();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
}

}  // namespace
