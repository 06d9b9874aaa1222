#include "puzzle/kyCircleComposition.h"

#include "platform/gdi/Bitmap.h"
#include "platform/rtl/Exceptions.h"
#include "puzzle/kyCircleCompositionRows.h"

#include <algorithm>
#include <cstring>

namespace {

void CheckPicture(const TBitmap* picture, int cell) {
  if (picture == nullptr || picture->PixelFormat() != TPixelFormat::pf8bit || picture->Width() < cell ||
      picture->Height() < cell)
    throw ERangeError();
}

void CheckLayers(const TBitmap& target, TPoint at, int cell, const TCircleComposition& layers) {
  if (target.PixelFormat() != TPixelFormat::pf24bit || cell < 0 || at.X < 0 || at.Y < 0 ||
      at.X > target.Width() - cell || at.Y > target.Height() - cell)
    throw ERangeError();
  CheckPicture(layers.Pict, cell);
  CheckPicture(layers.Alfa, cell);
  CheckPicture(layers.Beta, cell);
  if (layers.Erase != nullptr) CheckPicture(layers.Erase, cell);
  if (layers.SlotTable == nullptr || layers.Slots == nullptr || layers.Colors == nullptr) throw ERangeError();
  if (layers.Shade < NoShade || layers.Shade > 255) throw ERangeError();
}

// The portable loop, sixteen pixels at a time. The 48 target bytes of 16 pixels are taken as three
// vectors of 16 bytes; each pixel's code, shading, opacity and erase byte is spread over its three
// channel bytes, and a constant per byte says which code bit lights that channel (blue 4, green 2,
// red 1). Every step is then the same for all bytes, without branches: a zero opacity keeps the old
// byte and 255 takes the new one exactly, so the blend formula covers both ends.
using TBytes16 = uint8_t __attribute__((vector_size(16)));
using TWords16 = uint16_t __attribute__((vector_size(32)));
constexpr int Chunk = 16;

constexpr TBytes16 Spread[3] = {
    {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5},
    {5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10},
    {10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15},
};
constexpr TBytes16 ChannelBit[3] = {
    {4, 2, 1, 4, 2, 1, 4, 2, 1, 4, 2, 1, 4, 2, 1, 4},
    {2, 1, 4, 2, 1, 4, 2, 1, 4, 2, 1, 4, 2, 1, 4, 2},
    {1, 4, 2, 1, 4, 2, 1, 4, 2, 1, 4, 2, 1, 4, 2, 1},
};

// Byte i of the result is byte mask[i] of v. GCC has this as one builtin; clang (the fuzz build) only
// for constant masks, so it gets the plain loop.
TBytes16 Gather16(const TBytes16& v, const TBytes16& mask) {
#if defined(__clang__)
  TBytes16 r;
  for (int i = 0; i < 16; ++i)
    r[i] = v[mask[i] & 15];
  return r;
#else
  return __builtin_shuffle(v, mask);
#endif
}

TBytes16 Load16(const uint8_t* p) {
  TBytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Composes the first count pixels of a row, count a multiple of Chunk; codes holds each pixel's
// colour code, erase is nullptr when nothing is erased.
void ComposeChunks(uint8_t* pixel, int count, const uint8_t* codes, const uint8_t* pict, const uint8_t* alfa,
                   const uint8_t* erase, const TBytes16 back[3], bool shaded, uint16_t level) {
  for (int k = 0; k < count; k += Chunk, pixel += 3 * Chunk) {
    const TBytes16 code = Load16(codes + k);
    const TBytes16 shading = Load16(pict + k);
    // A code that draws nothing behaves as opacity 0.
    const TBytes16 opacity = Load16(alfa + k) & (TBytes16)(code != NoColorCode);
    const TBytes16 erased = erase != nullptr ? (TBytes16)(Load16(erase + k) != 0) : TBytes16{};
    for (int part = 0; part < 3; ++part) {
      const TBytes16 lit = (TBytes16)((Gather16(code, Spread[part]) & ChannelBit[part]) != 0);
      const TBytes16 value = Gather16(shading, Spread[part]) & lit;
      const TBytes16 a = Gather16(opacity, Spread[part]);
      const TBytes16 e = Gather16(erased, Spread[part]);
      const TBytes16 old = (Load16(pixel + Chunk * part) & ~e) | (back[part] & e);

      TWords16 v = __builtin_convertvector(value, TWords16);
      if (shaded) v = (v + level) / 2;
      const TWords16 aw = __builtin_convertvector(a, TWords16);
      const TWords16 ow = __builtin_convertvector(old, TWords16);
      const TWords16 blended = (ow * (255 - aw) + v * aw + 127) / 255;
      const TBytes16 result = __builtin_convertvector(blended, TBytes16);
      std::memcpy(pixel + Chunk * part, &result, sizeof result);
    }
  }
}

// The portable row: returns how many pixels it composed, the rest being left to ComposePixels.
int ComposeRowPlain(uint8_t* row, int cell, const TRowPictures& in, const TComposeSetup& setup) {
  uint8_t codes[256 + Chunk];
  uint8_t backBytes[3 * Chunk];
  for (int i = 0; i < 3 * Chunk; ++i)
    backBytes[i] = setup.Back[i % 3];
  TBytes16 back[3];
  std::memcpy(back, backBytes, sizeof back);
  int done = 0;
  // Labels first, a bounded stretch at a time, so the vector steps read plain codes.
  while (cell - done >= Chunk) {
    const int count = std::min(cell - done, 256) / Chunk * Chunk;
    for (int k = 0; k < count; ++k)
      codes[k] = setup.Codes[in.Beta[done + k]];
    ComposeChunks(row + 3 * done, count, codes, in.Pict + done, in.Alfa + done,
                  in.Erase != nullptr ? in.Erase + done : nullptr, back, setup.Shaded, setup.Level);
    done += count;
  }
  return done;
}

} // namespace

void ComposePixels(uint8_t* row, int from, int to, const TRowPictures& in, const TComposeSetup& setup) {
  uint8_t* pixel = row + 3 * from;
  for (int k = from; k < to; ++k, pixel += 3) {
    const bool erased = in.Erase != nullptr && in.Erase[k] != 0;
    const uint8_t code = setup.Codes[in.Beta[k]];
    const unsigned opacity = in.Alfa[k];
    if (code == NoColorCode || opacity == 0) {
      if (erased) std::memcpy(pixel, setup.Back, 3);
      continue;
    }
    const unsigned v = in.Pict[k];
    unsigned red = (code & 1) ? v : 0;
    unsigned green = (code & 2) ? v : 0;
    unsigned blue = (code & 4) ? v : 0;
    if (setup.Shaded) {
      red = ShadeChannel(red, setup.Level);
      green = ShadeChannel(green, setup.Level);
      blue = ShadeChannel(blue, setup.Level);
    }
    if (opacity == 255) {
      // Fully opaque: the new colour replaces whatever the erase left, so neither matters.
      pixel[0] = static_cast<uint8_t>(blue);
      pixel[1] = static_cast<uint8_t>(green);
      pixel[2] = static_cast<uint8_t>(red);
      continue;
    }
    pixel[0] = BlendChannel(erased ? setup.Back[0] : pixel[0], blue, opacity);
    pixel[1] = BlendChannel(erased ? setup.Back[1] : pixel[1], green, opacity);
    pixel[2] = BlendChannel(erased ? setup.Back[2] : pixel[2], red, opacity);
  }
}

void ComposeRest(uint8_t* row, int from, int cell, const TRowPictures& in, const TComposeSetup& setup) {
  if (from == cell) return;
  const TRowPictures rest{in.Pict + from, in.Alfa + from, in.Beta + from,
                          in.Erase != nullptr ? in.Erase + from : nullptr};
  ComposePixels(row + 3 * from, ComposeRowPlain(row + 3 * from, cell - from, rest, setup), cell - from, rest,
                setup);
}

void ComposeCircle(TBitmap& target, TPoint at, int cell, const TCircleComposition& layers) {
  CheckLayers(target, at, cell, layers);
  const TComposeSetup setup(layers);
  if (cell == 0) return;
  // Rows lie RowBytes apart, and the checks above keep every row of the cell inside its picture, so
  // the loops step pointers instead of asking each picture for each row.
  uint8_t* row = target.ScanLine(at.Y) + 3 * at.X;
  TRowPictures in{layers.Pict->ScanLine(0), layers.Alfa->ScanLine(0), layers.Beta->ScanLine(0),
                  layers.Erase != nullptr ? layers.Erase->ScanLine(0) : nullptr};
  const TPicturePitches pitches{layers.Pict->RowBytes(), layers.Alfa->RowBytes(), layers.Beta->RowBytes(),
                                layers.Erase != nullptr ? layers.Erase->RowBytes() : 0};
  if (layers.Loop == TComposeLoop::Widest && HasAvx512()) {
    ComposeCell512Any(row, target.RowBytes(), cell, in, pitches, setup);
    return;
  }
  if (layers.Loop != TComposeLoop::Portable && HasAvx2()) {
    ComposeCellWide(row, target.RowBytes(), cell, in, pitches, setup);
    return;
  }
  for (int r = 0; r < cell; ++r, row += target.RowBytes(), pitches.Advance(in))
    ComposePixels(row, ComposeRowPlain(row, cell, in, setup), cell, in, setup);
}
