#pragma once
// A beam search over single turns: from the start, every turn of the best Width states is tried, and the
// best Width new states by the pattern tables' estimate go on. It stops when a state is solved or the
// estimate has not improved for a while, and returns the turns to the best state it saw.

#include "solver/PatternTables.h"
#include "solver/Stop.h"

struct TBeamSettings {
  // States kept a step; 0 chooses by the puzzle's size and Quick.
  int Width = 0;
  // Narrower, for a plan soon enough to hint from: within half a turn's animation on every bundled
  // puzzle, where the full width takes up to a few turns' time on the largest.
  bool Quick = false;
  // Steps without a better estimate before the search gives up on improving.
  int Patience = 12;
  int MaxSteps = 400;
};

struct TBeamResult {
  TPlan Plan;  // from the start to the best state found
  TState Best; // that state
  bool Solved = false;
};

TBeamResult BeamSearch(const TTurnSet& turns, const TPatternTables& guide, const TState& start,
                       const TBeamSettings& settings, const TStop& stop);
