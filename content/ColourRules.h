#pragma once
// The colours of a designed puzzle: its colour lines painted in order over the base's positions, each
// line over the positions it selects, later lines over earlier ones.

#include "content/BaseGeometry.h"
#include "content/Design.h"

// The tracks and hubs of every ring show colour table entry 0, which no turn ever moves.
constexpr uint8_t TrackColour = 7; // white

// The puzzle file's colour table: entry 0 the track colour, 1..N the puzzle's colours, the rest 0.
// Raises EDesign naming the line of a rule that does not fit the base (a colour count, a circle it
// lacks) or, naming the puzzle's line, the positions left without a colour.
TTable256 PaintColours(const TPuzzleDesign& puzzle, const TBaseGeometry& base, const std::string& source);
