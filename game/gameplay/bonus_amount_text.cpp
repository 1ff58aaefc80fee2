#include "game/gameplay/bonus_amount_text.h"

#include "engine/render/format_check.h"

namespace {
constexpr std::size_t kMaxCharacters = 500;
}  // namespace

std::wstring formatBonusAmount(const std::wstring& format, int amount) {
  wchar_t buffer[kMaxCharacters + 1];
  if (formatChecked(buffer, kMaxCharacters + 1, format.c_str(), "d", amount) == 0) return std::wstring();
  return buffer;
}
