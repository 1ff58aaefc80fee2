// The guard between texts from data and the wide formatter.
#include "engine/render/format_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FormatCheck, ReadsConversionsAsTheFormatterDoes) {
  struct Case {
    const wchar_t* format;
    const char* conversions;
  };
  const Case cases[] = {
      {L"plain", ""},        {L"100%% done", ""},   {L"%i of %d", "dd"}, {L"%03d", "d"},
      {L"%5.2f km", "f"},    {L"%ls and %s", "ss"}, {L"%x %u %", ""},    {L"%5", ""},
      {L"a %s, %i%%", "sd"}, {L"%.3f%%%s", "fs"},   {L"50% off", ""},    {L"%-5d", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(formatConversions(c.format), c.conversions) << c.format;
}

TEST(FormatCheck, HoldsExactlyWhatTheCallerPasses) {
  EXPECT_TRUE(formatHoldsExactly(L"Hello, %s!", "s"));
  EXPECT_TRUE(formatHoldsExactly(L"+%i", "d"));
  EXPECT_TRUE(formatHoldsExactly(L"+%d", "i"));
  EXPECT_TRUE(formatHoldsExactly(L"no arguments", ""));
  EXPECT_TRUE(formatHoldsExactly(L"no arguments", nullptr));
  EXPECT_FALSE(formatHoldsExactly(L"Hello, %s %s!", "s"));
  EXPECT_FALSE(formatHoldsExactly(L"Hello!", "s"));
  EXPECT_FALSE(formatHoldsExactly(L"%d coins", "s"));
  EXPECT_FALSE(formatHoldsExactly(L"%s gets %d", "ds"));
  EXPECT_FALSE(formatHoldsExactly(nullptr, ""));
}

TEST(FormatCheck, FormatsAMatchingTextAndShowsAnyOtherAsItStands) {
  wchar_t buffer[64];
  EXPECT_EQ(formatChecked(buffer, 64, L"Hello, %s!", "s", L"Ann"), 11);
  EXPECT_EQ(std::wstring(buffer), L"Hello, Ann!");
  // A translation that asks for a string where the caller passes a number is never formatted.
  EXPECT_EQ(formatChecked(buffer, 64, L"%s wins %s", "d", 5), 10);
  EXPECT_EQ(std::wstring(buffer), L"%s wins %s");
  EXPECT_EQ(formatChecked(buffer, 64, L"100%% sure %d", "", 7), 13);
  EXPECT_EQ(std::wstring(buffer), L"100%% sure %d");
}

TEST(FormatCheck, LiteralCopyReportsATextThatDoesNotFit) {
  wchar_t buffer[4];
  EXPECT_EQ(copyLiteral(buffer, 4, L"abc"), 3);
  EXPECT_EQ(std::wstring(buffer), L"abc");
  EXPECT_EQ(copyLiteral(buffer, 4, L"abcd"), -1);
  EXPECT_EQ(std::wstring(buffer), L"abc");
  EXPECT_EQ(copyLiteral(buffer, 4, nullptr), 0);
  EXPECT_EQ(copyLiteral(buffer, 0, L"a"), 0);
}

}  // namespace
