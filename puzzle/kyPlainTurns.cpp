/*
 * Copies into a TPuzzleTurns the position count, the base's turns per revolution, both full
 * 256-byte turn tables of each read circle (direction 0, then 1) and the initial colours. The
 * tables are copied as the frame holds them, so they are still masked when the file was not
 * playable.
 */
#include "puzzle/kyPlainTurns.h"

#include "puzzle/kyPuzzle.h"

#include <algorithm>

TPuzzleTurns PuzzleTurns(const TPuzzle& puzzle) {
  const TFrame& frame = puzzle.PuzzleFrame();
  TPuzzleTurns turns;
  turns.PositionCount = frame.PositionCount();
  turns.TurnsPerRevolution = puzzle.Base().TurnsPerRevolution;
  // Stops at CircleCount or at the first circle never read, whichever comes first.
  for (int c = 1; c <= frame.CircleCount() && frame.HasCircle(c); ++c) {
    auto& tables = turns.Tables.emplace_back();
    for (int d = 0; d < 2; ++d) {
      const TByteTable<>& table = frame.TurnTable(c, DirectionAt(d));
      std::copy_n(table.Data(), 256, tables[d].begin());
    }
  }
  std::copy_n(puzzle.InitialColors().Data(), 256, turns.InitialColors.begin());
  return turns;
}
