#include "puzzle/kyCircleComposition.h"

#include "platform/gdi/Bitmap.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KY_WIDE_LOOP 1
#endif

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

// What every row loop needs: the colour code of every label, each looked up once per composition, the
// background colour and the shade. All 256 labels are resolved up front: a lookup only reads three
// byte tables and cannot fail, so resolving a label that no pixel carries changes nothing, and the row
// loops read plain codes.
struct TComposeSetup {
  explicit TComposeSetup(const TCircleComposition& layers)
      : Back{GetBValue(layers.BackColor), GetGValue(layers.BackColor), GetRValue(layers.BackColor)},
        Shaded(layers.Shade != NoShade), Level(Shaded ? static_cast<uint8_t>(layers.Shade) : 0) {
    // Byte indexes are always in range, so the unchecked storage is safe here.
    const uint8_t* slotTable = layers.SlotTable->Data();
    const uint8_t* slots = layers.Slots->Data();
    const uint8_t* colors = layers.Colors->Data();
    for (int label = 0; label < 256; ++label)
      Codes[label] = colors[slots[slotTable[label]]];
  }

  uint8_t Codes[256];
  uint8_t Back[3]; // blue, green, red
  bool Shaded;
  uint8_t Level;
};

// One row's pictures from the cell's first column; Erase is nullptr when nothing is erased.
struct TRowPictures {
  const uint8_t* Pict;
  const uint8_t* Alfa;
  const uint8_t* Beta;
  const uint8_t* Erase;
};

// How far each picture's next row lies.
struct TPicturePitches {
  std::ptrdiff_t Pict, Alfa, Beta, Erase;

  void Advance(TRowPictures& in) const {
    in.Pict += Pict;
    in.Alfa += Alfa;
    in.Beta += Beta;
    if (in.Erase != nullptr) in.Erase += Erase;
  }
};

// Pixels from..to-1 of a row, one at a time: the tail the vector loops leave.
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

// Pixels from..cell-1 of a row that a wider loop left: the portable loop, then one at a time.
void ComposeRest(uint8_t* row, int from, int cell, const TRowPictures& in, const TComposeSetup& setup) {
  if (from == cell) return;
  const TRowPictures rest{in.Pict + from, in.Alfa + from, in.Beta + from,
                          in.Erase != nullptr ? in.Erase + from : nullptr};
  ComposePixels(row + 3 * from, ComposeRowPlain(row + 3 * from, cell - from, rest, setup), cell - from, rest,
                setup);
}

#ifdef KY_WIDE_LOOP

// The AVX2 loop, 32 pixels (96 target bytes) at a time. Most of a circle's cell is either outside the
// disc (nothing drawn, often nothing erased) or fully inside it (opacity 255, where the new colour does
// not depend on the old pixel), so each step first sorts its pixels and takes the cheapest way that is
// exact for all of them: skip, store the new colour, pick between old and new, or blend.
constexpr int WideChunk = 32;

// Byte patterns over the 96 bytes of 32 pixels as three 32-byte vectors, built once at compile time.
// Shuffles stay inside 16-byte lanes, so vector 0 reads pixels 0..15 from both lanes, vector 1 reads
// pixels 0..15 in its low lane and 16..31 in its high lane, and vector 2 reads 16..31 from both.
struct TWidePatterns {
  alignas(32) uint8_t Spread[3][WideChunk];
  alignas(32) uint8_t ChannelBit[3][WideChunk];

  constexpr TWidePatterns() : Spread{}, ChannelBit{} {
    for (int part = 0; part < 3; ++part) {
      for (int i = 0; i < WideChunk; ++i) {
        const int byte = WideChunk * part + i;
        Spread[part][i] = static_cast<uint8_t>(byte / 3 % 16);
        ChannelBit[part][i] = static_cast<uint8_t>(4 >> byte % 3);
      }
    }
  }
};
constexpr TWidePatterns WidePatterns;
// The pixels whose bytes fall in each third: 0..10, 10..21 and 21..31.
constexpr unsigned PartPixels[3] = {0x000007FFu, 0x003FFC00u, 0xFFE00000u};

struct TWideBytes {
  __m256i Part[3];
};

