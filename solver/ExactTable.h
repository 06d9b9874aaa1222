#pragma once
// The distance of every colour state of a small puzzle from solved, found once per puzzle: optimal plans
// (fewest turns) from any state, proof that a state cannot be reached, and the figures of the puzzle's
// difficulty.

#include "solver/ColorClasses.h"
#include "solver/StateSpace.h"

#include <optional>

class TExactTable {
public:
  // Puzzles with more colour states than this are left to the guided search.
  static constexpr uint64_t MaxStates = 100'000'000;

  // Requires classes.Arrangements() <= MaxStates.
  TExactTable(const TTurnSet& turns, const TColorClasses& classes, const TStop& stop = {});

  // An optimal plan, or nothing when no sequence of turns reaches the state.
  std::optional<TPlan> Plan(const TState& state) const;

  uint64_t ReachableCount() const;
  // The longest optimal plan.
  int GodsNumber() const { return static_cast<int>(FLevels.size()) - 1; }
  const TLevelSizes& Levels() const { return FLevels; }
  std::size_t MemoryBytes() const { return FStore.Bytes(); }
  // The same before the table is built.
  static std::size_t PlannedBytes(const TColorClasses& classes) {
    return TResidueStore::BytesFor(classes.Arrangements());
  }

private:
  const TTurnSet& FTurns;
  std::unique_ptr<TStateSpace> FSpace;
  TResidueStore FStore;
  uint64_t FGoalRank = 0;
  TLevelSizes FLevels;
};
