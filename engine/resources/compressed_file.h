// Reads one file of a folder repository, unpacking it when it is stored in the engine's own
// container ("velpak", a little-endian u32 unpacked length, then one LZO1X stream).
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

class VCCompressedFile {
 public:
  VCCompressedFile() = default;
  VCCompressedFile(const VCCompressedFile&) = delete;
  VCCompressedFile& operator=(const VCCompressedFile&) = delete;
  ~VCCompressedFile();

  // False when a file is open already, the file cannot be opened or a compressed header is cut off.
  bool open(const std::string& path);
  // The unpacked length of a compressed file, the size of a plain one (after a successful open).
  std::size_t length() const { return length_; }
  // Whether the stream is large enough to decode to length() bytes; a header that claims more
  // could never be read, so callers check this before they allocate length() bytes.
  bool lengthFits() const;
  // Fills the buffer (capacity bytes, at least length()) with the content. Decoding never writes
  // past capacity; a damaged stream or a decoded size other than length() is a failed read.
  bool read(void* buffer, std::size_t capacity);
  // False when no file was open or closing failed.
  bool close();
  // Size of the open file in bytes; the read position is kept.
  std::size_t fileSize() const;
  bool isCompressed() const { return compressed_; }

 private:
  std::FILE* file_ = nullptr;
  std::size_t length_ = 0;
  bool compressed_ = false;
  bool decompressorReady_ = false;
};
