// Test entry point: seeds the shared random source so every run draws the same numbers.
#include <gtest/gtest.h>

#include "model/random_source.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  SeedRandom(12345);
  return RUN_ALL_TESTS();
}
