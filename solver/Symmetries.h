#pragma once
// Rearrangements of a puzzle's positions that carry its turns onto its turns: a mirror, a rotation of
// the whole puzzle. Where one carries the solved places of a colour onto those of another, the two
// colours are the same problem seen from elsewhere, and one pattern table serves both.

#include "solver/TurnSet.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Index k goes to index Map[k]; every move m becomes one move m' (the same or another circle, either
// direction), so that a plan for a state is, move by move, a plan for the rearranged state.
using TSymmetry = std::vector<uint8_t>;

// The symmetries of the turns other than leaving every position in place: at most limit of them, from a
// search of bounded length, so that a puzzle with many interchangeable circles costs little.
std::vector<TSymmetry> Symmetries(const TTurnSet& turns, std::size_t limit = 64);

// The state rearranged: what stood at k stands at symmetry[k].
TState Rearranged(const TState& state, const TSymmetry& symmetry);
