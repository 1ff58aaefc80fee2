// The installed game's data folder, found from the program's own path.
#include "game/shell/install_folder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

#ifndef NONOGRAM_DATA_FROM_PROGRAM
// A build can define its own value; it must be relative, since installedDataFolder answers an
// absolute one with an empty text.
#define NONOGRAM_DATA_FROM_PROGRAM "../share/nonogram"
#endif

std::string installedDataFolder(const std::string& programPath, const std::string& relative) {
  if (programPath.empty() || relative.empty() || fs::path(relative).is_absolute()) return "";
  std::error_code error;
  // Resolving links first means that a program started through a link is judged by the folder it
  // really lies in. A program at /usr/bin/game with "../share/nonogram" leads to
  // /usr/share/nonogram.
  const fs::path program = fs::canonical(fs::path(programPath), error);
  if (error) return "";
  const fs::path folder = fs::canonical(program.parent_path() / relative, error);
  if (error || !fs::is_directory(folder / "Resources", error)) return "";
  return folder.string();
}

std::string runningProgramPath() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.string();
}

bool enterInstalledDataFolder() {
  const std::string folder = installedDataFolder(runningProgramPath(), NONOGRAM_DATA_FROM_PROGRAM);
  if (folder.empty()) return false;
  std::error_code error;
  // This changes the folder for the whole process, so relative paths used afterwards start here.
  fs::current_path(folder, error);
  return !error;
}
