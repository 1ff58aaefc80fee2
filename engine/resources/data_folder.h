// The data folder: finds or creates Resources/ beside the start-up folder and makes it current,
// creates folder paths, lists folders and recognises zip archives by their first bytes.
#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/text_conversion.h"

// Every path uses "/" as the separator; the start-up folder's own name is kept as it is.
struct VS_APP_PATHS {
  std::string baseFolder;       // start-up folder + "/"
  std::string resourcesFolder;  // start-up folder + "/Resources/"
  std::string currentFolder;    // the resources folder once it has been made current
};

// The paths record, built by initAppPaths on the first call.
VS_APP_PATHS& getAppPaths();
// Reads the current folder, prepares Resources/ and makes it the current folder.
void initAppPaths(VS_APP_PATHS& paths);
// Empties the record; the next getAppPaths builds it again.
void clearAppPaths();

// The process's current folder as the system names it; empty when it cannot be read.
std::string readCurrentFolder();
// Creates every missing folder along the path; true when the last one exists afterwards. In the
// part of the path that does not exist yet a backslash separates folders, as in data files.
bool createFolderPath(const std::string& path);
// The existing plain file that the relative path names inside the folder, with its symbolic links
// resolved; empty when the path is empty or absolute, has a ".." part, names nothing, or leads out
// of the folder through a link. Paths taken from data files go through this before they are read.
std::string fileInsideFolder(const std::string& folder, const std::string& relative);

enum VE_LIST_MODE { LIST_FILES = 0, LIST_FOLDERS = 1 };
// Appends the bare names in the folder whose names end in "." + extension ("*": any name), plain
// files for LIST_FILES and folders for LIST_FOLDERS, sorted byte-wise so that every machine sees
// the same order.
void listFolder(const std::string& folder, int mode, const std::string& extension, VS_STRING_QUEUE& queue);
// The names of the plain files in the folder.
VS_STRING_QUEUE listFiles(const std::string& folder);

// The zip signature: the bytes 'P', 'K', 3 read as a little-endian word.
constexpr std::int32_t kZipSignature = 0x34B50;
// kZipSignature for a zip archive, 0 for any other file, -1 when it cannot be opened.
int sniffFileType(const std::string& path);
