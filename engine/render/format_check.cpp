#include "engine/render/format_check.h"

#include <cstdarg>

#include "engine/platform/wide_format.h"

namespace {

char normalised(char conversion) { return conversion == 'i' ? 'd' : conversion; }

}  // namespace

std::string formatConversions(const wchar_t* format) {
  std::string conversions;
  if (!format) return conversions;
  // The same reading as the formatter's: flag "0", width, "." precision, "l", then the letter.
  const wchar_t* p = format;
  while (*p) {
    if (*p++ != L'%') continue;
    if (*p == L'%') {
      ++p;
      continue;
    }
    if (*p == L'0') ++p;
    while (*p >= L'0' && *p <= L'9') ++p;
    if (*p == L'.') {
      ++p;
      while (*p >= L'0' && *p <= L'9') ++p;
    }
    if (*p == L'l') ++p;
    const wchar_t conversion = *p;
    if (conversion == L'\0') break;
    ++p;
    if (conversion == L'd' || conversion == L'i') conversions += 'd';
    if (conversion == L'f') conversions += 'f';
    if (conversion == L's') conversions += 's';
  }
  return conversions;
}

bool formatHoldsExactly(const wchar_t* format, const char* conversions) {
  if (!format) return false;
  const std::string found = formatConversions(format);
  std::string expected;
  for (const char* c = conversions ? conversions : ""; *c; ++c) expected += normalised(*c);
  return found == expected;
}

int copyLiteral(wchar_t* buffer, std::size_t length, const wchar_t* text) {
  if (!buffer || length == 0 || !text) return 0;
  std::size_t count = 0;
  while (text[count]) {
    if (count + 1 >= length) {
      buffer[count] = L'\0';
      return -1;
    }
    buffer[count] = text[count];
    ++count;
  }
  buffer[count] = L'\0';
  return static_cast<int>(count);
}

int formatChecked(wchar_t* buffer, std::size_t length, const wchar_t* format, const char* conversions, ...) {
  if (!formatHoldsExactly(format, conversions)) return copyLiteral(buffer, length, format);
  va_list arguments;
  va_start(arguments, conversions);
  const int result = wideFormatV(buffer, length, format, arguments);
  va_end(arguments);
  return result;
}
