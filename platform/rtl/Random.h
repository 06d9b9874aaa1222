#pragma once
// The run time's uniform random generator: one process-wide sequence, seeded from the clock by
// Randomize or from a fixed number by RandSeed (tests).

#include <cstdint>

void Randomize();
void RandSeed(uint64_t seed);
// A real in [0, 1).
double Random();
// An integer in [0, range); 0 when range is not positive.
int32_t Random(int32_t range);
// An integer in [low, high], both ends included.
int32_t RandomRange(int32_t low, int32_t high);
