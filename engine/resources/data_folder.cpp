#include "engine/resources/data_folder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/platform/app_frame.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<VS_APP_PATHS> gAppPaths;

bool pathExists(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::path(path), error);
}

bool matchesExtension(const std::string& name, const std::string& extension) {
  if (extension == "*") return true;
  const std::string suffix = "." + extension;
  return name.size() >= suffix.size() &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

VS_APP_PATHS& getAppPaths() {
  if (!gAppPaths) {
    gAppPaths = std::make_unique<VS_APP_PATHS>();
    initAppPaths(*gAppPaths);
  }
  return *gAppPaths;
}

void clearAppPaths() { gAppPaths.reset(); }

void initAppPaths(VS_APP_PATHS& paths) {
  const std::string current = readCurrentFolder();
  // A backslash is the Windows separator; on Linux it is an ordinary character of a folder name.
  paths.baseFolder = current + "/";
  paths.resourcesFolder = current + "/Resources/";
  if (!pathExists(paths.resourcesFolder)) {
    if (!createFolderPath(paths.resourcesFolder)) gEngineMessage = "Cant create \"Resources\"directory";
    appRaise(AppEvent::ENGINE_MESSAGE);
  }
  std::error_code error;
  fs::current_path(fs::path(paths.resourcesFolder), error);
  paths.currentFolder = paths.resourcesFolder;
}

std::string readCurrentFolder() {
  std::error_code error;
  const std::string folder = fs::current_path(error).string();
  if (error) return std::string();
  return folder;
}

bool createFolderPath(const std::string& path) {
  if (pathExists(path)) return true;
  // The folders that exist already keep their names as the system gave them; in the names still
  // to be made, which come from data, a backslash separates folders.
  std::string built;
  std::string rest = path;
  for (const std::string& piece : splitString(path, '/', false)) {
    if (!pathExists(built + piece)) break;
    built += piece;
    rest.erase(0, piece.size());
  }
  toForwardSlashes(rest);
  for (const std::string& piece : splitString(rest, '/', false)) {
    built += piece;
    if (!pathExists(built)) {
      std::error_code error;
      fs::create_directory(fs::path(built), error);
    }
  }
  return pathExists(built);
}

std::string fileInsideFolder(const std::string& folder, const std::string& relative) {
  const fs::path path(relative);
  if (relative.empty() || path.is_absolute() || path.has_root_name()) return "";
  for (const fs::path& part : path)
    if (part == "..") return "";
  std::error_code error;
  fs::path root = fs::canonical(fs::path(folder), error);
  if (error) return "";
  if (!root.has_filename()) root = root.parent_path();  // a trailing "/" would end in an empty part
  const fs::path resolved = fs::canonical(root / path, error);
  if (error || !fs::is_regular_file(resolved, error)) return "";
  // A link may still point anywhere: the resolved file must lie below the resolved folder.
  auto rootPart = root.begin();
  auto filePart = resolved.begin();
  for (; rootPart != root.end(); ++rootPart, ++filePart)
    if (filePart == resolved.end() || *filePart != *rootPart) return "";
  return resolved.generic_string();
}

void listFolder(const std::string& folder, int mode, const std::string& extension, VS_STRING_QUEUE& queue) {
  std::error_code error;
  fs::directory_iterator it(fs::path(folder), error);
  if (error) return;
  std::vector<std::string> names;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) break;
    std::error_code statusError;
    const bool wanted =
        mode == LIST_FOLDERS ? it->is_directory(statusError) : it->is_regular_file(statusError);
    const std::string name = it->path().filename().string();
    if (wanted && !statusError && name != "." && name != ".." && matchesExtension(name, extension)) {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  queue.insert(queue.end(), names.begin(), names.end());
}

VS_STRING_QUEUE listFiles(const std::string& folder) {
  VS_STRING_QUEUE names;
  listFolder(folder, LIST_FILES, "*", names);
  return names;
}

int sniffFileType(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return -1;
  std::uint32_t word = 0;
  for (int i = 0; i < 3; ++i) {
    const int byte = std::fgetc(file);
    if (byte == EOF) break;
    word |= static_cast<std::uint32_t>(byte) << (8 * i);
    if (byte == '\n') break;
  }
  // A folder opens on Linux but reads nothing but an error.
  const bool unreadable = std::ferror(file) != 0;
  std::fclose(file);
  if (unreadable) return -1;
  return word == static_cast<std::uint32_t>(kZipSignature) ? kZipSignature : 0;
}
