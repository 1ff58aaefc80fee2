#include "engine/render/shared_random.h"

std::uint32_t gRandomState = 0;

std::uint32_t nextRandom() {
  // Unsigned arithmetic wraps modulo 2^32 by definition.
  gRandomState = gRandomState * 1664525u + 1013904223u;
  return gRandomState;
}

float nextRandomFraction() { return static_cast<float>(nextRandom() >> 16) / 65535.0f; }
