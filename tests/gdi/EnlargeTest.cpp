// Integer enlargement: every source pixel becomes a factor × factor block, rows may be padded, and the
// or-mask reaches every written pixel and nothing else.

#include "platform/gdi/Enlarge.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

TEST(EnlargePixels, EachPixelBecomesABlockForEveryFactor) {
  constexpr int Width = 5, Height = 3, SourcePitch = (Width + 2) * 4;
  std::vector<uint32_t> source(SourcePitch / 4 * Height,
                               0xDEADBEEF); // padding that must not be read as pixels
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      source[y * SourcePitch / 4 + x] = 0x00010000u * static_cast<uint32_t>(y) + static_cast<uint32_t>(x);
  for (int factor : {1, 2, 3, 4}) {
    SCOPED_TRACE(factor);
    const int targetWidth = Width * factor + 3; // a wider surface: the columns beyond stay untouched
    std::vector<uint32_t> target(static_cast<std::size_t>(targetWidth) * Height * factor, 0x12345678);
    EnlargePixels(reinterpret_cast<const uint8_t*>(source.data()), SourcePitch, Width, Height, factor,
                  reinterpret_cast<uint8_t*>(target.data()), targetWidth * 4, 0xFF000000);
    for (int y = 0; y < Height * factor; ++y)
      for (int x = 0; x < targetWidth; ++x) {
        const uint32_t expected = x < Width * factor
                                      ? (source[y / factor * SourcePitch / 4 + x / factor] | 0xFF000000)
                                      : 0x12345678;
        ASSERT_EQ(target[y * targetWidth + x], expected) << x << "," << y;
      }
  }
}

TEST(EnlargePixels, NothingToDoWritesNothing) {
  const uint32_t source = 1;
  uint32_t target = 7;
  for (auto [width, height, factor] : {std::tuple{0, 1, 2}, {1, 0, 2}, {1, 1, 0}, {-1, 1, 2}})
    EnlargePixels(reinterpret_cast<const uint8_t*>(&source), 4, width, height, factor,
                  reinterpret_cast<uint8_t*>(&target), 4);
  EXPECT_EQ(target, 7u);
}

TEST(EnlargePixels, EveryVectorWidthAtAnyAlignmentOfTheTarget) {
  // Rows that start at every alignment and end in a tail narrower than a vector of any width, through
  // each loop (one the processor lacks gives way to the next narrower).
  constexpr int Width = 403, Height = 331;
  std::vector<uint32_t> source(static_cast<std::size_t>(Width) * Height);
  for (std::size_t i = 0; i < source.size(); ++i)
    source[i] = static_cast<uint32_t>(i * 2654435761u);
  for (auto loop : {TEnlargeLoop::Widest, TEnlargeLoop::Avx2, TEnlargeLoop::Portable})
    for (int factor : {1, 2, 3}) {
      for (int offset : {0, 1, 2, 3}) { // in pixels: the target's rows start at every alignment
        SCOPED_TRACE(testing::Message()
                     << "loop " << static_cast<int>(loop) << ", factor " << factor << ", offset " << offset);
        const int targetWidth = Width * factor + 5;
        std::vector<uint32_t> target(static_cast<std::size_t>(targetWidth) * Height * factor + 8, 0x12345678);
        EnlargePixels(reinterpret_cast<const uint8_t*>(source.data()), Width * 4, Width, Height, factor,
                      reinterpret_cast<uint8_t*>(target.data() + offset), targetWidth * 4, 0xFF000000, loop);
        for (int y = 0; y < Height * factor; ++y)
          for (int x = -offset; x < targetWidth - offset; ++x) {
            const uint32_t expected = x >= 0 && x < Width * factor
                                          ? (source[y / factor * Width + x / factor] | 0xFF000000)
                                          : 0x12345678;
            ASSERT_EQ(target[offset + y * targetWidth + x], expected) << x << "," << y;
          }
      }
    }
}
