#include "engine/resources/xml_file_writer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <pugixml.hpp>
#include <system_error>
#include <vector>

#include "engine/platform/trace.h"

namespace fs = std::filesystem;

namespace {

constexpr char kTemporarySuffix[] = ".tmp";
constexpr std::size_t kUniqueLength = 6;  // mkstemp's XXXXXX

// A save holds an exclusive lock on its temporary until the rename, so a temporary that can be
// locked belongs to no live save: its writer was killed (or is an older build's fixed ".tmp").
void removeStaleTemporaries(const fs::path& target) {
  const std::string prefix = target.filename().string() + kTemporarySuffix;
  std::error_code error;
  fs::directory_iterator entries(target.parent_path(), error);
  if (error) return;
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    if (name.size() != prefix.size() && name.size() != prefix.size() + kUniqueLength) continue;
    if (!entry.is_regular_file(error)) continue;
    const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) fs::remove(entry.path(), error);
    ::close(fd);
  }
}

// A new temporary beside the target, locked and still linked (a cleaner of another process may
// have removed it between its creation and the lock; then a fresh one is made). -1 on failure.
int createTemporary(const fs::path& target, std::string& name) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string pattern = target.string() + kTemporarySuffix + std::string(kUniqueLength, 'X');
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat status {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &status) == 0 && status.st_nlink > 0) {
      name.assign(buffer.data());
      return fd;
    }
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

// The new file keeps the old one's permissions; a first save is readable as a plain fopen makes it.
void copyPermissions(int fd, const fs::path& target) {
  struct stat status {};
  const mode_t mode = ::stat(target.c_str(), &status) == 0 ? (status.st_mode & 0777) : 0644;
  ::fchmod(fd, mode);
}

bool syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

bool fail(const std::string& path, const char* step, int code) {
  traceWarning("%s was not saved: %s failed (%s)", path.c_str(), step, std::strerror(code));
  return false;
}

}  // namespace

bool saveXmlFileSafely(const pugi::xml_document& document, const std::string& path) {
  const fs::path target(path);
  removeStaleTemporaries(target);
  std::string temporary;
  const int fd = createTemporary(target, temporary);
  if (fd < 0) return fail(path, "creating the temporary file", errno);
  copyPermissions(fd, target);
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    const int code = errno;
    ::unlink(temporary.c_str());
    ::close(fd);
    return fail(path, "opening the temporary file", code);
  }
  pugi::xml_writer_file writer(file);
  document.save(writer, "\t", pugi::format_default | pugi::format_write_bom, pugi::encoding_utf8);
  // On disk before the rename, so that a crash leaves either the old file or the new one.
  errno = 0;
  const bool written = std::fflush(file) == 0 && !std::ferror(file) && ::fsync(fd) == 0;
  int code = errno;
  if (!written) {
    // Unlinked while still locked, so no other save's cleaner can mistake it for its own.
    ::unlink(temporary.c_str());
    std::fclose(file);
    return fail(path, "writing", code != 0 ? code : EIO);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    code = errno;
    ::unlink(temporary.c_str());
    std::fclose(file);
    return fail(path, "renaming the temporary file", code);
  }
  // Closing releases the lock, and only after the rename: the name is gone by then. The bytes are
  // already on disk, so a close that fails changes nothing.
  std::fclose(file);
  if (!syncFolder(target.parent_path())) return fail(path, "flushing the folder", errno);
  return true;
}
