#include "game/gameplay/bonus_amount_text.h"

#include "engine/platform/wide_format.h"

namespace {

constexpr std::size_t kMaxCharacters = 500;

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Whether the format has exactly one %d or %i and nothing else but "%%".
bool takesOneInteger(const std::wstring& format) {
  int conversions = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != L'%') continue;
    ++i;
    if (i < format.size() && format[i] == L'%') continue;
    while (i < format.size() && isDigit(format[i])) ++i;  // "0" flag and width
    if (i < format.size() && format[i] == L'.') {
      ++i;
      while (i < format.size() && isDigit(format[i])) ++i;
    }
    if (i < format.size() && format[i] == L'l') ++i;
    if (i >= format.size() || (format[i] != L'd' && format[i] != L'i')) return false;
    ++conversions;
  }
  return conversions == 1;
}

}  // namespace

std::wstring formatBonusAmount(const std::wstring& format, int amount) {
  if (!takesOneInteger(format)) return format.substr(0, kMaxCharacters);
  wchar_t buffer[kMaxCharacters + 1];
  if (wideFormat(buffer, kMaxCharacters + 1, format.c_str(), amount) == 0) return std::wstring();
  return buffer;
}
