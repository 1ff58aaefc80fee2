#include "engine/platform/wide_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <functional>
#include <string>

namespace {

struct FormatCase {
  const char* name;
  std::size_t length;
  std::function<int(wchar_t*, std::size_t)> format;
  std::wstring text;
  int result;
};

TEST(WideFormatTest, Conversions) {
  const FormatCase rows[] = {
      {"zero padded", 16, [](wchar_t* b, std::size_t n) { return wideFormat(b, n, L"%03d", 7); }, L"007", 3},
      {"negative", 16, [](wchar_t* b, std::size_t n) { return wideFormat(b, n, L"%d", -42); }, L"-42", 3},
      {"sign before zeros", 16, [](wchar_t* b, std::size_t n) { return wideFormat(b, n, L"%05d", -42); },
       L"-0042", 5},
      {"sign inside width", 16, [](wchar_t* b, std::size_t n) { return wideFormat(b, n, L"%5i", -42); },
       L"  -42", 5},
      {"smallest int", 16, [](wchar_t* b, std::size_t n) { return wideFormat(b, n, L"%d", INT_MIN); },
       L"-2147483648", 11},
      {"l ignored", 16, [](wchar_t* b, std::size_t n) { return wideFormat(b, n, L"%ld%%", 3); }, L"3%", 2},
      {"string width", 16, [](wchar_t* b, std::size_t n) { return wideFormat(b, n, L"%5s", L"abc"); },
       L"  abc", 5},
      // glibc's swprintf would read this wide argument as a narrow string.
      {"wide string", 16,
       [](wchar_t* b, std::size_t n) { return wideFormat(b, n, L"%s!", L"\u041F\u0440\u0438"); },
       L"\u041F\u0440\u0438!", 4},
      {"mixed", 32,
       [](wchar_t* b, std::size_t n) { return wideFormat(b, n, L"%s %d/%d %.1f", L"Level", 3, 12, 2.3); },
       L"Level 3/12 2.3", 14},
      {"float precision", 16, [](wchar_t* b, std::size_t n) { return wideFormat(b, n, L"%.2f", 3.14159); },
       L"3.14", 4},
      {"float width and zeros", 16,
       [](wchar_t* b, std::size_t n) { return wideFormat(b, n, L"%06.1f", -2.5); }, L"-002.5", 6},
      {"float default", 16, [](wchar_t* b, std::size_t n) { return wideFormat(b, n, L"%f", 1.5); },
       L"1.500000", 8},
      {"unknown conversion", 16, [](wchar_t* b, std::size_t n) { return wideFormat(b, n, L"a%-5d"); },
       L"a-5d", 4},
      {"dangling percent", 16, [](wchar_t* b, std::size_t n) { return wideFormat(b, n, L"ab%"); }, L"ab", 2},
      {"cut number", 4, [](wchar_t* b, std::size_t n) { return wideFormat(b, n, L"%d", 12345); }, L"123", -1},
      {"cut padding", 4, [](wchar_t* b, std::size_t n) { return wideFormat(b, n, L"%9s", L"x"); }, L"   ",
       -1},
      {"exact fit", 4, [](wchar_t* b, std::size_t n) { return wideFormat(b, n, L"abc"); }, L"abc", 3},
      {"room for the terminator only", 1, [](wchar_t* b, std::size_t n) { return wideFormat(b, n, L"x"); },
       L"", -1},
      {"null string", 16,
       [](wchar_t* b, std::size_t n) {
         return wideFormat(b, n, L"ab%scd", static_cast<const wchar_t*>(nullptr));
       },
       L"ab", 0},
  };
  for (const FormatCase& row : rows) {
    wchar_t buffer[64];
    std::wmemset(buffer, L'#', 64);
    EXPECT_EQ(row.format(buffer, row.length), row.result) << row.name;
    EXPECT_EQ(std::wstring(buffer), row.text) << row.name;
  }
}

TEST(WideFormatTest, NothingWrittenWithoutRoomOrFormat) {
  wchar_t buffer[4] = {L'#', L'#', L'#', L'\0'};
  EXPECT_EQ(wideFormat(buffer, 0, L"abc"), 0);
  EXPECT_EQ(wideFormat(buffer, 4, nullptr), 0);
  EXPECT_EQ(std::wstring(buffer), L"###");
}

TEST(WideFormatTest, HugeFloatsStayInsideTheBuffer) {
  wchar_t buffer[1024];
  const int written = wideFormat(buffer, 1024, L"%0999.99f|", 1e308);
  ASSERT_GT(written, 0);
  EXPECT_EQ(static_cast<std::size_t>(written), std::wcslen(buffer));
  EXPECT_EQ(buffer[written - 1], L'|');

  wchar_t small[8];
  EXPECT_EQ(wideFormat(small, 8, L"%f", 1e308), -1);
  EXPECT_EQ(std::wstring(small), L"1000000");
}

}  // namespace
