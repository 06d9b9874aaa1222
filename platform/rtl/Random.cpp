/*
 * Keeps one process-wide 64-bit Mersenne Twister behind Generator, starting from a fixed seed so
 * that a run without Randomize or RandSeed repeats its numbers; every function here draws from or
 * reseeds that one engine.
 */
#include "platform/rtl/Random.h"

#include <chrono>
#include <random>

namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 generator{0x4b656c596f7276ull};
  return generator;
}

} // namespace

void Randomize() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  RandSeed(static_cast<uint64_t>(now) ^ std::random_device{}());
}

void RandSeed(uint64_t seed) {
  Generator().seed(seed);
}

double Random() {
  // 53 random bits give every double in [0, 1) on a uniform grid; never 1.
  return static_cast<double>(Generator()() >> 11) * 0x1.0p-53;
}

int32_t Random(int32_t range) {
  if (range <= 0) return 0;
  return static_cast<int32_t>(std::uniform_int_distribution<int64_t>(0, range - 1)(Generator()));
}

int32_t RandomRange(int32_t low, int32_t high) {
  // Reversed bounds give low without drawing.
  if (high < low) return low;
  return static_cast<int32_t>(std::uniform_int_distribution<int64_t>(low, high)(Generator()));
}
