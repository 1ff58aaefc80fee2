#include "engine/render/atlas_tiles.h"

#include <cmath>
#include <cstdint>

namespace {

// More tiles than this on one side is no texture anyone repeats on purpose.
constexpr int kMostTilesPerSide = 1024;

// One stretch of a quad side between two cuts: the part of the side (0..1) it covers and the
// whole repetitions to take off its texture coordinates.
struct VS_TILE_SPAN {
  float from = 0.0f;
  float to = 1.0f;
  float repetition = 0.0f;
};

// The spans of a side whose texture coordinate runs from c0 (at 0) to c1 (at 1); one span when it
// stays within one repetition or is not repeated. False when it repeats too often.
bool spansOf(float c0, float c1, bool repeated, std::vector<VS_TILE_SPAN>& spans) {
  spans.clear();
  const float low = std::fmin(c0, c1);
  const float high = std::fmax(c0, c1);
  if (!repeated || high - low <= 0.0f) {
    spans.push_back({0.0f, 1.0f, repeated ? std::floor((low + high) / 2.0f) : 0.0f});
    return true;
  }
  const float first = std::floor(low);
  const float last = std::ceil(high);
  if (!(last - first <= kMostTilesPerSide)) return false;
  for (float start = first; start < last; start += 1.0f) {
    const float a = std::fmax(start, low);
    const float b = std::fmin(start + 1.0f, high);
    if (b <= a) continue;
    float from = (a - c0) / (c1 - c0);
    float to = (b - c0) / (c1 - c0);
    if (from > to) std::swap(from, to);
    spans.push_back({from, to, start});
  }
  return true;
}

float mix4(float a, float b, float c, float d, float s, float t) {
  return (1.0f - s) * (1.0f - t) * a + s * (1.0f - t) * b + s * t * c + (1.0f - s) * t * d;
}

std::uint32_t mixColour(const VS_VERTEX* q, float s, float t) {
  std::uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const auto channel = [shift](const VS_VERTEX& vertex) {
      return static_cast<float>((vertex.color >> shift) & 0xFFu);
    };
    const float value = mix4(channel(q[0]), channel(q[1]), channel(q[2]), channel(q[3]), s, t);
    result |= static_cast<std::uint32_t>(std::lround(value)) << shift;
  }
  return result;
}

// The quad's vertex at (s, t): s runs from A to B, t from A to D.
VS_VERTEX vertexAt(const VS_VERTEX* q, float s, float t) {
  VS_VERTEX vertex;
  vertex.x = mix4(q[0].x, q[1].x, q[2].x, q[3].x, s, t);
  vertex.y = mix4(q[0].y, q[1].y, q[2].y, q[3].y, s, t);
  vertex.z = mix4(q[0].z, q[1].z, q[2].z, q[3].z, s, t);
  vertex.color = q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color
                     ? q[0].color
                     : mixColour(q, s, t);
  vertex.u = mix4(q[0].u, q[1].u, q[2].u, q[3].u, s, t);
  vertex.v = mix4(q[0].v, q[1].v, q[2].v, q[3].v, s, t);
  return vertex;
}

}  // namespace

int cutIntoTiles(const VS_VERTEX* q, bool repeatU, bool repeatV, std::vector<VS_VERTEX>& tiles) {
  if (!repeatU && !repeatV) return 0;
  // Which side each coordinate runs along: u along A-B (and D-C) or along A-D (and B-C).
  const bool uAlongS = q[0].u == q[3].u && q[1].u == q[2].u;
  const bool uAlongT = q[0].u == q[1].u && q[3].u == q[2].u;
  const bool vAlongS = q[0].v == q[3].v && q[1].v == q[2].v;
  const bool vAlongT = q[0].v == q[1].v && q[3].v == q[2].v;
  bool swapped = false;
  if (uAlongS && vAlongT)
    swapped = false;
  else if (uAlongT && vAlongS)
    swapped = true;
  else
    return 0;
  // The coordinate carried by each side: s carries u unless swapped.
  const bool repeatS = swapped ? repeatV : repeatU;
  const bool repeatT = swapped ? repeatU : repeatV;
  const float s0 = swapped ? q[0].v : q[0].u, s1 = swapped ? q[1].v : q[1].u;
  const float t0 = swapped ? q[0].u : q[0].v, t1 = swapped ? q[3].u : q[3].v;
  std::vector<VS_TILE_SPAN> alongS, alongT;
  if (!spansOf(s0, s1, repeatS, alongS) || !spansOf(t0, t1, repeatT, alongT)) return 0;
  if (alongS.size() == 1 && alongT.size() == 1 && alongS[0].repetition == 0.0f &&
      alongT[0].repetition == 0.0f)
    return 0;
  for (const VS_TILE_SPAN& t : alongT) {
    for (const VS_TILE_SPAN& s : alongS) {
      const float du = swapped ? t.repetition : s.repetition;
      const float dv = swapped ? s.repetition : t.repetition;
      for (const auto& corner : {std::make_pair(s.from, t.from), std::make_pair(s.to, t.from),
                                 std::make_pair(s.to, t.to), std::make_pair(s.from, t.to)}) {
        VS_VERTEX vertex = vertexAt(q, corner.first, corner.second);
        vertex.u -= du;
        vertex.v -= dv;
        tiles.push_back(vertex);
      }
    }
  }
  return static_cast<int>(alongS.size() * alongT.size());
}
