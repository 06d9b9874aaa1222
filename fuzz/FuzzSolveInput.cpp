// kytool solve's start: "--turns" and "--colors" texts read for a small puzzle, then solved both ways
// (the exact table and the guided search). The first byte chooses which text the rest is.

#include "solver/Solver.h"
#include "tools/SolverInput.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Two circles of four positions sharing two, with three colours.
TPuzzleTurns SmallPuzzle() {
  TPuzzleTurns puzzle;
  puzzle.PositionCount = 6;
  puzzle.TurnsPerRevolution = 4;
  const int cycles[2][4] = {{1, 2, 3, 4}, {3, 4, 5, 6}};
  for (const auto& cycle : cycles) {
    auto& tables = puzzle.Tables.emplace_back();
    for (int k = 0; k < 256; ++k)
      tables[0][k] = tables[1][k] = static_cast<uint8_t>(k);
    for (int i = 0; i < 4; ++i) {
      tables[0][cycle[(i + 1) % 4]] = static_cast<uint8_t>(cycle[i]);
      tables[1][cycle[i]] = static_cast<uint8_t>(cycle[(i + 1) % 4]);
    }
  }
  const uint8_t colors[7] = {0, 1, 1, 2, 2, 4, 4};
  for (int p = 1; p <= 6; ++p)
    puzzle.InitialColors[p] = colors[p];
  return puzzle;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0 || size > 4096) return 0;
  static const TPuzzleTurns Puzzle = SmallPuzzle();
  static const TSolver Exact(Puzzle);
  static const TSolver Guided(Puzzle, [] {
    TSolverLimits limits;
    limits.MaxExactStates = 0;
    return limits;
  }());
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::array<uint8_t, 256> start;
  try {
    start = data[0] & 1 ? ColorsFromList(Puzzle, text) : ColorsAfterTurns(Puzzle, text);
  } catch (const Exception&) {
    return 0;
  }
  for (const TSolver* solver : {&Exact, &Guided}) {
    const TSolveResult result = solver->Solve(start);
    if (result.Status != TSolveResult::TStatus::Solved) continue;
    TState state = solver->Classes().StateOf(start, Puzzle.PositionCount);
    solver->Turns().Apply(state, result.Plan);
    if (state != solver->Classes().Goal()) __builtin_trap();
  }
  return 0;
}
