#pragma once
// A beam search over single turns: from the start, every turn of the best Width states is tried, and the
// best Width new states by the pattern tables' estimate go on. It stops when a state is solved or the
// estimate has not improved for a while, and returns the turns to the best state it saw.

#include "solver/NearSolved.h"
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
  // Besides the best state, a full search hands back the best few states of its last layers, as the
  // state that is best by the estimate is not always the one the shortest finish starts from. A
  // quick search hands back only the best.
  int EndLayers = 32;
  int EndsPerLayer = 4;
  // The guide: the pattern distances, plus PieceWeight times the piece distances and RingWeight times
  // the rings' mismatches after their best rotations (see TRingGuide); the rings are left out at 0.
  int PieceWeight = 1;
  int RingWeight = 0;
  // Once a state near solved is reached, the search goes on this many steps for a shorter way home.
  int HomeSteps = 3;
};

struct TBeamEnd {
  TPlan Plan;   // from the start to the state
  TState State; // that state
};

struct TBeamResult {
  TPlan Plan;  // from the start to the best state found
  TState Best; // that state
  bool Solved = false;
  std::vector<TBeamEnd> Ends; // the other states asked for by EndLayers and EndsPerLayer
  // Where the search reached the states near solved: the whole plan, by the shortest way it found.
  std::optional<TPlan> Home;
};

// Whether a quick search's steps are no more work than on the largest bundled puzzles, which it serves
// within half a turn's animation; on a far larger puzzle the commutators that finish it take seconds.
bool QuickSearchFits(const TTurnSet& turns);

// nearSolved, when given, ends the search where it is reached.
TBeamResult BeamSearch(const TTurnSet& turns, const TPatternTables& guide, const TState& start,
                       const TBeamSettings& settings, const TStop& stop,
                       const TNearSolved* nearSolved = nullptr);
