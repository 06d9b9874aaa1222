#pragma once
// The solvers of the puzzles opened in a run, so that a puzzle opened again has its tables at once.
// A solver is found by what its tables are made from: the turn tables and the solved colours. The
// solvers kept hold at most a cap of bytes in all, the one in use included; the least recently used
// go first. Not thread-safe: one thread makes and asks.

#include "model/kyPuzzleTurns.h"
#include "solver/Solver.h"

#include <cstddef>
#include <list>
#include <memory>

class TSolverCache {
public:
  explicit TSolverCache(std::size_t capBytes) : FCap(capBytes) {}

  // The solver kept for the puzzle (now the most recently used), or nothing.
  std::shared_ptr<const TSolver> Find(const TPuzzleTurns& puzzle);
  // Gives up the least recently used solvers until bytes more fit within the cap (or none is left);
  // true when it gave any up.
  bool MakeRoom(std::size_t bytes);
  // Keeps the solver for the puzzle, after making room for it; a solver larger than the cap alone is
  // not kept, and none is kept beside it. True when another was given up.
  bool Keep(const TPuzzleTurns& puzzle, std::shared_ptr<const TSolver> solver);
  // Gives up every solver.
  void Clear() { FEntries.clear(); }

  std::size_t Bytes() const;
  std::size_t Count() const { return FEntries.size(); }
  std::size_t Cap() const { return FCap; }

private:
  struct TEntry {
    TPuzzleTurns Puzzle;
    std::shared_ptr<const TSolver> Solver;
    std::size_t Bytes = 0;
  };

  std::size_t FCap;
  std::list<TEntry> FEntries; // the most recently used first
};

// Whether two puzzles make the same solver tables: the same positions, turns and solved colours.
bool SameTables(const TPuzzleTurns& a, const TPuzzleTurns& b);
