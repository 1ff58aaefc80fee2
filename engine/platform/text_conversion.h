// Conversions between text and values, the string splitters and the colour packers shared by
// every description parser.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "engine/platform/maths.h"

using VS_STRING_QUEUE = std::deque<std::string>;

std::string intToString(int value);
std::string unsignedToString(std::uint32_t value);
// General notation with six significant digits: 0.5 stays 0.5, 2.0 gives 2.
std::string floatToString(float value);
std::string boolToString(bool value);

// True when a leading number (after white space) was read; out is set only then.
bool parseInt(int& out, const std::string& text);
bool parseUnsigned(std::uint32_t& out, const std::string& text);
bool parseFloat(float& out, const std::string& text);
// The C library's atof for plain decimal alone: white space skipped, then a sign, digits with an
// optional point and an optional exponent; "nan", "inf" and hexadecimal read as no number (0).
float decimalToFloat(const char* text);
bool decimalToFloat(const char* text, float& out);
int stringToInt(const std::string& text);
bool stringToBool(const std::string& text);
std::uint32_t hexToUnsigned(const std::string& text);
std::wstring intToWideString(int value);
std::wstring unsignedToWideString(std::uint32_t value);

// drop: the delimiter is removed; keep: each part ends with its delimiter.
VS_STRING_QUEUE splitString(const std::string& text, char delimiter, bool drop = true);
VS_STRING_QUEUE splitStringAt(const std::string& text, const std::string& delimiter);
void splitStringInto(const std::string& text, char delimiter, bool drop, VS_STRING_QUEUE& queue);
void toForwardSlashes(std::string& text);

// Each parser leaves its target unchanged when the text has too few parts.
void parseVector2(const std::string& text, VS_VECTOR2& out);
void parseRect(const std::string& text, float out[4]);
void parsePoint3(const std::string& text, VS_POINT3& out);
void parseIntPair(const std::string& text, int& first, int& second);
void parseColorBytes(const std::string& text, std::uint32_t& color);
void parseHexColor(const std::string& text, std::uint32_t& color);

// Packed A8R8G8B8 colour, each channel rounded to the nearest byte and clamped.
std::uint32_t colorToArgb(const VS_COLORf& color);
inline std::uint32_t colorWord(std::uint32_t packed) { return packed; }

// UTF-8 <-> UTF-32 (wchar_t is 32 bits here); the one place where text changes width.
std::wstring utf8ToWide(const std::string& text);
std::string wideToUtf8(const std::wstring& text);
// The text with every malformed or cut UTF-8 sequence replaced by U+FFFD.
std::string validUtf8(const std::string& text);
