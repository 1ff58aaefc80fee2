#include "engine/resources/resource.h"

#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

#include "engine/resources/compressed_file.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/zip_archive.h"

namespace fs = std::filesystem;

int VS_RESOURCE::loadBytes() {
  const std::string path = getAppPaths().resourcesFolder + repositoryPath;
  std::error_code error;
  const fs::file_status status = fs::status(fs::path(path), error);
  if (error || !fs::exists(status)) return -1;
  std::unique_ptr<char[]> buffer;
  std::size_t loadedSize = 0;
  if (fs::is_regular_file(status)) {
    const int result = readZipEntry(path, entryName, buffer, loadedSize);
    if (result != 1) return result;
  } else if (fs::is_directory(status)) {
    VCCompressedFile file;
    if (!file.open(path + "/" + entryName)) return -108;
    // A header claiming more than the file could hold is refused before anything is allocated.
    if (!file.lengthFits()) return -109;
    const std::size_t length = file.length();
    buffer.reset(new (std::nothrow) char[length + 1]);
    if (!buffer || !file.read(buffer.get(), length)) return -109;
    buffer[length] = 0;
    // The terminator counts in the size of a file read from a folder.
    loadedSize = length + 1;
  } else {
    return -1;
  }
  bytes_ = std::move(buffer);
  data = bytes_.get();
  size = loadedSize;
  kind = RESOURCE_BYTES;
  return 1;
}

void VS_RESOURCE::freeBytes() {
  if (kind != RESOURCE_BYTES) return;
  bytes_.reset();
  data = nullptr;
  size = 0;
  kind = RESOURCE_NOTHING;
}
