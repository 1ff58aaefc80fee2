#include "engine/platform/text_conversion.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Reads a leading decimal integer (white space skipped) into value, clamped to [low, high].
bool parseClamped(const std::string& text, long long low, long long high, long long& value) {
  const char* start = text.c_str();
  char* end = nullptr;
  const long long read = std::strtoll(start, &end, 10);
  if (end == start) return false;
  value = read < low ? low : (read > high ? high : read);
  return true;
}

// A trailing delimiter gives no empty last part; a leading one gives an empty first part.
void splitInto(const std::string& text, std::string_view delimiter, bool drop, VS_STRING_QUEUE& queue) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t found = text.find(delimiter, start);
    if (found == std::string::npos) {
      queue.push_back(text.substr(start));
      return;
    }
    queue.push_back(text.substr(start, found - start + (drop ? 0 : delimiter.size())));
    start = found + delimiter.size();
  }
}

// The length of the plain decimal number at text (sign, digits with an optional point, an optional
// exponent), 0 when none stands there. The C library's readers also take "nan", "inf" and
// hexadecimal, which the integer forms read as no number.
std::size_t decimalLength(const char* text) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') ++i;
  std::size_t digits = 0;
  for (; digit(text[i]); ++i) ++digits;
  if (text[i] == '.')
    for (++i; digit(text[i]); ++i) ++digits;
  if (digits == 0) return 0;
  if (text[i] == 'e' || text[i] == 'E') {
    std::size_t e = i + 1;
    if (text[e] == '+' || text[e] == '-') ++e;
    if (digit(text[e])) {
      while (digit(text[e])) ++e;
      i = e;
    }
  }
  return i;
}

