#include "platform/gdi/Enlarge.h"

#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#define KY_ENLARGE_WIDE 1
#endif

namespace {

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

// Bytes / 4 pixels in the compiler's own vector type. The one loop below serves every width: the
// instructions it becomes are those of the function it is inlined into.
template <int Bytes> struct TPixelVector {
  typedef uint32_t TValue __attribute__((vector_size(Bytes)));
  static constexpr int Count = Bytes / 4;
};

// The Part-th vector of pixels repeated Factor times: lane j holds pixel (Part · Count + j) / Factor.
template <int Factor, int Part, typename TValue, std::size_t... Lane>
[[gnu::always_inline]] inline void Spread(const TValue& pixels, TValue& out, std::index_sequence<Lane...>) {
  out = __builtin_shufflevector(pixels, pixels, ((Part * sizeof...(Lane) + Lane) / Factor)...);
}

template <int Factor, typename TValue, std::size_t... Part>
[[gnu::always_inline]] inline void SpreadAll(const TValue& pixels, TValue* out,
                                             std::index_sequence<Part...>) {
  constexpr std::size_t Count = sizeof(TValue) / 4;
  (Spread<Factor, Part>(pixels, out[Part], std::make_index_sequence<Count>()), ...);
}

// Asks for the cache lines that the next source row's target rows will take at this column. Rows lie
// a window's width apart, so the processor's own prefetching, which follows one row, would wait for
// each of them; prefetches never fault, and only rows of the rectangle are asked for.
template <int Span>
[[gnu::always_inline]] inline void PrefetchRows(const uint8_t* at, std::ptrdiff_t targetPitch, int rows) {
  for (int k = 0; k < rows; ++k, at += targetPitch)
    for (int b = 0; b < Span; b += 64)
      __builtin_prefetch(at + b, 1);
}

// One source row at a time: each vector of source pixels is loaded once, spread into Factor vectors
// and stored to all Factor target rows straight from registers, so nothing written is read back.
template <int Bytes, int Factor>
[[gnu::always_inline]] inline void EnlargeRect(const uint8_t* source, std::ptrdiff_t sourcePitch, int width,
                                               int height, uint8_t* target, std::ptrdiff_t targetPitch,
                                               uint32_t orMask) {
  using TValue = typename TPixelVector<Bytes>::TValue;
  constexpr int Count = TPixelVector<Bytes>::Count;
  const int wide = width / Count * Count;
  const std::ptrdiff_t blockPitch = targetPitch * Factor;
  for (int y = 0; y < height; ++y, source += sourcePitch, target += blockPitch) {
    const auto* from = reinterpret_cast<const uint32_t*>(source);
    const int rowsAhead = y + 1 < height ? Factor : 0;
    for (int x = 0; x < wide; x += Count) {
      uint8_t* at = target + static_cast<std::ptrdiff_t>(x) * Factor * 4;
      PrefetchRows<Bytes * Factor>(at + blockPitch, targetPitch, rowsAhead);
      TValue pixels;
      std::memcpy(&pixels, from + x, Bytes);
      pixels |= orMask;
      TValue out[Factor];
      SpreadAll<Factor>(pixels, out, std::make_index_sequence<Factor>());
      for (int k = 0; k < Factor; ++k)
        for (int i = 0; i < Factor; ++i)
          std::memcpy(at + k * targetPitch + i * Bytes, &out[i], Bytes);
    }
    for (int k = 0; k < Factor; ++k)
      EnlargeAcross(from, wide, width, Factor, target + k * targetPitch, orMask);
  }
}

using TRectLoop = void (*)(const uint8_t*, std::ptrdiff_t, int, int, uint8_t*, std::ptrdiff_t, uint32_t);

// The same loop compiled for each vector width.
template <int Factor>
void EnlargeRect16(const uint8_t* source, std::ptrdiff_t sourcePitch, int width, int height, uint8_t* target,
                   std::ptrdiff_t targetPitch, uint32_t orMask) {
  EnlargeRect<16, Factor>(source, sourcePitch, width, height, target, targetPitch, orMask);
}

#if KY_ENLARGE_WIDE
template <int Factor>
[[gnu::target("avx2")]] void EnlargeRect32(const uint8_t* source, std::ptrdiff_t sourcePitch, int width,
                                           int height, uint8_t* target, std::ptrdiff_t targetPitch,
                                           uint32_t orMask) {
  EnlargeRect<32, Factor>(source, sourcePitch, width, height, target, targetPitch, orMask);
}

template <int Factor>
[[gnu::target("avx512f")]] void EnlargeRect64(const uint8_t* source, std::ptrdiff_t sourcePitch, int width,
                                              int height, uint8_t* target, std::ptrdiff_t targetPitch,
                                              uint32_t orMask) {
  EnlargeRect<64, Factor>(source, sourcePitch, width, height, target, targetPitch, orMask);
}
#endif

// The widest vectors the processor offers, never wider than loop allows.
int VectorBytes(TEnlargeLoop loop) {
#if KY_ENLARGE_WIDE
  static const bool hasAvx512 = __builtin_cpu_supports("avx512f");
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  if (loop == TEnlargeLoop::Widest && hasAvx512) return 64;
  if (loop != TEnlargeLoop::Portable && hasAvx2) return 32;
#else
  (void)loop;
#endif
  return 16;
}

template <int Factor> TRectLoop RectLoop(int bytes) {
#if KY_ENLARGE_WIDE
  if (bytes == 64) return EnlargeRect64<Factor>;
  if (bytes == 32) return EnlargeRect32<Factor>;
#else
  (void)bytes;
#endif
  return EnlargeRect16<Factor>;
}

TRectLoop RectLoop(int factor, TEnlargeLoop loop) {
  const int bytes = VectorBytes(loop);
  switch (factor) {
  case 1:
    return RectLoop<1>(bytes);
  case 2:
    return RectLoop<2>(bytes);
  case 3:
    return RectLoop<3>(bytes);
  default:
    return nullptr;
  }
}

} // namespace

void EnlargePixels(const uint8_t* source, std::ptrdiff_t sourcePitch, int width, int height, int factor,
                   uint8_t* target, std::ptrdiff_t targetPitch, uint32_t orMask, TEnlargeLoop loop) {
  if (width <= 0 || height <= 0 || factor <= 0) return;
  if (const TRectLoop wide = RectLoop(factor, loop))
    return wide(source, sourcePitch, width, height, target, targetPitch, orMask);
  // Rows of 32-bit pixels are 4-byte aligned in both bitmaps and window surfaces.
  for (int y = 0; y < height; ++y, source += sourcePitch, target += targetPitch * factor)
    for (int k = 0; k < factor; ++k)
      EnlargeAcross(reinterpret_cast<const uint32_t*>(source), 0, width, factor, target + k * targetPitch,
                    orMask);
}
