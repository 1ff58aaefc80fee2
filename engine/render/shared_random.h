// The one pseudo-random generator shared by the particle emitters, the board's hint-cell choice and
// the level-start window's tip choice: a 32-bit linear congruential state, 0 at program start.
#pragma once
#include <cstdint>

extern std::uint32_t gRandomState;

// Advances the state (state * 1664525 + 1013904223, modulo 2^32) and yields the new state.
std::uint32_t nextRandom();
// One draw's upper 16 bits as a fraction from 0 to 1, both ends included.
float nextRandomFraction();
