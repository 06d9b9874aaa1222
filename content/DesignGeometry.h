#pragma once
// The base a design describes, proved buildable: rings that cross on places of both, pieces that do not
// run into each other, pictures within the game's limit. A refusal names the line to change.

#include "content/BaseGeometry.h"
#include "content/Design.h"

// Raises EDesign naming the line of the circle, spacing, radius or piece size at fault.
TBaseGeometry BuildBase(const TDesign& design);
