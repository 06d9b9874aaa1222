#pragma once
// Pointer shapes: the desktop's standard cursors and animated cursors made of frames, each shown
// for its own time. The animation runs on the message loop's clock, so it moves while the program
// waits for messages.

#include "platform/backend/Backend.h"
#include "platform/gdi/Bitmap.h"

#include <vector>

struct TCursorData;
using HCURSOR = TCursorData*;

struct TCursorFrame {
  TBitmap Image; // 32-bit; the fourth byte is the opacity (0 transparent, 255 opaque)
  TPoint HotSpot;
  uint32_t Duration = 100; // milliseconds this frame shows
};

// A standard cursor; it lives as long as the program.
HCURSOR LoadStandardCursor(TStandardCursor shape);
// A cursor of one or more frames; the caller owns it and frees it with DestroyCursor.
HCURSOR CreateAnimatedCursor(std::vector<TCursorFrame> frames);
void DestroyCursor(HCURSOR cursor);
int FrameCount(HCURSOR cursor);

// Shows a cursor (starting its animation); returns the previous one. Setting the cursor already
// shown leaves its animation running.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The pointer shows while the display count is 0 or more; returns the new count.
int ShowCursor(bool show);
TPoint GetCursorPos();
