#include "engine/platform/app_data_folder.h"

#include <cstdlib>

namespace {

bool usableBase(const char* value) { return value && value[0] == '/' && value[1] != '\0'; }

std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string platformAppDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (usableBase(xdg)) return withoutTrailingSlash(xdg);
  const char* home = std::getenv("HOME");
  if (usableBase(home)) return withoutTrailingSlash(std::string(home)) + "/.local/share";
  return {};
}
