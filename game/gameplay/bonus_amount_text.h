// The text a bonus flight shows where it lands: the translated format with the amount in it.
#pragma once
#include <string>

// The format takes the amount only when it holds exactly one integer conversion ("%d" or "%i";
// literal percent signs are written "%%"). Any other text is shown as it stands, so a translation
// can never make the formatter read a missing or mistyped argument. At most 500 characters.
std::wstring formatBonusAmount(const std::wstring& format, int amount);
