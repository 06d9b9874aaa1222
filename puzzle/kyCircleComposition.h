#pragma once
// Composing one circle of the puzzle picture from a skin frame's three pictures, by direct row access.
// TPuzzle's DrawCircle calls this on its hidden image; tests and benchmarks call it on plain bitmaps.
//
// Every pixel of the circle's square cell goes through the same steps: the opacity picture of the
// frame drawn there last erases to the background colour, the label picture picks the pixel's slot and
// so its colour code, the shading picture gives the brightness of the lit channels, an optional shade
// pulls every channel half way to a level, and the opacity picture blends the result over the pixel.

#include "platform/gdi/Color.h"
#include "platform/gdi/Geometry.h"
#include "platform/rtl/CheckedArray.h"

#include <cstdint>

class TBitmap;

// A colour code that draws nothing: the pixel keeps what the erase left.
constexpr uint8_t NoColorCode = 255;
// The shade argument that leaves the colours alone.
constexpr int NoShade = -1;

// channel - (channel - value) * opacity / 255, rounded to the nearest integer. The exact quotient is
// n / 255 with an integer n, which is never half-way between two integers (255 is odd), so rounding
// the exact value, ties or no ties, gives what the floating-point formula rounded half to even gives.
constexpr uint8_t BlendChannel(unsigned channel, unsigned value, unsigned opacity) {
  const unsigned n = channel * (255 - opacity) + value * opacity;
  return static_cast<uint8_t>((n + 127) / 255);
}

// The shade of the success animation: a channel moves half way to level (0..255).
constexpr unsigned ShadeChannel(unsigned channel, unsigned level) {
  return (channel + level) / 2;
}

// Which row loop composes: the widest the processor offers (AVX-512, else AVX2, else the portable
// one), AVX2 at most, or the portable loop (SSE2 on x86-64). All give the same picture, and tests
// check each of them on any machine (a loop the processor lacks gives way to the next narrower).
enum class TComposeLoop { Widest, Avx2, Portable };

struct TCircleComposition {
  // One byte a pixel, at least cell x cell: shading, opacity and labels of the frame drawn now.
  const TBitmap* Pict = nullptr;
  const TBitmap* Alfa = nullptr;
  const TBitmap* Beta = nullptr;
  // The opacity picture of the frame drawn there last; nullptr when there is nothing to erase.
  const TBitmap* Erase = nullptr;
  // Label -> slot (the skin's slot table), slot -> position (the circle's Slots), position -> code.
  const TByteTable<>* SlotTable = nullptr;
  const TByteTable<>* Slots = nullptr;
  const TByteTable<>* Colors = nullptr;
  int Shade = NoShade;        // NoShade or 0..255
  TColor BackColor = clBlack; // an RGB value
  TComposeLoop Loop = TComposeLoop::Widest;
};

// Composites a cell x cell square whose top-left corner lands at `at` in a 24-bit target. The square
// must lie inside the target and every picture must hold cell x cell pixels of one byte; otherwise the
// range error is raised before anything is drawn. Each label is resolved to its colour code at most
// once per call.
void ComposeCircle(TBitmap& target, TPoint at, int cell, const TCircleComposition& layers);
