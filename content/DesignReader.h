#pragma once
// Reading a design file: "key = value" lines, "#" starts a comment. The base's lines come first, then
// one "puzzle =" line for each puzzle with its own lines below it. docs/design-format.md describes
// every key.

#include "content/Design.h"

#include <string>

// Parses text read from source (the name messages use). Raises EDesign naming the line of the first
// fault: an unknown key, a value out of range, a base line after the first puzzle, a missing line.
// Whether the geometry works and the colours cover every position is proved when the design is built.
TDesign ReadDesign(const std::string& text, const std::string& source);
