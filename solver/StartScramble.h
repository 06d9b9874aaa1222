#pragma once
// The colours Start leaves on a puzzle, made the way Start makes them, for measuring plans: a thousand
// silent random turns, then the scramble's ten turns a frame for at least 1750 ms at 30 ms a frame, drawn
// from the run time's generator (the direction before the circle). The same seed gives the same colours.

#include "model/kyPuzzleTurns.h"
#include "solver/TurnSet.h"

#include <array>
#include <cstdint>

constexpr int StartScrambleTurns = 1000 + 590;

std::array<uint8_t, 256> StartScramble(const TPuzzleTurns& puzzle, uint64_t seed);
// The turns of that scramble, in order: the history the game knows of it.
TPlan StartScrambleMoves(const TPuzzleTurns& puzzle, uint64_t seed);
