#pragma once
// What the turns of a puzzle can do, whatever the colours: which positions they carry into each other,
// the order of the group they generate, and the parity of each circle's turn.

#include "solver/TurnSet.h"

#include <string>
#include <vector>

// The sets of positions (1..N) that turns carry into each other, each in increasing order, ordered by
// their first position.
std::vector<std::vector<int>> Orbits(const TTurnSet& turns);

// Positions (1..N) that two or more circles move.
std::vector<int> SharedPositions(const TTurnSet& turns);

// For each circle, whether its clockwise turn is an even permutation.
std::vector<bool> EvenTurns(const TTurnSet& turns);

// The order of the group the turns generate, in decimal, by the Schreier-Sims method: random elements
// of the group are sifted through a chain of point stabilisers until sixty in a row sift through, so the
// chance that a larger group is mistaken for this one is below 2^-60. The random sequence is fixed, so
// the answer is the same every run.
std::string GroupOrder(const TTurnSet& turns);
