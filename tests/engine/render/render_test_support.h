// Helpers shared by the renderer's tests: quads, test images encoded in memory.
#pragma once
#include <stb_image_write.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/platform/render_device.h"

namespace render_test {

// A w x h quad at (x, y) in screen pixels, corners A B C D clockwise from the upper left.
inline std::array<VS_VERTEX, 4> quad(float x, float y, float w, float h, std::uint32_t color = 0xFFFFFFFF) {
  std::array<VS_VERTEX, 4> v{};
  const float xs[4] = {x, x + w, x + w, x};
  const float ys[4] = {y, y, y + h, y + h};
  const float us[4] = {0.0f, 1.0f, 1.0f, 0.0f};
  const float vs[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  for (int i = 0; i < 4; ++i) {
    v[i].x = xs[i];
    v[i].y = ys[i];
    v[i].color = color;
    v[i].u = us[i];
    v[i].v = vs[i];
  }
  return v;
}

constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// A PNG file in memory from R, G, B, A pixels.
inline std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> bytes;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), begin, begin + size);
      },
      &bytes, width, height, 4, rgba.data(), width * 4);
  return bytes;
}

// A w x h image of one colour (R, G, B, A).
inline std::vector<std::uint8_t> solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                       std::uint8_t a) {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {r, g, b, a});
  return rgba;
}

}  // namespace render_test
