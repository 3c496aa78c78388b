// Small numeric helpers of the problem and flight-damage rules: a uniform fraction drawn from the
// game's one random source, and rounding half to even.
#pragma once

#include <cmath>
#include <cstdint>

#include "model/random_source.h"

// A uniform number in [0, 1) with 30 bits of resolution, so a seeded game replays exactly.
inline double RandomFraction() {
  constexpr int32_t Steps = int32_t(1) << 30;
  return double(Random(Steps)) / double(Steps);
}

// Rounds to the nearest integer, halves to the even neighbour (the default rounding mode).
inline int32_t RoundHalfEven(double v) { return int32_t(std::nearbyint(v)); }
