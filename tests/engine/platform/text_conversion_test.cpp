#include "engine/platform/text_conversion.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

TEST(TextConversionTest, NumbersToText) {
  EXPECT_EQ(intToString(-42), "-42");
  EXPECT_EQ(unsignedToString(4294967295u), "4294967295");
  EXPECT_EQ(boolToString(true), "1");
  EXPECT_EQ(boolToString(false), "0");
  EXPECT_EQ(intToWideString(INT_MIN), L"-2147483648");
  EXPECT_EQ(unsignedToWideString(7u), L"7");

  const struct {
    float value;
    const char* text;
  } floats[] = {{0.5f, "0.5"},   {2.0f, "2"},   {2.9f, "2.9"},
                {-1.5f, "-1.5"}, {0.1f, "0.1"}, {1234567.0f, "1.23457e+06"}};
  for (const auto& row : floats) EXPECT_EQ(floatToString(row.value), row.text) << row.value;
}

TEST(TextConversionTest, ParsingReadsTheLeadingNumberAndSaturates) {
  const struct {
    const char* text;
    bool read;
    int value;
  } ints[] = {
      {"12abc", true, 12}, {"  3.7", true, 3},
      {"-5", true, -5},    {"abc", false, 99},
      {"", false, 99},     {"99999999999", true, INT_MAX},
      {"1e20", true, 1},   {"-99999999999", true, INT_MIN},
  };
  for (const auto& row : ints) {
    int value = 99;
    EXPECT_EQ(parseInt(value, row.text), row.read) << row.text;
    EXPECT_EQ(value, row.value) << row.text;
  }

  const struct {
    const char* text;
    bool read;
    std::uint32_t value;
  } unsigneds[] = {
      {"-1", true, 4294967295u},
      {"4294967295", true, 4294967295u},
      {"5000000000", true, 4294967295u},
      {" 17x", true, 17u},
      {"x", false, 99u},
  };
  for (const auto& row : unsigneds) {
    std::uint32_t value = 99;
    EXPECT_EQ(parseUnsigned(value, row.text), row.read) << row.text;
    EXPECT_EQ(value, row.value) << row.text;
  }

  float f = 99.0f;
  EXPECT_TRUE(parseFloat(f, " 2.5x"));
  EXPECT_EQ(f, 2.5f);
  EXPECT_TRUE(parseFloat(f, "1e50"));
  EXPECT_EQ(f, std::numeric_limits<float>::infinity());
  f = 99.0f;
  EXPECT_FALSE(parseFloat(f, "x1"));
  EXPECT_EQ(f, 99.0f);

  EXPECT_EQ(stringToInt("abc"), 0);
  EXPECT_EQ(hexToUnsigned("80FFFFFF"), 0x80FFFFFFu);
  EXPECT_EQ(hexToUnsigned("ff"), 255u);
  EXPECT_EQ(hexToUnsigned("zz"), 0u);
}

TEST(TextConversionTest, FloatsAreReadOnlyInPlainDecimal) {
  // Words and hexadecimal read as no number, as they do for the integer forms.
  const struct {
    const char* text;
    bool read;
    float value;
  } rows[] = {
      {"nan", false, 99},     {"Nancy", false, 99}, {"-inf", false, 99},   {"infinity", false, 99},
      {"0x1A", true, 0},      {"0x1p4", true, 0},   {" +.5x", true, 0.5f}, {"5.", true, 5},
      {"-1.5e2", true, -150}, {"2e", true, 2},      {"2e+", true, 2},      {"1E-1", true, 0.1f},
      {".", false, 99},       {"-", false, 99},     {"\t7", true, 7},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    float value = 99;
    EXPECT_EQ(parseFloat(value, row.text), row.read);
    EXPECT_EQ(value, row.value);
  }

  VS_VECTOR2 v{-1, -1};
  parseVector2("inf 0x10", v);
  EXPECT_EQ(v.x, 0);
  EXPECT_EQ(v.y, 0);
  float rect[4] = {-1, -1, -1, -1};
  parseRect("nan 1 infinity 2", rect);
  EXPECT_EQ(rect[0], 0);
  EXPECT_EQ(rect[2], 0);
  VS_POINT3 p{-1, -1, -1};
  parsePoint3("1 nan 0x8", p);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(p.z, 0);
}

TEST(TextConversionTest, StringToBool) {
  const struct {
    const char* text;
    bool value;
  } rows[] = {{"true", true}, {"false", false}, {"TRUE", false}, {"True", false},
              {"2", true},    {"0", false},     {"", false},     {"1abc", true}};
  for (const auto& row : rows) EXPECT_EQ(stringToBool(row.text), row.value) << row.text;
}

