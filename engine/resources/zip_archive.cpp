#include "engine/resources/zip_archive.h"

#include <unzip.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <new>
#include <system_error>
#include <utility>

namespace {

// Deflate never expands more than 1032 to 1; the slack covers tiny streams.
constexpr std::uint64_t kDeflateMaxExpansion = 1032;
constexpr std::uint64_t kExpansionSlack = 1024;
// unzReadCurrentFile takes an unsigned count; read in pieces well below its limit.
constexpr std::size_t kReadPiece = std::size_t{1} << 30;
constexpr std::size_t kNameBufferSize = 260;

voidpf ZCALLBACK openFile(voidpf, const void* name, int mode) {
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ || !name) return nullptr;
  return std::fopen(static_cast<const char*>(name), "rb");
}

uLong ZCALLBACK readFile(voidpf, voidpf stream, void* buffer, uLong size) {
  return static_cast<uLong>(std::fread(buffer, 1, size, static_cast<std::FILE*>(stream)));
}

uLong ZCALLBACK writeFile(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK tellFile(voidpf, voidpf stream) {
  const off_t position = ftello(static_cast<std::FILE*>(stream));
  return position < 0 ? static_cast<ZPOS64_T>(-1) : static_cast<ZPOS64_T>(position);
}

long ZCALLBACK seekFile(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  int whence = SEEK_SET;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
      whence = SEEK_SET;
      break;
    case ZLIB_FILEFUNC_SEEK_CUR:
      whence = SEEK_CUR;
      break;
    case ZLIB_FILEFUNC_SEEK_END:
      whence = SEEK_END;
      break;
    default:
      return -1;
  }
  if (offset > static_cast<ZPOS64_T>(std::numeric_limits<off_t>::max())) return -1;
  return fseeko(static_cast<std::FILE*>(stream), static_cast<off_t>(offset), whence) == 0 ? 0 : -1;
}

int ZCALLBACK closeFile(voidpf, voidpf stream) { return std::fclose(static_cast<std::FILE*>(stream)); }

int ZCALLBACK testFileError(voidpf, voidpf stream) { return std::ferror(static_cast<std::FILE*>(stream)); }

unzFile openArchive(const std::string& path) {
  zlib_filefunc64_def functions{};
  functions.zopen64_file = openFile;
  functions.zread_file = readFile;
  functions.zwrite_file = writeFile;
  functions.ztell64_file = tellFile;
  functions.zseek64_file = seekFile;
  functions.zclose_file = closeFile;
  functions.zerror_file = testFileError;
  return unzOpen2_64(path.c_str(), &functions);
}

// The sizes a damaged directory may claim are checked against what the archive could hold before
// anything is allocated.
bool sizesPlausible(const unz_file_info64& info, std::uint64_t archiveSize) {
  if (info.compressed_size > archiveSize) return false;
  if (info.uncompressed_size >= std::numeric_limits<std::size_t>::max()) return false;
  if (info.compression_method == 0 && !(info.flag & 1)) return info.uncompressed_size <= info.compressed_size;
  return info.uncompressed_size <= info.compressed_size * kDeflateMaxExpansion + kExpansionSlack;
}

}  // namespace

int listZipEntries(const std::string& archivePath, VS_STRING_QUEUE& queue) {
  unzFile archive = openArchive(archivePath);
  if (!archive) return 0;
  for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
    unz_file_info64 info{};
    char name[kNameBufferSize] = {};
    if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
      break;
    queue.push_back(name);
  }
  unzClose(archive);
  return 1;
}

int readZipEntry(const std::string& archivePath, const std::string& entryName, std::unique_ptr<char[]>& bytes,
                 std::size_t& size) {
  unzFile archive = openArchive(archivePath);
  if (!archive) return -1;
  // Case flag 0 is the exact, case-sensitive comparison.
  if (unzLocateFile(archive, entryName.c_str(), 0) != UNZ_OK) {
    unzClose(archive);
    return -1;
  }
  if (unzOpenCurrentFilePassword(archive, nullptr) != UNZ_OK) {
    unzClose(archive);
    return -108;
  }
  unz_file_info64 info{};
  std::error_code error;
  const std::uintmax_t archiveSize = std::filesystem::file_size(archivePath, error);
  int result = -109;
  if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK && !error &&
      sizesPlausible(info, archiveSize)) {
    const std::size_t expected = static_cast<std::size_t>(info.uncompressed_size);
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[expected + 1]);
    std::size_t received = 0;
    while (buffer && received < expected) {
      const std::size_t piece = std::min(expected - received, kReadPiece);
      const int count = unzReadCurrentFile(archive, buffer.get() + received, static_cast<unsigned>(piece));
      if (count <= 0) break;
      received += static_cast<std::size_t>(count);
    }
    // Closing the entry checks its CRC once all of it has been read.
    const int closed = unzCloseCurrentFile(archive);
    if (buffer && received == expected && closed == UNZ_OK) {
      buffer[expected] = 0;
      bytes = std::move(buffer);
      size = expected;
      result = 1;
    }
  } else {
    unzCloseCurrentFile(archive);
  }
  unzClose(archive);
  return result;
}
