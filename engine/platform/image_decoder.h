// Decoding of image files (PNG, JPEG, BMP, TGA, GIF, PSD, PNM) into 32-bit pixels. Safe to call
// from any thread: the loader thread decodes while the main thread draws.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct VS_IMAGE {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // R, G, B, A bytes, rows top first
};

// False (image untouched) when the bytes are not an image this decoder reads.
bool decodeImageMemory(const void* bytes, std::size_t size, VS_IMAGE& image);
// False when the file cannot be read or is not an image.
bool decodeImageFile(const std::string& path, VS_IMAGE& image);
