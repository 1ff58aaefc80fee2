#include "engine/platform/image_decoder.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>

bool decodeImageMemory(const void* bytes, std::size_t size, VS_IMAGE& image) {
  if (!bytes || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return false;
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(size), &width,
                                          &height, &channels, 4);
  if (!pixels) return false;
  const std::size_t byteCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  image.width = width;
  image.height = height;
  image.rgba.assign(pixels, pixels + byteCount);
  stbi_image_free(pixels);
  return true;
}

bool decodeImageFile(const std::string& path, VS_IMAGE& image) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return false;
  return decodeImageMemory(bytes.data(), bytes.size(), image);
}
