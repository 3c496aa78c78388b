// The one process-wide random source of the game, seeded once at start (tests and tools seed it).
#pragma once

#include <cstdint>

void SeedRandom(uint64_t seed);
// Seeds from the clock; the game calls this once when it starts.
void RandomizeRandom();
// A uniform integer in 0 .. n-1; 0 when n <= 0.
int32_t Random(int32_t n);
