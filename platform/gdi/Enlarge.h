#pragma once
// Integer enlargement of 32-bit pixels for dense screens: each source pixel becomes a factor × factor
// block, with no smoothing, so pixel art stays crisp. It is the last step before pixels reach the
// screen and runs on every presented rectangle, so it is a memory-bound loop: each source pixel is read
// once and every target row it makes is written straight from registers, so the target is only
// written, never read.

#include <cstddef>
#include <cstdint>

// Which vectors enlarge: the widest the processor offers (AVX-512, else AVX2, else the portable
// width, SSE2 on x86-64), AVX2 at most, or the portable width. All write the same pixels; tests check
// each of them on any machine (a width the processor lacks gives way to the next narrower).
enum class TEnlargeLoop { Widest, Avx2, Portable };

// Writes width × height source pixels as (width · factor) × (height · factor) destination pixels.
// Pitches are in bytes. orMask is or-ed into every written pixel (a window surface whose fourth byte
// is opacity needs 0xFF000000). factor is 1, 2 or 3; other factors are honoured by a slower loop.
void EnlargePixels(const uint8_t* source, std::ptrdiff_t sourcePitch, int width, int height, int factor,
                   uint8_t* target, std::ptrdiff_t targetPitch, uint32_t orMask = 0,
                   TEnlargeLoop loop = TEnlargeLoop::Widest);
