#pragma once
// The sunken edge of the boxes that take input (edits, lists, memos).

#include "platform/gdi/Canvas.h"

#include <optional>

// Two pixels inside r: the outer ring in button shadow above and left and button highlight below and
// right; then the inner ring's sides in the colours given, each side left alone when it has none (the
// control's face shows there).
void DrawSunkenEdge(TCanvas& canvas, const TRect& r, std::optional<TColor> innerTopLeft = std::nullopt,
                    std::optional<TColor> innerBottomRight = std::nullopt);
