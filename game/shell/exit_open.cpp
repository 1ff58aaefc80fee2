#include "game/shell/exit_open.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

extern char** environ;

namespace fs = std::filesystem;

std::string exitDocumentPath(const std::string& startupFolder, const std::string& name) {
  if (name.empty() || startupFolder.empty()) return {};
  std::error_code error;
  const fs::path base = fs::canonical(startupFolder, error);
  if (error) return {};
  const fs::path target = fs::canonical(fs::path(startupFolder) / name, error);
  if (error) return {};
  // Inside the folder: the base's components are a prefix of the target's.
  auto baseIt = base.begin();
  auto targetIt = target.begin();
  for (; baseIt != base.end(); ++baseIt, ++targetIt)
    if (targetIt == target.end() || *baseIt != *targetIt) return {};
  if (targetIt == target.end()) return {};
  return target.string();
}

bool openDocument(const std::string& path) {
  if (path.empty()) return false;
  std::string program = "xdg-open";
  char* arguments[] = {program.data(), const_cast<char*>(path.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, arguments, environ) != 0) return false;
  // xdg-open hands the document over and returns; waiting keeps no zombie behind.
  int status = 0;
  waitpid(child, &status, 0);
  return true;
}
