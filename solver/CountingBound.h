#pragma once
// A bound on the median plan of a puzzle from counting alone: the smallest d for which the turn
// sequences of at most d turns, none followed by its own reverse (1 + 2C (1 + (2C-1) + ... +
// (2C-1)^(d-1)) of them for C circles), number at least half the colour states. At least half of all
// states then lie d turns or more from solved, so the median optimal plan is at least d.

#include "solver/ColorClasses.h"

int CountingBound(const TTurnSet& turns, const TColorClasses& classes);
