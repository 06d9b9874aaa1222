#pragma once
// Where the puzzle picture stands in the main window: the two picture images lie at (ImageLeft,
// ImageTop) of the client area, below the title strip and the button row, and the window's border,
// WindowBorderWidth wide, turns client coordinates into the window coordinates of the outline.

#include "platform/gdi/Geometry.h"

constexpr int ImageLeft = 0;
constexpr int ImageTop = 92;
constexpr int WindowBorderWidth = 4;

// The puzzle picture's top-left corner in the outline's (window) coordinates.
constexpr TPoint PictureRegionOrigin{ImageLeft + WindowBorderWidth, ImageTop + WindowBorderWidth};
