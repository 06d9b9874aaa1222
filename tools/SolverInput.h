#pragma once
// What kytool solve and kytool analyze read: a puzzle's turns, and a start given as turns from solved
// or as every position's colour. Each mistake is refused with one line that names it.

#include "model/kyPuzzleTurns.h"
#include "solver/TurnSet.h"

#include <array>
#include <cstdint>
#include <string>

// The turns of a playable puzzle file.
TPuzzleTurns LoadPuzzleTurns(const std::string& fileName);

// Blanks around the commas and colons of a list do not matter.
// "C:D,C:D,...": circle C (1..CircleCount) turned in direction D (0 clockwise, 1 anticlockwise).
TPlan TurnsFromList(const TPuzzleTurns& puzzle, const std::string& turns);
// The same turns, applied in order to the solved colours through the puzzle's own turn tables.
std::array<uint8_t, 256> ColorsAfterTurns(const TPuzzleTurns& puzzle, const std::string& turns);
// "P1,P2,...,PN": the colour code of every position.
std::array<uint8_t, 256> ColorsFromList(const TPuzzleTurns& puzzle, const std::string& colors);
