// Decoded pixels owned without a copy: either a vector of ours or the image decoder's own
// allocation, which must go back through the decoder's free function.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class VCPixelBuffer {
 public:
  using ReleaseFunction = void (*)(void*);

  VCPixelBuffer() = default;
  explicit VCPixelBuffer(std::vector<std::uint8_t> bytes);
  // Adopts size bytes at data, handed back through release when the buffer goes.
  VCPixelBuffer(std::uint8_t* data, std::size_t size, ReleaseFunction release);

  const std::uint8_t* data() const { return adopted_ ? adopted_.get() : vector_.data(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::uint8_t operator[](std::size_t index) const { return data()[index]; }
  // Frees the bytes at once.
  void clear();

 private:
  std::vector<std::uint8_t> vector_;
  std::unique_ptr<std::uint8_t, ReleaseFunction> adopted_{nullptr, nullptr};
  std::size_t size_ = 0;
};
