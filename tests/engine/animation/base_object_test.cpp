#include "engine/animation/base_object.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/animation/tween_bot.h"
#include "scripted_object.h"

namespace {

TEST(BaseObject, FreshObjectHasTheDefaults) {
  ScriptedObject object("o", nullptr);
  const VEL::VC_BASE& base = object;
  EXPECT_EQ(base.name, "nonamed");
  EXPECT_EQ(base.lastName, "nolastname");
  EXPECT_EQ(base.id, 0x64696f6e);
  char bytes[4];
  std::memcpy(bytes, &base.id, 4);
  EXPECT_EQ(std::string(bytes, 4), "noid");
  EXPECT_EQ(base.sortKey, 0.0f);
  EXPECT_EQ(base.owner, nullptr);
  EXPECT_EQ(base.updateGroup, 1);
  EXPECT_EQ(base.drawGroup, 1);
}

TEST(BaseObject, BuiltInBotSortKeyHasItsBitPattern) {
  const float key = VEL::VC_TWEEN_BASE::SORT_KEY;
  std::uint32_t bits;
  std::memcpy(&bits, &key, 4);
  EXPECT_EQ(bits, 0x7f7fc99eu);
}

}  // namespace
