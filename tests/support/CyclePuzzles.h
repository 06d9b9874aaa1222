#pragma once
// Puzzles whose turns are cycles of positions, for the solver's tests and benchmark: the one way such a
// turn becomes tables, and puzzles as large as the format allows, as a maker may design them.

#include "model/kyPuzzleTurns.h"

#include <cstdint>
#include <vector>

// Adds a turn that carries the colour of each position of cycle to the next one clockwise, and back
// anticlockwise.
void AddCycleTurn(TPuzzleTurns& puzzle, const std::vector<int>& cycle);

// Eight rings of 32 places in a row, each crossing the next at two places (242 positions), in nine
// colours by position; 32 turns a revolution.
TPuzzleTurns EightRingsOf32();

// circles turns over all 255 positions, each a cycle through length of them drawn at random from
// seed, in seven colours; 16 turns a revolution. Two such turns share most of their positions, so
// short sequences of them move nearly everything.
TPuzzleTurns RandomCycles(int circles, int length, uint32_t seed);
