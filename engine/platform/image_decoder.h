// Decoding of image files (PNG, JPEG, BMP, TGA, GIF, PSD, PNM) into 32-bit pixels. Safe to call
// from any thread: the loader thread decodes while the main thread draws. The header is read
// first, so a damaged or hostile file is refused before any pixel memory is asked for.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/pixel_buffer.h"

struct VS_IMAGE {
  int width = 0;
  int height = 0;
  VCPixelBuffer rgba;  // R, G, B, A bytes, rows top first
};

// What an image may claim before it is decoded.
struct VS_IMAGE_LIMITS {
  // Sixteen million pixels is a 4096 x 4096 atlas, 64 MiB decoded: twenty times the largest
  // picture shipped.
  static constexpr std::size_t kDefaultMaxPixels = std::size_t{4096} * 4096;
  static constexpr int kDefaultMaxSide = 16384;

  int maxSide = kDefaultMaxSide;  // the largest texture side the renderer can make
  std::size_t maxPixels = kDefaultMaxPixels;
};

// False (image untouched) when the bytes are not an image this decoder reads safely, or when
// the image is larger than the limits allow.
bool decodeImageMemory(const void* bytes, std::size_t size, VS_IMAGE& image,
                       const VS_IMAGE_LIMITS& limits = {});
// False when the file cannot be read or is not such an image.
bool decodeImageFile(const std::string& path, VS_IMAGE& image, const VS_IMAGE_LIMITS& limits = {});
