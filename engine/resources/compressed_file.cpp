#include "engine/resources/compressed_file.h"

#include <lzo/lzo1x.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr char kMagic[6] = {'v', 'e', 'l', 'p', 'a', 'k'};
constexpr std::size_t kHeaderSize = 10;
// One LZO1X input byte never decodes to more than 255 output bytes (a long match adds 255 per
// zero byte), so a stream of n bytes can never hold more than 256 * n.
constexpr std::size_t kLzoMaxExpansion = 256;

bool lzoReady() {
  static const bool ready = lzo_init() == LZO_E_OK;
  return ready;
}

}  // namespace

VCCompressedFile::~VCCompressedFile() { close(); }

bool VCCompressedFile::open(const std::string& path) {
  if (file_) return false;
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return false;
  // A folder opens for reading on Linux; only plain files have content to read.
  struct stat info {};
  if (fstat(fileno(file_), &info) != 0 || !S_ISREG(info.st_mode)) {
    close();
    return false;
  }
  compressed_ = false;
  decompressorReady_ = false;
  char magic[sizeof kMagic];
  if (std::fread(magic, 1, sizeof magic, file_) == sizeof magic &&
      std::memcmp(magic, kMagic, sizeof magic) == 0) {
    unsigned char header[4];
    if (std::fread(header, 1, sizeof header, file_) != sizeof header || !lzoReady()) {
      close();
      return false;
    }
    length_ = std::size_t{header[0]} | std::size_t{header[1]} << 8 | std::size_t{header[2]} << 16 |
              std::size_t{header[3]} << 24;
    compressed_ = true;
    decompressorReady_ = true;
    return true;
  }
  std::rewind(file_);
  length_ = fileSize();
  return true;
}

std::size_t VCCompressedFile::fileSize() const {
  if (!file_) return 0;
  const off_t position = ftello(file_);
  if (position < 0 || fseeko(file_, 0, SEEK_END) != 0) return 0;
  const off_t size = ftello(file_);
  fseeko(file_, position, SEEK_SET);
  return size < 0 ? 0 : static_cast<std::size_t>(size);
}

bool VCCompressedFile::lengthFits() const {
  if (!file_) return false;
  const std::size_t size = fileSize();
  if (!compressed_) return length_ <= size;
  const std::size_t stream = size - kHeaderSize;
  return length_ / kLzoMaxExpansion <= stream;
}

bool VCCompressedFile::read(void* buffer, std::size_t capacity) {
  if (!file_ || !buffer || capacity < length_) return false;
  if (!compressed_) {
    if (fseeko(file_, 0, SEEK_SET) != 0) return false;
    return std::fread(buffer, 1, length_, file_) == length_;
  }
  if (!decompressorReady_ || !lengthFits()) return false;
  const std::size_t streamSize = fileSize() - kHeaderSize;
  std::unique_ptr<unsigned char[]> stream(new (std::nothrow) unsigned char[streamSize ? streamSize : 1]);
  if (!stream || fseeko(file_, static_cast<off_t>(kHeaderSize), SEEK_SET) != 0 ||
      std::fread(stream.get(), 1, streamSize, file_) != streamSize) {
    return false;
  }
  // The output limit is the caller's real buffer size, so a stream that decodes longer than the
  // header says overruns nothing.
  lzo_uint decoded = capacity;
  const int result =
      lzo1x_decompress_safe(stream.get(), streamSize, static_cast<unsigned char*>(buffer), &decoded, nullptr);
  return result == LZO_E_OK && decoded == length_;
}

bool VCCompressedFile::close() {
  if (!file_) return false;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return closed;
}
