#include "platform/gdi/Enlarge.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// From this size on, the enlarged pixels are more than the caches keep for long.
constexpr std::size_t StreamingBytes = 512 * 1024;

// One row across. A fixed factor (Fixed > 0) lets the compiler unroll and vectorise the inner copies;
// Fixed = 0 takes the factor as it comes.
template <int Fixed>
void EnlargeRow(const uint32_t* source, int width, int factor, uint32_t* target, uint32_t orMask) {
  const int f = Fixed > 0 ? Fixed : factor;
  for (int x = 0; x < width; ++x) {
    const uint32_t pixel = source[x] | orMask;
    for (int k = 0; k < f; ++k)
      target[x * f + k] = pixel;
  }
}

void EnlargeRowBy(const uint32_t* source, int width, int factor, uint32_t* target, uint32_t orMask) {
  switch (factor) {
  case 1:
    EnlargeRow<1>(source, width, factor, target, orMask);
    break;
  case 2:
    EnlargeRow<2>(source, width, factor, target, orMask);
    break;
  case 3:
    EnlargeRow<3>(source, width, factor, target, orMask);
    break;
  default:
    EnlargeRow<0>(source, width, factor, target, orMask);
    break;
  }
}

#if defined(__SSE2__)
// Factor 2 for large rectangles: both target rows written straight from registers with non-temporal
// stores, which write whole cache lines without reading them first and leave the caches to the rest
// of the frame.
void EnlargeRowStreaming2(const uint32_t* source, int width, uint8_t* target, std::ptrdiff_t targetPitch,
                          uint32_t orMask) {
  const __m128i mask = _mm_set1_epi32(static_cast<int>(orMask));
  for (int k = 0; k < 2; ++k) {
    auto* row = reinterpret_cast<uint32_t*>(target + k * targetPitch);
    int x = 0;
    for (; x < width && (reinterpret_cast<uintptr_t>(row + 2 * x) & 15) != 0; ++x)
      row[2 * x] = row[2 * x + 1] = source[x] | orMask;
    for (; x + 4 <= width; x += 4) {
      const __m128i pixels =
          _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x)), mask);
      _mm_stream_si128(reinterpret_cast<__m128i*>(row + 2 * x), _mm_unpacklo_epi32(pixels, pixels));
      _mm_stream_si128(reinterpret_cast<__m128i*>(row + 2 * x + 4), _mm_unpackhi_epi32(pixels, pixels));
    }
    for (; x < width; ++x)
      row[2 * x] = row[2 * x + 1] = source[x] | orMask;
  }
}
#endif

} // namespace

void EnlargePixels(const uint8_t* source, std::ptrdiff_t sourcePitch, int width, int height, int factor,
                   uint8_t* target, std::ptrdiff_t targetPitch, uint32_t orMask) {
  if (width <= 0 || height <= 0 || factor <= 0) return;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(factor) * 4;
#if defined(__SSE2__)
  if (factor == 2 && rowBytes * 2 * static_cast<std::size_t>(height) >= StreamingBytes) {
    for (int y = 0; y < height; ++y)
      EnlargeRowStreaming2(reinterpret_cast<const uint32_t*>(source + y * sourcePitch), width,
                           target + y * 2 * targetPitch, targetPitch, orMask);
    _mm_sfence();
    return;
  }
#endif
  for (int y = 0; y < height; ++y) {
    uint8_t* first = target;
    // Rows of 32-bit pixels are 4-byte aligned in both bitmaps and window surfaces.
    EnlargeRowBy(reinterpret_cast<const uint32_t*>(source), width, factor, reinterpret_cast<uint32_t*>(first),
                 orMask);
    for (int k = 1; k < factor; ++k)
      std::memcpy(first + k * targetPitch, first, rowBytes);
    source += sourcePitch;
    target += targetPitch * factor;
  }
}
