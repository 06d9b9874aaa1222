/*
 * Replays Start's scramble from a seed: StartScrambleMoves redraws the turns, and StartScramble
 * applies them to the solved colours through the puzzle's turn tables.
 */
#include "solver/StartScramble.h"

#include "platform/rtl/Random.h"

TPlan StartScrambleMoves(const TPuzzleTurns& puzzle, uint64_t seed) {
  RandSeed(seed);
  TPlan moves;
  for (int i = 0; i < StartScrambleTurns; ++i) {
    const int direction = Random() < 0.5 ? 1 : 0;
    moves.push_back(TMove(1 + Random(puzzle.CircleCount()), direction));
  }
  return moves;
}

std::array<uint8_t, 256> StartScramble(const TPuzzleTurns& puzzle, uint64_t seed) {
  std::array<uint8_t, 256> colors = puzzle.InitialColors;
  for (const TMove& move : StartScrambleMoves(puzzle, seed)) {
    const auto& table = puzzle.Tables[move.Circle - 1][DirectionIndex(move.Direction)];
    // The loop reads other positions while writing, so it reads from this copy of the colours as
    // they stood before the turn.
    const std::array<uint8_t, 256> before = colors;
    for (int k = 1; k <= puzzle.PositionCount; ++k)
      colors[k] = before[table[k]];
  }
  return colors;
}