__attribute__((target("avx2"))) inline __m256i Load32(const uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target("avx2"))) inline void Store32(uint8_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Each pixel's byte repeated over its three channel bytes.
__attribute__((target("avx2"))) inline TWideBytes SpreadPixels(__m256i x) {
  const __m256i low = _mm256_permute2x128_si256(x, x, 0x00);
  const __m256i high = _mm256_permute2x128_si256(x, x, 0x11);
  return {{_mm256_shuffle_epi8(low, Load32(WidePatterns.Spread[0])),
           _mm256_shuffle_epi8(x, Load32(WidePatterns.Spread[1])),
           _mm256_shuffle_epi8(high, Load32(WidePatterns.Spread[2]))}};
}

// 32 bytes as three views for SpreadThirds: the low half in both lanes, the bytes as they are, and
// the high half in both lanes. Loading the halves twice keeps the shuffle units free.
struct TThirds {
  __m256i Low, Both, High;
};

__attribute__((target("avx2"))) inline TThirds LoadThirds(const uint8_t* p) {
  const __m256i low = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  const __m256i high = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)));
  return {low, _mm256_blend_epi32(low, high, 0xF0), high};
}

__attribute__((target("avx2"))) inline TWideBytes SpreadThirds(const TThirds& x) {
  return {{_mm256_shuffle_epi8(x.Low, Load32(WidePatterns.Spread[0])),
           _mm256_shuffle_epi8(x.Both, Load32(WidePatterns.Spread[1])),
           _mm256_shuffle_epi8(x.High, Load32(WidePatterns.Spread[2]))}};
}

// (x + level) div 2 in every byte: the rounding-up average less the lost half.
__attribute__((target("avx2"))) inline __m256i ShadeBytes(__m256i x, __m256i level) {
  const __m256i odd = _mm256_and_si256(_mm256_xor_si256(x, level), _mm256_set1_epi8(1));
  return _mm256_sub_epi8(_mm256_avg_epu8(x, level), odd);
}

