#pragma once
// Makes a finished plan shorter by replacing stretches of it with shorter ways between the same two
// states. Around every state the plan passes, the states a few turns away are listed, forwards from
// it and backwards to it; where a state lies a turns after plan state i and b turns before plan state
// j, and a + b is less than j - i, the way through it replaces that stretch. The search meets in the
// middle, so it finds every stretch of up to twice the depth it lists that has a shorter way. Passes
// repeat over the new plan until none shortens it or MaxPasses are made: bounded by work, not by the
// clock, so the same plan always becomes the same shorter plan.

#include "solver/Stop.h"
#include "solver/TurnSet.h"

#include <cstddef>

struct TWindowSettings {
  // States listed in one pass: the depth is the largest whose lists fit. Sixteen bytes each, twice
  // as many slots.
  std::size_t MaxStates = std::size_t{1} << 20;
  // The deepest listing; 0 for as deep as MaxStates allows.
  int MaxDepth = 0;
  // Later passes rarely find much that the first missed.
  int MaxPasses = 3;
};

// plan, which leads from start to a solved state, or a shorter plan that leads there too.
TPlan ShortenedByWindows(const TTurnSet& turns, const TState& start, const TPlan& plan,
                         const TWindowSettings& settings, const TStop& stop);
