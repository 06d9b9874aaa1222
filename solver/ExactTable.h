#pragma once
// The distance of every colour state of a small puzzle from solved, found once per puzzle: optimal plans
// (fewest turns) from any state, proof that a state cannot be reached, and the figures of the puzzle's
// difficulty.
//
// A table of every state costs two bits a state and a search over all of them, seconds on a puzzle of
// tens of millions of states. Where every arrangement the orbits allow is known to be reachable, such a
// puzzle keeps only the states nearest solved instead, as far as a cap of states allows; a plan from
// further away is found when it is asked for, by trying every sequence of turns one turn longer at a
// time until one ends among them. The first length at which one does is the distance less the radius
// kept, so the plan is as short as the whole table's.

#include "solver/ArrangementIndex.h"
#include "solver/ColorClasses.h"
#include "solver/StateSpace.h"

#include <optional>

class TExactTable {
public:
  // Puzzles with more colour states than this are left to the guided search.
  static constexpr uint64_t MaxStates = 100'000'000;
  // Up to this many colour states the table holds every state.
  static constexpr uint64_t WholeStates = 8'000'000;
  // Beyond, it holds at most this many states nearest solved, in four bytes each at most three quarters
  // full (4 MB): a plan then takes a few thousand look-ups for every turn of the puzzle's longest plans
  // past the radius they reach.
  static constexpr uint64_t NearStates = 760'000;

  // Requires classes.Arrangements() <= MaxStates.
  TExactTable(const TTurnSet& turns, const TColorClasses& classes, const TStop& stop = {},
              uint64_t wholeStates = WholeStates, uint64_t nearStates = NearStates);

  // An optimal plan, or nothing when no sequence of turns reaches the state.
  std::optional<TPlan> Plan(const TState& state) const;

  // Whether the table holds every reachable state; the figures below are of the states held.
  bool Whole() const { return FWhole; }
  uint64_t ReachableCount() const;
  // The longest optimal plan.
  int GodsNumber() const { return static_cast<int>(FLevels.size()) - 1; }
  const TLevelSizes& Levels() const { return FLevels; }
  std::size_t MemoryBytes() const;
  // The same before the table is built.
  static std::size_t PlannedBytes(const TTurnSet& turns, const TColorClasses& classes,
                                  uint64_t wholeStates = WholeStates, uint64_t nearStates = NearStates);

private:
  // Whether only the states near solved are kept.
  static bool KeepsNear(const TTurnSet& turns, const TColorClasses& classes, uint64_t wholeStates);
  static std::size_t NearSlots(uint64_t nearStates);
  void BuildNear(const TColorClasses& classes, uint64_t nearStates, const TStop& stop);
  // The distance of a state kept near solved, or -1.
  int NearDistance(uint64_t rank) const;
  // true when it was not kept yet.
  bool KeepNear(uint64_t rank, int distance);
  std::optional<TPlan> NearPlan(const TState& start) const;
  // Searches every sequence of turns from states[level] to depth that the rules of a short plan allow,
  // states[level + 1..depth] its room, and appends the first that ends on a state kept to plan.
  bool EndsNear(std::vector<TState>& states, int level, int depth, int last, int run, TPlan& plan) const;
  // From a state kept, the plan that follows the distances down.
  void WalkNear(TState state, int distance, TPlan& plan) const;

  const TTurnSet& FTurns;
  std::unique_ptr<TStateSpace> FSpace;
  TResidueStore FStore{0};
  uint64_t FGoalRank = 0;
  TLevelSizes FLevels;
  bool FWhole = true;
  bool FKeptNear = false;
  // Near solved: the states' numbers and distances, five bits of distance under the number, in an open
  // table; the states within FRadius turns, and some a turn further.
  std::optional<TArrangementIndex> FIndex;
  std::vector<uint32_t> FNear;
  int FRadius = 0;
  std::vector<std::vector<int>> FOrbits;
  std::vector<uint8_t> FDisjoint; // [(circle a - 1) * circles + circle b - 1]: they share no position
  TState FGoal;
};
