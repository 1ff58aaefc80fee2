#include "engine/platform/engine_utilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace {

TEST(EngineUtilitiesTest, FormatTime) {
  const struct {
    float seconds;
    const char* text;
  } rows[] = {
      {0.0f, "00:00"},       {59.9f, "00:59"},      {61.0f, "01:01"},         {3599.9f, "59:59"},
      {3600.0f, "01:00:00"}, {3723.0f, "01:02:03"}, {360000.0f, "100:00:00"},
  };
  for (const auto& row : rows) EXPECT_EQ(formatTime(row.seconds), row.text) << row.seconds;
}

TEST(EngineUtilitiesTest, HotSpotNames) {
  const char* names[] = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID", "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(hotSpotFromName(names[i]), i) << names[i];
  for (const char* other : {"hs_ul", "", "HS_UL ", "HS"}) EXPECT_EQ(hotSpotFromName(other), HS_MID) << other;
}

TEST(EngineUtilitiesTest, PlatformKindLooksAtTheFirstCharacterOnly) {
  const struct {
    const char* name;
    int kind;
  } rows[] = {{"", 0},     {"Windows", 0}, {"OSX", 1},    {"osx", 1}, {"iOS", 2},
              {"IPAD", 2}, {"Android", 3}, {"amazon", 3}, {" iOS", 0}};
  for (const auto& row : rows) EXPECT_EQ(platformKind(row.name), row.kind) << row.name;
}

TEST(EngineUtilitiesTest, ParseIntPairList) {
  using Pairs = std::vector<std::pair<int, int>>;
  EXPECT_EQ(parseIntPairList("1 2|3 4"), (Pairs{{1, 2}, {3, 4}}));
  EXPECT_EQ(parseIntPairList("1 2|"), (Pairs{{1, 2}}));
  EXPECT_EQ(parseIntPairList(""), Pairs{});
  EXPECT_EQ(parseIntPairList("5|-6 7||x y"), (Pairs{{0, 0}, {-6, 7}, {0, 0}, {0, 0}}));
}

// Ends the process with its own code if static destructors ever run.
struct DestructorSentinel {
  ~DestructorSentinel() { std::_Exit(7); }
};

TEST(EngineUtilitiesDeathTest, FatalLoadErrorFromAWorkerThreadEndsWithMinusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("NONOGRAM_NO_MESSAGE_BOX", "1", 1);
        static DestructorSentinel sentinel;
        std::thread worker([] { fatalLoadError("windows/menu.xml"); });
        worker.join();
        std::exit(0);  // not reached
      },
      ::testing::ExitedWithCode(255),
      "\\[windows/menu.xml\\] Ошибка загрузки \"windows/menu.xml\"\\.\n"
      "Файл не найден или ошибка синтаксиса\\. Например: не закрыт какой-либо узел");
}

}  // namespace
