// Small shared engine functions: level time texts, hot-spot names, platform kinds, integer pair
// lists and the fatal error for a required description that cannot be loaded.
#pragma once
#include <string>
#include <utility>
#include <vector>

enum VE_HOT_SPOT { HS_UL = 0, HS_MU, HS_UR, HS_ML, HS_MID, HS_MR, HS_DL, HS_MD, HS_DR };

std::string formatTime(float seconds);
int hotSpotFromName(const std::string& name);
int platformKind(const std::string& platformName);
std::vector<std::pair<int, int>> parseIntPairList(const std::string& text);
// Shows the load error box (safe from any thread) and ends the process with -1 at once.
[[noreturn]] void fatalLoadError(const std::string& fileName);
