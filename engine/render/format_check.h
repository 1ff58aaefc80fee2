// Guards for texts that come from data or from the player (translations, profile names) on their
// way to the wide formatter: such a text is a format only when it asks for exactly the arguments
// its caller passes, and is shown as it stands otherwise.
#pragma once
#include <cstddef>
#include <string>

// The argument-taking conversions of a format as wideFormatV reads it, in order: 'd' for d and
// i, 'f', 's'. A doubled percent sign and unknown conversions take no argument.
std::string formatConversions(const wchar_t* format);
// True when the format takes exactly these conversions in this order ("" none, "d", "ds", ...;
// 'i' counts as 'd'). False for a null format.
bool formatHoldsExactly(const wchar_t* format, const char* conversions);
// Formats with the arguments when the format holds exactly the given conversions; otherwise
// copies the format as literal text. Results as wideFormatV: the characters written, -1 when
// the buffer filled up, 0 for nothing.
int formatChecked(wchar_t* buffer, std::size_t length, const wchar_t* format, const char* conversions, ...);
// Copies text literally: the characters written, -1 when it does not fit, 0 for a null text.
int copyLiteral(wchar_t* buffer, std::size_t length, const wchar_t* text);
