#pragma once
// Integer enlargement of 32-bit pixels for dense screens: each source pixel becomes a factor × factor
// block, with no smoothing, so pixel art stays crisp. It is the last step before pixels reach the
// screen and runs on every presented rectangle, so it is a memory-bound loop: every target row is
// written straight from registers, and large rectangles with non-temporal stores, so the target is
// only written, never read.

#include <cstddef>
#include <cstdint>

// Writes width × height source pixels as (width · factor) × (height · factor) destination pixels.
// Pitches are in bytes. orMask is or-ed into every written pixel (a window surface whose fourth byte
// is opacity needs 0xFF000000). factor is 1, 2 or 3; other factors are honoured by a slower loop.
void EnlargePixels(const uint8_t* source, std::ptrdiff_t sourcePitch, int width, int height, int factor,
                   uint8_t* target, std::ptrdiff_t targetPitch, uint32_t orMask = 0);