// old + (new - old) * a / 255, rounded, 32 bytes at a time. The pixel bytes are taken less 128, so
// that one multiply-add of byte pairs gives old * (255 - a) + new * a - 128 * 255 without overflow
// (at most 32640 either way); adding 128 * 255 + 127 back brings the rounded numerator, below 65536,
// and multiplying by 0x8081 and dropping 23 bits divides every 16-bit number exactly by 255.
__attribute__((target("avx2"))) inline __m256i DivideBy255(__m256i n) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(n, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

__attribute__((target("avx2"))) inline __m256i BlendBytes(__m256i old, __m256i value, __m256i a) {
  const __m256i bias = _mm256_set1_epi8(static_cast<char>(0x80));
  const __m256i o = _mm256_xor_si256(old, bias);
  const __m256i v = _mm256_xor_si256(value, bias);
  const __m256i inverse = _mm256_xor_si256(a, _mm256_set1_epi8(static_cast<char>(0xFF)));
  const __m256i rounding = _mm256_set1_epi16(128 * 255 + 127);
  const __m256i low = _mm256_add_epi16(
      _mm256_maddubs_epi16(_mm256_unpacklo_epi8(inverse, a), _mm256_unpacklo_epi8(o, v)), rounding);
  const __m256i high = _mm256_add_epi16(
      _mm256_maddubs_epi16(_mm256_unpackhi_epi8(inverse, a), _mm256_unpackhi_epi8(o, v)), rounding);
  return _mm256_packus_epi16(DivideBy255(low), DivideBy255(high));
}

// Tables made once per composition: the colour codes as sixteen blocks of sixteen labels, each block
// repeated in both lanes for the in-lane table lookup, and the background colour over 96 bytes.
struct TWideCodes {
  alignas(32) uint8_t Block[16][WideChunk];
  alignas(32) uint8_t Back[3][WideChunk];

  explicit TWideCodes(const TComposeSetup& setup) {
    for (int b = 0; b < 16; ++b) {
      std::memcpy(Block[b], setup.Codes + 16 * b, 16);
      std::memcpy(Block[b] + 16, setup.Codes + 16 * b, 16);
    }
    for (int part = 0; part < 3; ++part) {
      for (int i = 0; i < WideChunk; ++i)
        Back[part][i] = setup.Back[(WideChunk * part + i) % 3];
    }
  }
};

// The codes of 32 labels whose high nibbles lie in first..last: one table lookup per block the labels
// use, so a skin with few labels pays for one.
__attribute__((target("avx2"))) inline __m256i LookUpCodes(__m256i labels, const TWideCodes& codes, int first,
                                                           int last) {
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  const __m256i low = _mm256_and_si256(labels, nibble);
  __m256i code = _mm256_shuffle_epi8(Load32(codes.Block[first]), low);
  if (first == last) return code;
  const __m256i high = _mm256_and_si256(_mm256_srli_epi16(labels, 4), nibble);
  for (int b = first + 1; b <= last; ++b) {
    const __m256i in = _mm256_cmpeq_epi8(high, _mm256_set1_epi8(static_cast<char>(b)));
    code = _mm256_blendv_epi8(code, _mm256_shuffle_epi8(Load32(codes.Block[b]), low), in);
  }
  return code;
}

// The smallest and largest high nibble of the labels in the first count bytes (count a multiple of
// WideChunk and at least one chunk).
__attribute__((target("avx2"))) void LabelBlocks(const uint8_t* beta, int count, int& first, int& last) {
  __m256i least = Load32(beta), most = least;
  for (int k = WideChunk; k < count; k += WideChunk) {
    least = _mm256_min_epu8(least, Load32(beta + k));
    most = _mm256_max_epu8(most, Load32(beta + k));
  }
  alignas(32) uint8_t lows[WideChunk], highs[WideChunk];
  Store32(lows, least);
  Store32(highs, most);
  first = 15;
  last = 0;
  for (int i = 0; i < WideChunk; ++i) {
    first = std::min(first, lows[i] >> 4);
    last = std::max(last, highs[i] >> 4);
  }
}

// What every step of the wide loop needs, made once per composition.
struct TWideConstants {
  __m256i Zero, Full, Level, Dark, HighNibbles;
  __m256i Back[3], Bits[3];
};

// The codes of a step's 32 labels, which arrive as their low and high halves repeated in both lanes.
// Labels below 16, which most skins use alone, take one table lookup; other steps look up every block
// that the row's labels use, found once per row when the first such step comes.
struct TRowLabels {
  const uint8_t* Beta;
  int Count;
  int First = 0, Last = -1; // the row's blocks, not yet looked for while Last < First
};

__attribute__((target("avx2"))) inline void CodesOf(const TThirds& labels, const TWideCodes& codes,
                                                    const TWideConstants& c, TRowLabels& row, __m256i& low,
                                                    __m256i& high) {
  if (_mm256_testz_si256(labels.Both, c.HighNibbles)) {
    low = LookUpCodes(labels.Low, codes, 0, 0);
    high = LookUpCodes(labels.High, codes, 0, 0);
    return;
  }
  if (row.Last < row.First) LabelBlocks(row.Beta, row.Count, row.First, row.Last);
  low = LookUpCodes(labels.Low, codes, row.First, row.Last);
  high = LookUpCodes(labels.High, codes, row.First, row.Last);
}

// One step of 32 pixels at pixel, whose pictures start at in's pointers plus k. Whether a shade applies
// and whether the cell is erased are fixed for a whole composition, so each mix has a loop of its own
// with no test of them in its steps.
template <bool Shaded, bool Erasing>
__attribute__((target("avx2"))) inline void ComposeStepAvx2(uint8_t* pixel, int k, const TRowPictures& in,
                                                            const TWideCodes& codes, const TWideConstants& c,
                                                            TRowLabels& row) {
  const __m256i alfa = Load32(in.Alfa + k);
  const __m256i kept = Erasing ? _mm256_cmpeq_epi8(Load32(in.Erase + k), c.Zero) : c.Full;
  const __m256i clear = _mm256_cmpeq_epi8(alfa, c.Zero);
  if (_mm256_movemask_epi8(_mm256_and_si256(clear, kept)) == -1) return; // nothing erased, nothing drawn

  const TThirds labels = LoadThirds(in.Beta + k);
  __m256i lowCodes, highCodes;
  CodesOf(labels, codes, c, row, lowCodes, highCodes);
  const __m256i code = _mm256_blend_epi32(lowCodes, highCodes, 0xF0);
  const __m256i none = _mm256_or_si256(clear, _mm256_cmpeq_epi8(code, c.Full));
  const __m256i opaque = _mm256_andnot_si256(none, _mm256_cmpeq_epi8(alfa, c.Full));
  TThirds shading = LoadThirds(in.Pict + k);
  if (Shaded)
    shading = {ShadeBytes(shading.Low, c.Level), ShadeBytes(shading.Both, c.Level),
               ShadeBytes(shading.High, c.Level)};
  const TWideBytes codeBytes = SpreadThirds({lowCodes, code, highCodes});
  const TWideBytes value = SpreadThirds(shading);
  __m256i fresh[3];
  for (int part = 0; part < 3; ++part) {
    const __m256i bit = c.Bits[part];
    const __m256i lit = _mm256_cmpeq_epi8(_mm256_and_si256(codeBytes.Part[part], bit), bit);
    fresh[part] = _mm256_blendv_epi8(c.Dark, value.Part[part], lit);
  }
  const int opaqueMask = _mm256_movemask_epi8(opaque);
  if (opaqueMask == -1) {
    for (int part = 0; part < 3; ++part)
      Store32(pixel + WideChunk * part, fresh[part]);
    return;
  }

  __m256i old[3];
  for (int part = 0; part < 3; ++part)
    old[part] = Load32(pixel + WideChunk * part);
  if (Erasing && _mm256_movemask_epi8(kept) != -1) {
    const TWideBytes erased = SpreadPixels(_mm256_xor_si256(kept, c.Full));
    for (int part = 0; part < 3; ++part)
      old[part] = _mm256_blendv_epi8(old[part], c.Back[part], erased.Part[part]);
  }
  // A pixel that draws nothing blends with opacity 0, which keeps its old value exactly. Where a
  // third of the bytes has only the opacities 0 and 255, the top bit of the opacity picks old or
  // new without arithmetic.
  const unsigned partial = ~static_cast<unsigned>(opaqueMask | _mm256_movemask_epi8(none));
  const TWideBytes a = SpreadPixels(_mm256_andnot_si256(none, alfa));
  for (int part = 0; part < 3; ++part) {
    const __m256i result = (partial & PartPixels[part]) != 0
                               ? BlendBytes(old[part], fresh[part], a.Part[part])
                               : _mm256_blendv_epi8(old[part], fresh[part], a.Part[part]);
    Store32(pixel + WideChunk * part, result);
  }
}

// The whole cell, row after row, the constants made once; each row's last cell % 32 pixels are left
// to the pixel loop.
template <bool Shaded, bool Erasing>
__attribute__((target("avx2"))) void ComposeCellAvx2(uint8_t* row, std::ptrdiff_t rowBytes, int cell,
                                                     TRowPictures in, const TPicturePitches& pitches,
                                                     const TComposeSetup& setup, const TWideCodes& codes) {
  const int count = cell - cell % WideChunk;
  TWideConstants c;
  c.Zero = _mm256_setzero_si256();
  c.Full = _mm256_set1_epi8(static_cast<char>(0xFF));
  c.Level = _mm256_set1_epi8(static_cast<char>(setup.Level));
  // The value of an unlit channel: 0, or half the shade level.
  c.Dark = setup.Shaded ? _mm256_set1_epi8(static_cast<char>(setup.Level / 2)) : c.Zero;
  c.HighNibbles = _mm256_set1_epi8(static_cast<char>(0xF0));
  for (int part = 0; part < 3; ++part) {
    c.Back[part] = Load32(codes.Back[part]);
    c.Bits[part] = Load32(WidePatterns.ChannelBit[part]);
  }
  for (int r = 0; r < cell; ++r, row += rowBytes, pitches.Advance(in)) {
    TRowLabels labels{in.Beta, count};
    for (int k = 0; k < count; k += WideChunk)
      ComposeStepAvx2<Shaded, Erasing>(row + 3 * k, k, in, codes, c, labels);
    ComposePixels(row, count, cell, in, setup);
  }
}

void ComposeCellWide(uint8_t* row, std::ptrdiff_t rowBytes, int cell, const TRowPictures& in,
                     const TPicturePitches& pitches, const TComposeSetup& setup) {
  const TWideCodes codes(setup);
  const bool erasing = in.Erase != nullptr;
  if (setup.Shaded)
    (erasing ? ComposeCellAvx2<true, true> : ComposeCellAvx2<true, false>)(row, rowBytes, cell, in, pitches,
                                                                           setup, codes);
  else
    (erasing ? ComposeCellAvx2<false, true> : ComposeCellAvx2<false, false>)(row, rowBytes, cell, in, pitches,
                                                                             setup, codes);
}

// The AVX-512 loop, 64 pixels (192 target bytes) at a time, with the byte permutations of VBMI: any
// byte of a 64-byte vector goes to any place, so spreading a pixel's byte over its three channel bytes
// is one permutation per third of the target bytes, and a label's code is one lookup in the 128-entry
// table of two vectors (two, and a blend, when labels reach 128). The steps sort their pixels as the
// AVX2 loop does, with masks in place of vector compares.
#define KY_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))
constexpr int Chunk512 = 64;

// Byte patterns over the 192 bytes of 64 pixels, built at compile time: which pixel each byte takes,
// which code bit lights it, and which of the three channels it is.
struct TWide512Patterns {
  alignas(64) uint8_t Spread[3][Chunk512];
  alignas(64) uint8_t Bit[3][Chunk512];
  alignas(64) uint8_t Channel[3][Chunk512];

  constexpr TWide512Patterns() : Spread{}, Bit{}, Channel{} {
    for (int part = 0; part < 3; ++part) {
      for (int i = 0; i < Chunk512; ++i) {
        const int byte = Chunk512 * part + i;
        Spread[part][i] = static_cast<uint8_t>(byte / 3);
        Bit[part][i] = static_cast<uint8_t>(4 >> byte % 3);
        Channel[part][i] = static_cast<uint8_t>(byte % 3);
      }
    }
  }
};
constexpr TWide512Patterns Patterns512;

// The pixels whose bytes fall in each third: 0..21, 21..42 and 42..63.
constexpr uint64_t PartPixels512[3] = {0x00000000003FFFFFull, 0x000007FFFFE00000ull, 0xFFFFFC0000000000ull};

struct TWide512Constants {
  __m512i Zero, Full, Level, Dark;
  __m512i Codes[4], Spread[3], Bit[3], Back[3];
};

KY_AVX512 inline __m512i Load64(const uint8_t* p) {
  return _mm512_loadu_si512(p);
}

KY_AVX512 inline void Store64(uint8_t* p, __m512i v) {
  _mm512_storeu_si512(p, v);
}

KY_AVX512 inline __m512i DivideBy255(__m512i n) {
  return _mm512_srli_epi16(_mm512_mulhi_epu16(n, _mm512_set1_epi16(static_cast<short>(0x8081))), 7);
}

// The AVX2 blend (BlendBytes) on 64 bytes: the same arithmetic in each 16-byte lane.
KY_AVX512 inline __m512i BlendBytes(__m512i old, __m512i value, __m512i a) {
  const __m512i bias = _mm512_set1_epi8(static_cast<char>(0x80));
  const __m512i o = _mm512_xor_si512(old, bias);
  const __m512i v = _mm512_xor_si512(value, bias);
  const __m512i inverse = _mm512_xor_si512(a, _mm512_set1_epi8(static_cast<char>(0xFF)));
  const __m512i rounding = _mm512_set1_epi16(128 * 255 + 127);
  const __m512i low = _mm512_add_epi16(
      _mm512_maddubs_epi16(_mm512_unpacklo_epi8(inverse, a), _mm512_unpacklo_epi8(o, v)), rounding);
  const __m512i high = _mm512_add_epi16(
      _mm512_maddubs_epi16(_mm512_unpackhi_epi8(inverse, a), _mm512_unpackhi_epi8(o, v)), rounding);
  return _mm512_packus_epi16(DivideBy255(low), DivideBy255(high));
}

template <bool Shaded, bool Erasing>
KY_AVX512 inline void ComposeStep512(uint8_t* pixel, int k, const TRowPictures& in,
                                     const TWide512Constants& c) {
  const __m512i alfa = Load64(in.Alfa + k);
  const __mmask64 clear = _mm512_cmpeq_epi8_mask(alfa, c.Zero);
  const __m512i erase = Erasing ? Load64(in.Erase + k) : c.Zero;
  const __mmask64 erased = Erasing ? _mm512_test_epi8_mask(erase, erase) : 0;
  if ((clear & ~erased) == ~0ull) return; // nothing erased, nothing drawn

  const __m512i labels = Load64(in.Beta + k);
  __m512i code = _mm512_permutex2var_epi8(c.Codes[0], labels, c.Codes[1]);
  if (const __mmask64 high = _mm512_movepi8_mask(labels))
    code = _mm512_mask_blend_epi8(high, code, _mm512_permutex2var_epi8(c.Codes[2], labels, c.Codes[3]));
  const __mmask64 none = clear | _mm512_cmpeq_epi8_mask(code, c.Full);
  const __mmask64 opaque = ~none & _mm512_cmpeq_epi8_mask(alfa, c.Full);
  __m512i shading = Load64(in.Pict + k);
  if (Shaded) {
    const __m512i odd = _mm512_and_si512(_mm512_xor_si512(shading, c.Level), _mm512_set1_epi8(1));
    shading = _mm512_sub_epi8(_mm512_avg_epu8(shading, c.Level), odd);
  }
  __m512i fresh[3];
  for (int part = 0; part < 3; ++part) {
    const __mmask64 lit = _mm512_test_epi8_mask(_mm512_permutexvar_epi8(c.Spread[part], code), c.Bit[part]);
    fresh[part] = _mm512_mask_blend_epi8(lit, c.Dark, _mm512_permutexvar_epi8(c.Spread[part], shading));
  }
  if (opaque == ~0ull) {
    for (int part = 0; part < 3; ++part)
      Store64(pixel + Chunk512 * part, fresh[part]);
    return;
  }

  __m512i old[3];
  for (int part = 0; part < 3; ++part)
    old[part] = Load64(pixel + Chunk512 * part);
  if (Erasing && erased != 0) {
    const __m512i erasedBytes = _mm512_movm_epi8(erased);
    for (int part = 0; part < 3; ++part)
      old[part] = _mm512_mask_blend_epi8(
          _mm512_movepi8_mask(_mm512_permutexvar_epi8(c.Spread[part], erasedBytes)), old[part], c.Back[part]);
  }
  // As in the AVX2 loop: opacity 0 where nothing is drawn, and the top bit of the opacity picks old or
  // new in a third whose opacities are all 0 or 255.
  const uint64_t partial = ~(opaque | none);
  const __m512i a = _mm512_maskz_mov_epi8(~none, alfa);
  for (int part = 0; part < 3; ++part) {
    const __m512i spreadA = _mm512_permutexvar_epi8(c.Spread[part], a);
    const __m512i result = (partial & PartPixels512[part]) != 0
                               ? BlendBytes(old[part], fresh[part], spreadA)
                               : _mm512_mask_blend_epi8(_mm512_movepi8_mask(spreadA), old[part], fresh[part]);
    Store64(pixel + Chunk512 * part, result);
  }
}

template <bool Shaded, bool Erasing>
KY_AVX512 void ComposeCell512(uint8_t* row, std::ptrdiff_t rowBytes, int cell, TRowPictures in,
                              const TPicturePitches& pitches, const TComposeSetup& setup) {
  const int count = cell - cell % Chunk512;
  TWide512Constants c;
  c.Zero = _mm512_setzero_si512();
  c.Full = _mm512_set1_epi8(static_cast<char>(0xFF));
  c.Level = _mm512_set1_epi8(static_cast<char>(setup.Level));
  c.Dark = setup.Shaded ? _mm512_set1_epi8(static_cast<char>(setup.Level / 2)) : c.Zero;
  for (int t = 0; t < 4; ++t)
    c.Codes[t] = Load64(setup.Codes + Chunk512 * t);
  const __m512i back = _mm512_maskz_loadu_epi8(0x7, setup.Back); // blue, green, red
  for (int part = 0; part < 3; ++part) {
    c.Spread[part] = Load64(Patterns512.Spread[part]);
    c.Bit[part] = Load64(Patterns512.Bit[part]);
    c.Back[part] = _mm512_permutex2var_epi8(back, Load64(Patterns512.Channel[part]), back);
  }
  for (int r = 0; r < cell; ++r, row += rowBytes, pitches.Advance(in)) {
    for (int k = 0; k < count; k += Chunk512)
      ComposeStep512<Shaded, Erasing>(row + 3 * k, k, in, c);
    ComposeRest(row, count, cell, in, setup);
  }
}

void ComposeCell512Any(uint8_t* row, std::ptrdiff_t rowBytes, int cell, const TRowPictures& in,
                       const TPicturePitches& pitches, const TComposeSetup& setup) {
  const bool erasing = in.Erase != nullptr;
  if (setup.Shaded)
    (erasing ? ComposeCell512<true, true> : ComposeCell512<true, false>)(row, rowBytes, cell, in, pitches,
                                                                         setup);
  else
    (erasing ? ComposeCell512<false, true> : ComposeCell512<false, false>)(row, rowBytes, cell, in, pitches,
                                                                           setup);
}

bool HasAvx512() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vbmi");
  return has;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#else
void ComposeCellWide(uint8_t*, std::ptrdiff_t, int, const TRowPictures&, const TPicturePitches&,
                     const TComposeSetup&) {}
void ComposeCell512Any(uint8_t*, std::ptrdiff_t, int, const TRowPictures&, const TPicturePitches&,
                       const TComposeSetup&) {}

bool HasAvx512() {
  return false;
}

bool HasAvx2() {
  return false;
}
#endif
} // namespace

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
