#pragma once
// The pictures built into the executable: the animated turn pointer, the program's icon, the idle
// animation of the main window and the glyph of its system-menu picture.

#include "content/SoftCanvas.h"
#include "platform/gdi/Bitmap.h"

constexpr int TurnCursorFrames = 4;
constexpr int TurnCursorSize = 32;
constexpr int TurnCursorHotSpot = 16; // x and y: the pointer's centre
constexpr int TurnCursorJiffies = 10; // each frame shows for 10/60 s

// Frame i (0..3) of the turn pointer: four balls circling a centre dot, a quarter of their spacing
// further clockwise in each frame, so the four frames loop without a jump.
TSoftCanvas PaintTurnCursor(int frame);

// The program's icon at `size` pixels square: two interlocking rings of coloured balls.
TSoftCanvas PaintIcon(int size);

constexpr int IdleFrames = 12;
constexpr int IdleSize = 160;
// Frame i (0..11) of the idle animation, 24-bit on black: a ring of twelve balls and an inner ring
// of six turning the other way. The balls glide one place in twelve frames while each ball's colour
// follows the angle it stands at, so the last frame leads seamlessly into the first.
TBitmap PaintIdleFrame(int frame);

constexpr int GlyphSize = 50;
// Key colour of the glyph: its lower-left pixel, left out when the glyph is drawn.
constexpr TColor GlyphKey = RGB(255, 0, 255);
// The system-menu glyph: the icon's emblem on the key colour, its soft edge blended towards the
// caption's navy so no pink fringe shows.
TBitmap PaintSysMenuGlyph();
