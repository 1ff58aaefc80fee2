#include "engine/platform/pixel_buffer.h"

#include <utility>

VCPixelBuffer::VCPixelBuffer(std::vector<std::uint8_t> bytes)
    : vector_(std::move(bytes)), size_(vector_.size()) {}

VCPixelBuffer::VCPixelBuffer(std::uint8_t* data, std::size_t size, ReleaseFunction release)
    : adopted_(data, release), size_(data ? size : 0) {}

void VCPixelBuffer::clear() {
  std::vector<std::uint8_t>().swap(vector_);
  adopted_.reset();
  size_ = 0;
}
