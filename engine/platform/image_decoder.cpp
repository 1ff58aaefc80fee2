#include "engine/platform/image_decoder.h"

#include <stb_image.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/platform/trace.h"

namespace {

void releaseDecoded(void* pixels) { stbi_image_free(pixels); }

// The library's 16-bit PNM reader converts channels with the 8-bit routine and then reads twice
// the bytes it allocated, so a 16-bit PGM or PPM is refused before it reaches that reader.
bool isSixteenBitPnm(const stbi_uc* bytes, int size) {
  if (size < 2 || bytes[0] != 'P' || (bytes[1] != '5' && bytes[1] != '6')) return false;
  return stbi_is_16_bit_from_memory(bytes, size) != 0;
}

}  // namespace

bool decodeImageMemory(const void* bytes, std::size_t size, VS_IMAGE& image, const VS_IMAGE_LIMITS& limits) {
  if (!bytes || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return false;
  const auto* data = static_cast<const stbi_uc*>(bytes);
  const int length = static_cast<int>(size);
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return false;
  if (width <= 0 || height <= 0 || width > limits.maxSide || height > limits.maxSide ||
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > limits.maxPixels) {
    traceWarning("image refused: it claims %d x %d pixels", width, height);
    return false;
  }
  if (isSixteenBitPnm(data, length)) {
    traceWarning("image refused: 16-bit PNM");
    return false;
  }
  int decodedWidth = 0;
  int decodedHeight = 0;
  stbi_uc* pixels = stbi_load_from_memory(data, length, &decodedWidth, &decodedHeight, &channels, 4);
  if (!pixels) return false;
  if (decodedWidth != width || decodedHeight != height) {
    stbi_image_free(pixels);
    return false;
  }
  image.width = width;
  image.height = height;
  image.rgba = VCPixelBuffer(pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
                             &releaseDecoded);
  return true;
}

bool decodeImageFile(const std::string& path, VS_IMAGE& image, const VS_IMAGE_LIMITS& limits) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return false;
  return decodeImageMemory(bytes.data(), bytes.size(), image, limits);
}
