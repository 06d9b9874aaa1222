#include "platform/gdi/Enlarge.h"

#include <cstring>

namespace {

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
  case 1: EnlargeRow<1>(source, width, factor, target, orMask); break;
  case 2: EnlargeRow<2>(source, width, factor, target, orMask); break;
  case 3: EnlargeRow<3>(source, width, factor, target, orMask); break;
  default: EnlargeRow<0>(source, width, factor, target, orMask); break;
  }
}

} // namespace

void EnlargePixels(const uint8_t* source, std::ptrdiff_t sourcePitch, int width, int height, int factor,
                   uint8_t* target, std::ptrdiff_t targetPitch, uint32_t orMask) {
  if (width <= 0 || height <= 0 || factor <= 0)
    return;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(factor) * 4;
  for (int y = 0; y < height; ++y) {
    uint8_t* first = target;
    // Rows of 32-bit pixels are 4-byte aligned in both bitmaps and window surfaces.
    EnlargeRowBy(reinterpret_cast<const uint32_t*>(source), width, factor, reinterpret_cast<uint32_t*>(first), orMask);
    for (int k = 1; k < factor; ++k)
      std::memcpy(first + k * targetPitch, first, rowBytes);
    source += sourcePitch;
    target += targetPitch * factor;
  }
}
