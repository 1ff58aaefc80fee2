#include "engine/platform/wide_format.h"

#include <climits>
#include <cwchar>

namespace {

// The output window: at most length - 1 characters, then the terminator.
class WideOutput {
 public:
  WideOutput(wchar_t* buffer, std::size_t length) : buffer_(buffer), limit_(length - 1) {}

  // False once the buffer is full; the character is then dropped.
  bool put(wchar_t c) {
    if (count_ >= limit_) {
      full_ = true;
      return false;
    }
    buffer_[count_++] = c;
    return true;
  }
  bool pad(wchar_t c, long long times) {
    for (long long i = 0; i < times; ++i)
      if (!put(c)) return false;
    return true;
  }
  bool full() const { return full_; }
  int finish() {
    buffer_[count_] = L'\0';
    return full_ ? -1 : static_cast<int>(count_);
  }
  int abandon() {
    buffer_[count_] = L'\0';
    return 0;
  }

 private:
  wchar_t* buffer_;
  std::size_t limit_;
  std::size_t count_ = 0;
  bool full_ = false;
};

// Widths and precisions beyond these are clamped: the "f" text must fit its scratch buffer
// (a double has at most 309 integer digits).
constexpr int kMaxFloatWidth = 400;
constexpr int kMaxFloatPrecision = 64;
constexpr int kFloatScratch = 512;

int readNumber(const wchar_t*& p) {
  long long value = 0;
  while (*p >= L'0' && *p <= L'9') {
    if (value < INT_MAX) value = value * 10 + (*p - L'0');
    ++p;
  }
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// Writes a non-negative number of at most three digits and moves s past it.
void appendDecimal(wchar_t*& s, int value) {
  if (value >= 100) *s++ = static_cast<wchar_t>(L'0' + value / 100);
  if (value >= 10) *s++ = static_cast<wchar_t>(L'0' + value / 10 % 10);
  *s++ = static_cast<wchar_t>(L'0' + value % 10);
}

bool writeInteger(WideOutput& out, int value, bool zeroPad, int width) {
  wchar_t digits[16];
  int count = 0;
  const bool negative = value < 0;
  long long magnitude = negative ? -static_cast<long long>(value) : value;
  do {
    digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  const long long padding = static_cast<long long>(width) - count - (negative ? 1 : 0);
  if (!zeroPad && !out.pad(L' ', padding)) return false;
  if (negative && !out.put(L'-')) return false;
  if (zeroPad && !out.pad(L'0', padding)) return false;
  while (count > 0)
    if (!out.put(digits[--count])) return false;
  return true;
}

// glibc's swprintf reads %s as a narrow string, so only the float conversion goes to the C
// library, with a conversion string rebuilt from the parsed flag, width and precision alone.
bool writeFloat(WideOutput& out, double value, bool zeroPad, int width, int precision) {
  wchar_t conversion[16];
  wchar_t* s = conversion;
  *s++ = L'%';
  if (zeroPad) *s++ = L'0';
  if (width >= 0) appendDecimal(s, width > kMaxFloatWidth ? kMaxFloatWidth : width);
  if (precision >= 0) {
    *s++ = L'.';
    appendDecimal(s, precision > kMaxFloatPrecision ? kMaxFloatPrecision : precision);
  }
  *s++ = L'f';
  *s = L'\0';
  wchar_t text[kFloatScratch];
  if (std::swprintf(text, kFloatScratch, conversion, value) < 0) return true;
  for (const wchar_t* p = text; *p; ++p)
    if (!out.put(*p)) return false;
  return true;
}

bool writeString(WideOutput& out, const wchar_t* text, int width) {
  const long long padding = static_cast<long long>(width) - static_cast<long long>(std::wcslen(text));
  if (!out.pad(L' ', padding)) return false;
  for (const wchar_t* p = text; *p; ++p)
    if (!out.put(*p)) return false;
  return true;
}

}  // namespace

int wideFormat(wchar_t* buffer, std::size_t length, const wchar_t* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int result = wideFormatV(buffer, length, format, arguments);
  va_end(arguments);
  return result;
}

int wideFormatV(wchar_t* buffer, std::size_t length, const wchar_t* format, va_list arguments) {
  if (length == 0 || !format || !buffer) return 0;
  WideOutput out(buffer, length);
  const wchar_t* p = format;
  while (*p && !out.full()) {
    if (*p != L'%') {
      out.put(*p++);
      continue;
    }
    ++p;
    if (*p == L'%') {
      out.put(*p++);
      continue;
    }
    const bool zeroPad = *p == L'0';
    if (zeroPad) ++p;
    const int width = (*p >= L'0' && *p <= L'9') ? readNumber(p) : -1;
    int precision = -1;
    if (*p == L'.') {
      ++p;
      precision = readNumber(p);
    }
    if (*p == L'l') ++p;
    const wchar_t conversion = *p;
    if (conversion == L'\0') break;
    ++p;
    switch (conversion) {
      case L'd':
      case L'i':
        writeInteger(out, va_arg(arguments, int), zeroPad, width);
        break;
      case L'f':
        writeFloat(out, va_arg(arguments, double), zeroPad, width, precision);
        break;
      case L's': {
        const wchar_t* text = va_arg(arguments, const wchar_t*);
        if (!text) return out.abandon();
        writeString(out, text, width);
        break;
      }
      default:
        out.put(conversion);
        break;
    }
  }
  // Output that exactly fills the buffer at the end of the format is complete, not cut.
  return out.finish();
}
