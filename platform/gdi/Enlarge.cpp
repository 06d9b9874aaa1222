#include "platform/gdi/Enlarge.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// From this size on, the enlarged pixels are more than the caches keep for long.
constexpr std::size_t StreamingBytes = 512 * 1024;

// Pixels from..to-1 of one source row into one target row, each repeated factor times: any factor,
// and the ends of a row that the wide loop leaves.
void EnlargeAcross(const uint32_t* source, int from, int to, int factor, uint8_t* row, uint32_t orMask) {
  auto* out = reinterpret_cast<uint32_t*>(row);
  for (int x = from; x < to; ++x) {
    const uint32_t pixel = source[x] | orMask;
    for (int i = 0; i < factor; ++i)
      out[x * factor + i] = pixel;
  }
}

#if defined(__SSE2__)
// The same with non-temporal stores of single pixels: the ends of a streamed row, which ordinary
// stores would first have to read from memory.
void StreamAcross(const uint32_t* source, int from, int to, int factor, uint8_t* row, uint32_t orMask) {
  auto* out = reinterpret_cast<int*>(row);
  for (int x = from; x < to; ++x) {
    const int pixel = static_cast<int>(source[x] | orMask);
    for (int i = 0; i < factor; ++i)
      _mm_stream_si32(out + x * factor + i, pixel);
  }
}

// Four source pixels become Factor vectors of one target row, each pixel repeated Factor times.
template <int Factor> struct TSpread;

template <> struct TSpread<1> {
  static void Make(__m128i p, __m128i out[1]) { out[0] = p; }
};
template <> struct TSpread<2> {
  static void Make(__m128i p, __m128i out[2]) {
    out[0] = _mm_unpacklo_epi32(p, p);
    out[1] = _mm_unpackhi_epi32(p, p);
  }
};
template <> struct TSpread<3> {
  static void Make(__m128i p, __m128i out[3]) {
    out[0] = _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 0, 0, 0));
    out[1] = _mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 1, 1));
    out[2] = _mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 2));
  }
};

// How many pixels of a row go before its first 16-byte boundary, or -1 when no pixel starts on one
// (at factor 2, a row that starts 4 bytes past a multiple of 8).
template <int Factor> int PixelsBeforeBoundary(const uint8_t* row, int width) {
  for (int x = 0; x < 4 && x < width; ++x)
    if ((reinterpret_cast<uintptr_t>(row + x * Factor * 4) & 15) == 0) return x;
  return -1;
}

// One source row into its Factor target rows, every target row written straight from registers, so
// nothing written is read back. A streamed row writes whole vectors from its first 16-byte boundary
// on with non-temporal stores, which need no read of the memory they replace and leave the caches to
// the rest of the frame, and its ends a pixel at a time the same way.
template <int Factor>
void EnlargeRowWide(const uint32_t* source, int width, uint8_t* target, std::ptrdiff_t targetPitch,
                    uint32_t orMask, bool streaming) {
  const __m128i mask = _mm_set1_epi32(static_cast<int>(orMask));
  for (int k = 0; k < Factor; ++k) {
    uint8_t* row = target + k * targetPitch;
    const int boundary = streaming ? PixelsBeforeBoundary<Factor>(row, width) : -1;
    const bool stream = boundary >= 0;
    const int first = stream ? boundary : 0;
    const int wide = first + (width - first) / 4 * 4;
    const auto ends = stream ? StreamAcross : EnlargeAcross;
    ends(source, 0, first, Factor, row, orMask);
    for (int x = first; x < wide; x += 4) {
      __m128i out[Factor];
      TSpread<Factor>::Make(_mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x)), mask),
                            out);
      auto* at = reinterpret_cast<__m128i*>(row + static_cast<std::ptrdiff_t>(x) * Factor * 4);
      for (int i = 0; i < Factor; ++i) {
        if (stream)
          _mm_stream_si128(at + i, out[i]);
        else
          _mm_storeu_si128(at + i, out[i]);
      }
    }
    ends(source, wide, width, Factor, row, orMask);
  }
}

template <int Factor>
void EnlargeRectWide(const uint8_t* source, std::ptrdiff_t sourcePitch, int width, int height,
                     uint8_t* target, std::ptrdiff_t targetPitch, uint32_t orMask) {
  const std::size_t bytes =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * Factor * Factor * 4;
  const bool streaming = bytes >= StreamingBytes;
  for (int y = 0; y < height; ++y, source += sourcePitch, target += targetPitch * Factor)
    EnlargeRowWide<Factor>(reinterpret_cast<const uint32_t*>(source), width, target, targetPitch, orMask,
                           streaming);
  if (streaming) _mm_sfence();
}
#endif

} // namespace

void EnlargePixels(const uint8_t* source, std::ptrdiff_t sourcePitch, int width, int height, int factor,
                   uint8_t* target, std::ptrdiff_t targetPitch, uint32_t orMask) {
  if (width <= 0 || height <= 0 || factor <= 0) return;
#if defined(__SSE2__)
  switch (factor) {
  case 1:
    return EnlargeRectWide<1>(source, sourcePitch, width, height, target, targetPitch, orMask);
  case 2:
    return EnlargeRectWide<2>(source, sourcePitch, width, height, target, targetPitch, orMask);
  case 3:
    return EnlargeRectWide<3>(source, sourcePitch, width, height, target, targetPitch, orMask);
  default:
    break;
  }
#endif
  // Rows of 32-bit pixels are 4-byte aligned in both bitmaps and window surfaces.
  for (int y = 0; y < height; ++y, source += sourcePitch, target += targetPitch * factor)
    for (int k = 0; k < factor; ++k)
      EnlargeAcross(reinterpret_cast<const uint32_t*>(source), 0, width, factor, target + k * targetPitch,
                    orMask);
}