std::wstring widenAscii(const std::string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

std::string intToString(int value) { return std::to_string(value); }

std::string unsignedToString(std::uint32_t value) { return std::to_string(value); }

std::string floatToString(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}

std::string boolToString(bool value) { return value ? "1" : "0"; }

bool parseInt(int& out, const std::string& text) {
  long long value = 0;
  if (!parseClamped(text, INT_MIN, INT_MAX, value)) return false;
  out = static_cast<int>(value);
  return true;
}

bool parseUnsigned(std::uint32_t& out, const std::string& text) {
  // A negative number keeps its two's-complement bits, so "-1" reads as 4294967295.
  long long value = 0;
  if (!parseClamped(text, INT_MIN, UINT32_MAX, value)) return false;
  out = static_cast<std::uint32_t>(value);
  return true;
}

bool decimalToFloat(const char* text, float& out) {
  if (!text) return false;
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  const std::size_t length = decimalLength(text);
  if (length == 0) return false;
  // Read straight as a float, so that a huge number becomes infinity instead of an out-of-range
  // double to float conversion.
  out = std::strtof(std::string(text, length).c_str(), nullptr);
  return true;
}

float decimalToFloat(const char* text) {
  float value = 0.0f;
  decimalToFloat(text, value);
  return value;
}

bool parseFloat(float& out, const std::string& text) { return decimalToFloat(text.c_str(), out); }

int stringToInt(const std::string& text) {
  int value = 0;
  parseInt(value, text);
  return value;
}

bool stringToBool(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return stringToInt(text) != 0;
}

std::uint32_t hexToUnsigned(const std::string& text) {
  const unsigned long long value = std::strtoull(text.c_str(), nullptr, 16);
  return value > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(value);
}

std::wstring intToWideString(int value) { return widenAscii(intToString(value)); }

std::wstring unsignedToWideString(std::uint32_t value) { return widenAscii(unsignedToString(value)); }

VS_STRING_QUEUE splitString(const std::string& text, char delimiter, bool drop) {
  VS_STRING_QUEUE queue;
  splitInto(text, std::string_view(&delimiter, 1), drop, queue);
  return queue;
}

void splitStringInto(const std::string& text, char delimiter, bool drop, VS_STRING_QUEUE& queue) {
  splitInto(text, std::string_view(&delimiter, 1), drop, queue);
}

VS_STRING_QUEUE splitStringAt(const std::string& text, const std::string& delimiter) {
  VS_STRING_QUEUE queue;
  if (delimiter.empty()) {
    if (!text.empty()) queue.push_back(text);
    return queue;
  }
  splitInto(text, delimiter, true, queue);
  return queue;
}

void toForwardSlashes(std::string& text) {
  for (char& c : text)
    if (c == '\\') c = '/';
}

void parseVector2(const std::string& text, VS_VECTOR2& out) {
  const VS_STRING_QUEUE parts = splitString(text, ' ');
  if (parts.size() < 2) return;
  out.x = decimalToFloat(parts[0].c_str());
  out.y = decimalToFloat(parts[1].c_str());
}

void parseRect(const std::string& text, float out[4]) {
  const VS_STRING_QUEUE parts = splitString(text, ' ');
  if (parts.size() < 4) return;
  for (int i = 0; i < 4; ++i) out[i] = decimalToFloat(parts[i].c_str());
}

void parsePoint3(const std::string& text, VS_POINT3& out) {
  const VS_STRING_QUEUE parts = splitString(text, ' ');
  if (parts.size() < 3) return;
  out.x = decimalToFloat(parts[0].c_str());
  out.y = decimalToFloat(parts[1].c_str());
  out.z = decimalToFloat(parts[2].c_str());
}

void parseIntPair(const std::string& text, int& first, int& second) {
  const VS_STRING_QUEUE parts = splitString(text, ' ');
  if (parts.size() < 2) return;
  first = stringToInt(parts[0]);
  second = stringToInt(parts[1]);
}

void parseColorBytes(const std::string& text, std::uint32_t& color) {
  const VS_STRING_QUEUE parts = splitString(text, ' ');
  if (parts.size() < 4) return;
  std::uint32_t packed = 0;
  for (int i = 0; i < 4; ++i)
    packed = (packed << 8) | (static_cast<std::uint32_t>(stringToInt(parts[i])) & 0xFFu);
  color = packed;
}

void parseHexColor(const std::string& text, std::uint32_t& color) {
  const char* start = text.c_str();
  char* end = nullptr;
  const unsigned long long value = std::strtoull(start, &end, 16);
  if (end == start) return;
  color = value > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(value);
}

std::uint32_t colorToArgb(const VS_COLORf& color) {
  auto channel = [](float c) -> std::uint32_t {
    if (c >= 1.0f) return 255;
    if (!(c > 0.0f)) return 0;  // also NaN
    return static_cast<std::uint32_t>(c * 255.0f + 0.5f);
  };
  return channel(color.a) << 24 | channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
}

std::wstring utf8ToWide(const std::string& text) {
  constexpr wchar_t kReplacement = 0xFFFD;
  std::wstring wide;
  wide.reserve(text.size());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    std::uint32_t code = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
      wide.push_back(static_cast<wchar_t>(lead));
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
      wide.push_back(kReplacement);
      ++i;
      continue;
    }
    int taken = 1;
    while (taken < length && i + taken < size &&
           (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
      ++taken;
    }
    // A cut or malformed sequence becomes one replacement; the next byte starts afresh.
    const bool valid =
        taken == length && code >= minimum && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    wide.push_back(valid ? static_cast<wchar_t>(code) : kReplacement);
    i += taken;
  }
  return wide;
}

std::string wideToUtf8(const std::wstring& text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (const wchar_t character : text) {
    std::uint32_t code = static_cast<std::uint32_t>(character);
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
      narrow.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      narrow.push_back(static_cast<char>(0xC0 | (code >> 6)));
      narrow.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      narrow.push_back(static_cast<char>(0xE0 | (code >> 12)));
      narrow.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      narrow.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      narrow.push_back(static_cast<char>(0xF0 | (code >> 18)));
      narrow.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      narrow.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      narrow.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return narrow;
}

std::string validUtf8(const std::string& text) { return wideToUtf8(utf8ToWide(text)); }
