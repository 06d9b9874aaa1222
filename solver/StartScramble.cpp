#include "solver/StartScramble.h"

#include "platform/rtl/Random.h"

std::array<uint8_t, 256> StartScramble(const TPuzzleTurns& puzzle, uint64_t seed) {
  RandSeed(seed);
  std::array<uint8_t, 256> colors = puzzle.InitialColors;
  for (int i = 0; i < StartScrambleTurns; ++i) {
    const int direction = Random() < 0.5 ? 1 : 0;
    const int circle = 1 + Random(puzzle.CircleCount());
    const std::array<uint8_t, 256> before = colors;
    for (int k = 1; k <= puzzle.PositionCount; ++k)
      colors[k] = before[puzzle.Tables[circle - 1][direction][k]];
  }
  return colors;
}
