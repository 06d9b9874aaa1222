#pragma once
// Presenting a window's backing picture on its SDL window surface, at the desktop's scale.

#include "platform/backend/sdl/SdlWindows.h"

#include <vector>

class TBitmap;

// Copies the rectangles (picture coordinates) of the 32-bit picture to the window's surface, each
// picture pixel as a scale × scale block, and shows them.
void PresentPixels(const TSdlWindow& w, const TBitmap& pixels, const std::vector<TRect>& rects, int scale);

// On a window with opacity, what of the area (surface coordinates) lies outside its shape is made fully
// transparent, so that a compositor that ignores SHAPE still shows the outline.
void ClearOutsideShape(const TSdlWindow& w, SDL_Surface& surface, const TRect& area);
