// Composing's x86 loops: AVX2, 32 pixels at a time, and AVX-512 with VBMI, 64 at a time, each
// chosen at run time when the processor has it. Both give exactly the pictures of the portable loop.

#include "puzzle/kyCircleCompositionRows.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace {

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

} // namespace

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

namespace {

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

// The AVX2 blend on each half of 64 bytes: its arithmetic keeps to 16-byte lanes, so the halves give
// what one pass over all 64 bytes would. The halves go through memory, which the compiler keeps in
// registers, rather than through the extract and insert intrinsics that leave bytes undefined.
KY_AVX512 inline __m512i BlendBytes(__m512i old, __m512i value, __m512i a) {
  alignas(64) uint8_t bytes[4][Chunk512];
  _mm512_store_si512(bytes[0], old);
  _mm512_store_si512(bytes[1], value);
  _mm512_store_si512(bytes[2], a);
  for (int half = 0; half < Chunk512; half += Chunk512 / 2) {
    __m256i part[3];
    for (int k = 0; k < 3; ++k)
      part[k] = _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes[k] + half));
    _mm256_store_si256(reinterpret_cast<__m256i*>(bytes[3] + half), BlendBytes(part[0], part[1], part[2]));
  }
  return _mm512_load_si512(bytes[3]);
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

} // namespace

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
