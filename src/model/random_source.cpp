// Mersenne twister with a fixed mapping to ranges, so a seed gives the same game on every build.
#include "model/random_source.h"

#include <chrono>
#include <random>

namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 generator(5489u);
  return generator;
}
}  // namespace

void SeedRandom(uint64_t seed) { Generator().seed(seed); }

void RandomizeRandom() {
  SeedRandom(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
             uint64_t(std::random_device{}()));
}

int32_t Random(int32_t n) {
  if (n <= 0) return 0;
  // The top 32 bits scaled to n: uniform enough for game ranges and identical across platforms.
  const uint64_t top = Generator()() >> 32;
  return int32_t((top * uint64_t(n)) >> 32);
}
