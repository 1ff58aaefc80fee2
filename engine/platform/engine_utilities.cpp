#include "engine/platform/engine_utilities.h"

#include <cstdio>
#include <cstdlib>

#include "engine/platform/maths.h"
#include "engine/platform/message_box.h"
#include "engine/platform/text_conversion.h"

std::string formatTime(float seconds) {
  const int hours = truncateToInt(seconds / 3600.0f);
  const int rest = truncateToInt(seconds) % 3600;
  const int minutes = rest / 60;
  const int secs = rest % 60;
  char text[48];
  if (hours != 0)
    std::snprintf(text, sizeof text, "%0*i:%0*i:%0*i", 2, hours, 2, minutes, 2, secs);
  else
    std::snprintf(text, sizeof text, "%0*i:%0*i", 2, minutes, 2, secs);
  return text;
}

int hotSpotFromName(const std::string& name) {
  static const char* const kNames[] = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID",
                                       "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
  for (int i = 0; i < 9; ++i)
    if (name == kNames[i]) return i;
  return HS_MID;
}

int platformKind(const std::string& platformName) {
  if (platformName.empty()) return 0;
  switch (platformName[0]) {
    case 'O':
    case 'o':
      return 1;
    case 'I':
    case 'i':
      return 2;
    case 'A':
    case 'a':
      return 3;
    default:
      return 0;
  }
}

std::vector<std::pair<int, int>> parseIntPairList(const std::string& text) {
  std::vector<std::pair<int, int>> pairs;
  for (const std::string& part : splitString(text, '|')) {
    std::pair<int, int> pair{0, 0};
    parseIntPair(part, pair.first, pair.second);
    pairs.push_back(pair);
  }
  return pairs;
}

void fatalLoadError(const std::string& fileName) {
  const std::string message =
      "Ошибка загрузки \"" + fileName +
      "\".\nФайл не найден или ошибка синтаксиса. Например: не закрыт какой-либо узел";
  // The box stands alone off the main thread; _Exit then skips static destructors, which would
  // run under the feet of threads that are still alive.
  platformMessageBox(fileName, message, true);
  std::_Exit(-1);
}
