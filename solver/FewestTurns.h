#pragma once
// The fewest turns from a state, where they are few enough to find: a depth-first search of rising
// depth (iterative deepening) from the state towards the states near solved, which end it. A branch is
// cut where its turns so far and what the tables and the listing prove it still needs pass the depth
// of the round. Turns that undo the last, go more than half way round, or reorder circles that share
// no position are not tried. Each round is exhaustive, so the first plan found has the fewest turns;
// where the work allowed runs out first, the round reached is a bound the plan cannot go below.

#include "solver/NearSolved.h"
#include "solver/PatternTables.h"

struct TFewestResult {
  std::optional<TPlan> Plan; // the fewest turns, when found
  // No plan from the state has fewer turns.
  int LowerBound = 0;
  uint64_t Nodes = 0; // states visited
};

// guide may be null. maxWork bounds the work in all (WorkPerState for each state visited), so that the
// same state always gets the same answer whatever the machine's load; stop still ends it early. A round
// that would not finish within the work left, judged by how the last rounds grew, is not begun. atLeast
// is a bound known beforehand: no plan from the state is shorter.
TFewestResult FewestTurns(const TTurnSet& turns, const TPatternTables* guide, const TNearSolved& nearSolved,
                          const TState& start, uint64_t maxWork, const TStop& stop, int atLeast = 0);

// About a twentieth of a microsecond each on this machine: a state copied and hashed a few positions at
// a time, and a table looked up where the state's turns so far leave the bound in doubt.
uint64_t WorkPerState(const TTurnSet& turns, const TPatternTables* guide);
