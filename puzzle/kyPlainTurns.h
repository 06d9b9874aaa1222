#pragma once
// The turn tables of a loaded puzzle, copied out as plain tables for the solver and the analyses.

#include "model/kyPuzzleTurns.h"

class TPuzzle;

// The puzzle must be loaded; its circles are those the file gave.
TPuzzleTurns PuzzleTurns(const TPuzzle& puzzle);
