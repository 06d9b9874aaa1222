/*
 * Keeps solvers under a byte cap, matched by a puzzle's turn tables and initial colours. The list
 * runs from most to least recently found or kept, and the least recent are dropped first when room
 * is needed.
 */
#include "solver/SolverCache.h"

#include <algorithm>

bool SameTables(const TPuzzleTurns& a, const TPuzzleTurns& b) {
  if (a.PositionCount != b.PositionCount || a.TurnsPerRevolution != b.TurnsPerRevolution ||
      a.CircleCount() != b.CircleCount())
    return false;
  // Entries past the last position are no position's and may hold anything.
  const auto used = [n = a.PositionCount](const std::array<uint8_t, 256>& x,
                                          const std::array<uint8_t, 256>& y) {
    // Positions are numbered from 1, so entries 1 to n are compared and entry 0 is not.
    return std::equal(x.begin() + 1, x.begin() + 1 + n, y.begin() + 1);
  };
  for (int c = 0; c < a.CircleCount(); ++c)
    for (int d = 0; d < 2; ++d)
      if (!used(a.Tables[c][d], b.Tables[c][d])) return false;
  return used(a.InitialColors, b.InitialColors);
}

std::shared_ptr<const TSolver> TSolverCache::Find(const TPuzzleTurns& puzzle) {
  const auto found = std::find_if(FEntries.begin(), FEntries.end(),
                                  [&](const TEntry& e) { return SameTables(e.Puzzle, puzzle); });
  if (found == FEntries.end()) return nullptr;
  // Moving the hit to the front keeps the list in order of last use, which MakeRoom relies on.
  FEntries.splice(FEntries.begin(), FEntries, found);
  return FEntries.front().Solver;
}

std::size_t TSolverCache::Bytes() const {
  std::size_t bytes = 0;
  for (const TEntry& e : FEntries)
    bytes += e.Bytes;
  return bytes;
}

bool TSolverCache::MakeRoom(std::size_t bytes) {
  bool gaveUp = false;
  while (!FEntries.empty() && Bytes() + bytes > FCap) {
    FEntries.pop_back();
    gaveUp = true;
  }
  return gaveUp;
}

bool TSolverCache::Keep(const TPuzzleTurns& puzzle, std::shared_ptr<const TSolver> solver) {
  const std::size_t bytes = solver->MemoryBytes();
  // An older entry for the same tables goes first, so its bytes are not counted against the new
  // one.
  std::erase_if(FEntries, [&](const TEntry& e) { return SameTables(e.Puzzle, puzzle); });
  // Too large to keep, it is used alone: every other goes.
  const bool gaveUp = MakeRoom(bytes);
  // A solver larger than the whole cap is not stored; MakeRoom has then emptied the list.
  if (bytes <= FCap) FEntries.push_front({puzzle, std::move(solver), bytes});
  return gaveUp;
}
