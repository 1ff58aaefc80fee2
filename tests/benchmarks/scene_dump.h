// One frame of a scene as quads and textures, written by the level scene benchmark and replayed
// by the bare reference program, so both draw the same quads from the same texels.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/render_device.h"

namespace bench {

struct VS_SCENE_TEXTURE {
  std::uint32_t id = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// One draw call: indexed triangles over its own vertices (world space, screen pixels).
struct VS_SCENE_DRAW {
  std::uint32_t texture = 0;  // 0: colour only
  bool blending = true;
  bool additive = false;
  bool linear = true;
  std::vector<VS_VERTEX> vertices;
  std::vector<std::uint16_t> indices;
};

struct VS_SCENE_DUMP {
  std::vector<VS_SCENE_TEXTURE> textures;
  std::vector<VS_SCENE_DRAW> draws;

  bool hasTexture(std::uint32_t id) const {
    return std::any_of(textures.begin(), textures.end(),
                       [id](const VS_SCENE_TEXTURE& t) { return t.id == id; });
  }

  bool write(const std::string& file) const {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    bool ok = put(out, kMagic) && put(out, static_cast<std::uint32_t>(textures.size()));
    for (const VS_SCENE_TEXTURE& t : textures)
      ok = ok && put(out, t.id) && put(out, t.width) && put(out, t.height) &&
           bytes(out, t.rgba.data(), t.rgba.size());
    ok = ok && put(out, static_cast<std::uint32_t>(draws.size()));
    for (const VS_SCENE_DRAW& d : draws) {
      const std::uint32_t flags = (d.blending ? 1u : 0u) | (d.additive ? 2u : 0u) | (d.linear ? 4u : 0u);
      ok = ok && put(out, d.texture) && put(out, flags) &&
           put(out, static_cast<std::uint32_t>(d.vertices.size())) &&
           bytes(out, d.vertices.data(), d.vertices.size() * sizeof(VS_VERTEX)) &&
           put(out, static_cast<std::uint32_t>(d.indices.size())) &&
           bytes(out, d.indices.data(), d.indices.size() * sizeof(std::uint16_t));
    }
    return std::fclose(out) == 0 && ok;
  }

  bool read(const std::string& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return false;
    std::uint32_t magic = 0;
    std::uint32_t count = 0;
    bool ok = get(in, magic) && magic == kMagic && get(in, count) && count < 4096;
    for (std::uint32_t i = 0; ok && i < count; ++i) {
      VS_SCENE_TEXTURE t;
      ok = get(in, t.id) && get(in, t.width) && get(in, t.height) && t.width > 0 && t.height > 0 &&
           t.width <= 16384 && t.height <= 16384;
      if (!ok) break;
      t.rgba.resize(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4);
      ok = fill(in, t.rgba.data(), t.rgba.size());
      textures.push_back(std::move(t));
    }
    ok = ok && get(in, count) && count < 65536;
    for (std::uint32_t i = 0; ok && i < count; ++i) {
      VS_SCENE_DRAW d;
      std::uint32_t flags = 0;
      std::uint32_t n = 0;
      ok = get(in, d.texture) && get(in, flags) && get(in, n) && n <= 65536;
      if (!ok) break;
      d.blending = flags & 1u;
      d.additive = flags & 2u;
      d.linear = flags & 4u;
      d.vertices.resize(n);
      ok = fill(in, d.vertices.data(), n * sizeof(VS_VERTEX)) && get(in, n) && n <= 3 * 65536;
      if (!ok) break;
      d.indices.resize(n);
      ok = fill(in, d.indices.data(), n * sizeof(std::uint16_t));
      draws.push_back(std::move(d));
    }
    std::fclose(in);
    return ok;
  }

 private:
  static constexpr std::uint32_t kMagic = 0x4E534431;  // "NSD1"
  template <typename T>
  static bool put(std::FILE* out, const T& value) {
    return std::fwrite(&value, sizeof value, 1, out) == 1;
  }
  static bool bytes(std::FILE* out, const void* data, std::size_t size) {
    return size == 0 || std::fwrite(data, size, 1, out) == 1;
  }
  template <typename T>
  static bool get(std::FILE* in, T& value) {
    return std::fread(&value, sizeof value, 1, in) == 1;
  }
  static bool fill(std::FILE* in, void* data, std::size_t size) {
    return size == 0 || std::fread(data, size, 1, in) == 1;
  }
};

}  // namespace bench
