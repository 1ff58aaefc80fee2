#include "game/gameplay/bonus_amount_text.h"

#include <gtest/gtest.h>

namespace {

TEST(BonusAmountText, OnlyAFormatWithExactlyOneIntegerTakesTheAmount) {
  const struct {
    const wchar_t* format;
    const wchar_t* shown;
  } cases[] = {
      {L"+%d", L"+5"},
      {L"%i coins", L"5 coins"},
      {L"%03d", L"005"},
      {L"100%% +%ld", L"100% +5"},
      // Anything else is shown as it stands: no conversion, two, or another kind.
      {L"Bonus!", L"Bonus!"},
      {L"%d and %d", L"%d and %d"},
      {L"+%s", L"+%s"},
      {L"+%f", L"+%f"},
      {L"50%", L"50%"},
      {L"%x", L"%x"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatBonusAmount(c.format, 5), c.shown) << c.format;
  EXPECT_EQ(formatBonusAmount(std::wstring(600, L'a'), 5).size(), 500u);
}

}  // namespace
