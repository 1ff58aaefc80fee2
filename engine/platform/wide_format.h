// The engine's own wide-string formatter (d, i, f and s conversions), which never allocates.
#pragma once
#include <cstdarg>
#include <cstddef>

// Formats into buffer (length characters, terminator included). Returns the characters written,
// -1 when the buffer filled up, 0 for a null format, a zero length or a null %s argument.
int wideFormat(wchar_t* buffer, std::size_t length, const wchar_t* format, ...);
int wideFormatV(wchar_t* buffer, std::size_t length, const wchar_t* format, va_list arguments);