TEST(TextConversionTest, Splitters) {
  enum Mode { Drop, Keep, AtString };
  const struct {
    const char* text;
    const char* delimiter;
    Mode mode;
    VS_STRING_QUEUE parts;
  } rows[] = {
      {"a||b", "|", Drop, {"a", "", "b"}},
      {"a|", "|", Drop, {"a"}},
      {"|a", "|", Drop, {"", "a"}},
      {"|", "|", Drop, {""}},
      {"", "|", Drop, {}},
      {"abc", "|", Drop, {"abc"}},
      {" 3", " ", Drop, {"", "3"}},
      {"a/b/c", "/", Keep, {"a/", "b/", "c"}},
      {"/x/", "/", Keep, {"/", "x/"}},
      {"game::play::now", "::", AtString, {"game", "play", "now"}},
      {"game::", "::", AtString, {"game"}},
      {"::a", "::", AtString, {"", "a"}},
      {"a:b", "::", AtString, {"a:b"}},
      {"", "::", AtString, {}},
  };
  for (const auto& row : rows) {
    const VS_STRING_QUEUE parts = row.mode == AtString
                                      ? splitStringAt(row.text, row.delimiter)
                                      : splitString(row.text, row.delimiter[0], row.mode == Drop);
    EXPECT_EQ(parts, row.parts) << '"' << row.text << "\" at \"" << row.delimiter << '"';
  }

  VS_STRING_QUEUE queue{"first"};
  splitStringInto("a.b", '.', true, queue);
  EXPECT_EQ(queue, (VS_STRING_QUEUE{"first", "a", "b"}));

  std::string path = "a\\b/c\\";
  toForwardSlashes(path);
  EXPECT_EQ(path, "a/b/c/");
}

TEST(TextConversionTest, ParseVector2) {
  const struct {
    const char* text;
    float x, y;
  } rows[] = {
      {"3 4", 3, 4},   {"3", -1, -1}, {" 3", 0, 3}, {"3  4", 3, 0},
      {"1 2 3", 1, 2}, {"a b", 0, 0}, {"", -1, -1},
  };
  for (const auto& row : rows) {
    VS_VECTOR2 v{-1, -1};
    parseVector2(row.text, v);
    EXPECT_EQ(v.x, row.x) << row.text;
    EXPECT_EQ(v.y, row.y) << row.text;
  }
}

TEST(TextConversionTest, OtherParsersNeedEnoughParts) {
  float rect[4] = {-1, -1, -1, -1};
  parseRect("1 2 3", rect);
  EXPECT_EQ(rect[0], -1);
  parseRect("1 2 3.5 4 5", rect);
  EXPECT_EQ(rect[0], 1);
  EXPECT_EQ(rect[1], 2);
  EXPECT_EQ(rect[2], 3.5f);
  EXPECT_EQ(rect[3], 4);

  VS_POINT3 p{-1, -1, -1};
  parsePoint3("1 2", p);
  EXPECT_EQ(p.x, -1);
  parsePoint3("1 2 3", p);
  EXPECT_EQ(p.z, 3);

  int a = -1, b = -1;
  parseIntPair("7", a, b);
  EXPECT_EQ(a, -1);
  parseIntPair("7 -8", a, b);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, -8);
}

TEST(TextConversionTest, PackedColours) {
  const std::uint32_t untouched = 0x12345678;
  const struct {
    const char* text;
    bool hex;
    std::uint32_t color;
  } rows[] = {
      {"255 0 0 255", false, 0xFF0000FF},  // opaque blue
      {"255 0 0", false, untouched},      {"-1 256 1 2 9", false, 0xFF000102},
      {"80FFFFFF", true, 0x80FFFFFF},     {"FF00FF00", true, 0xFF00FF00},
      {"xyz", true, untouched},           {"", true, untouched},
  };
  for (const auto& row : rows) {
    std::uint32_t color = untouched;
    if (row.hex)
      parseHexColor(row.text, color);
    else
      parseColorBytes(row.text, color);
    EXPECT_EQ(color, row.color) << row.text;
  }

  EXPECT_EQ(colorToArgb({1.0f, 0.5f, 0.0f, 2.0f}), 0xFFFF8000u);
  EXPECT_EQ(colorToArgb({-1.0f, 0.2f, 1.0f, 0.0f}), 0x000033FFu);
  EXPECT_EQ(colorToArgb({std::nanf(""), 0.0f, 0.0f, 1.0f}), 0xFF000000u);
  EXPECT_EQ(colorWord(0xAABBCCDD), 0xAABBCCDDu);
}

TEST(TextConversionTest, Utf8AndWideTextRoundTrip) {
  const std::string cyrillic = "\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0";  // Ошибка
  EXPECT_EQ(utf8ToWide(cyrillic), L"\u041E\u0448\u0438\u0431\u043A\u0430");
  const std::wstring mixed = L"a\u00E9\u20AC\U0001F600z";
  EXPECT_EQ(utf8ToWide(wideToUtf8(mixed)), mixed);
  EXPECT_EQ(wideToUtf8(mixed).size(), 1u + 2u + 3u + 4u + 1u);
}

TEST(TextConversionTest, MalformedUtf8BecomesReplacementCharacters) {
  const struct {
    std::string text;
    std::wstring wide;
  } rows[] = {
      {"a\xFF"
       "b",
       L"a\uFFFDb"},        // a byte that starts nothing
      {"\xC3", L"\uFFFD"},  // cut at the end
      {"\xE2\x82"
       "x",
       L"\uFFFDx"},                     // cut before an ordinary byte
      {"\xC0\xAF", L"\uFFFD"},          // overlong
      {"\xED\xA0\x80", L"\uFFFD"},      // a surrogate
      {"\xF4\x90\x80\x80", L"\uFFFD"},  // beyond U+10FFFF
  };
  for (const auto& row : rows) EXPECT_EQ(utf8ToWide(row.text), row.wide);

  std::wstring bad;
  bad.push_back(static_cast<wchar_t>(0xD800));
  bad.push_back(static_cast<wchar_t>(0x110000));
  EXPECT_EQ(wideToUtf8(bad), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
