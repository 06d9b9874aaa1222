#pragma once
// Makes a plan shorter without changing what it does: turns of one circle that meet, with nothing
// between them but turns of circles that share no position with it, add up modulo the circle's order
// and are made the shorter way round; a turn and its reverse cancel that way too.

#include "solver/TurnSet.h"

TPlan Shortened(const TTurnSet& turns, const TPlan& plan);

// The way back along history, the turns that led from some state to this one: each turn undone, last
// first, and the result shortened as above.
TPlan WayBack(const TTurnSet& turns, const TPlan& history);
