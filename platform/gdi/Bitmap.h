#pragma once
// A bitmap: width, height, pixel format and rows top-down with direct row access. Rows are packed
// (no padding): a row of an 8-bit bitmap is Width bytes, 24-bit 3 * Width bytes in the order blue,
// green, red, 32-bit 4 * Width bytes in the order blue, green, red, unused.
// An 8-bit bitmap keeps its stored pixel indices and its palette. Bitmaps move freely and copy only
// through Clone().

#include "platform/gdi/Color.h"

#include <cstdint>
#include <vector>

enum class TPixelFormat { pf8bit, pf24bit, pf32bit };

// The largest picture the game reads or lays out, in pixels (a 4096 x 4096 square holds it).
constexpr uint64_t MaxPicturePixels = uint64_t{1} << 24;
// The largest picture file the readers open: four bytes for each pixel of the largest picture, and
// room for headers and a palette. A longer file cannot hold a picture they accept.
constexpr uint64_t MaxPictureFileBytes = MaxPicturePixels * 4 + (uint64_t{1} << 20);

int BytesPerPixel(TPixelFormat format);

class TBitmap {
public:
  TBitmap() = default; // empty: 0 x 0, 24-bit
  TBitmap(int width, int height, TPixelFormat format = TPixelFormat::pf24bit);
  TBitmap(TBitmap&&) noexcept = default;
  TBitmap& operator=(TBitmap&&) noexcept = default;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  [[nodiscard]] TBitmap Clone() const;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  TPixelFormat PixelFormat() const { return FFormat; }
  int RowBytes() const { return FWidth * BytesPerPixel(FFormat); }

  // Resizing or changing the format keeps the pixels that still fit and clears the rest to zero.
  void SetSize(int width, int height);
  void SetPixelFormat(TPixelFormat format);

  // Row access; a row outside 0..Height-1 raises the range error.
  uint8_t* ScanLine(int row);
  const uint8_t* ScanLine(int row) const;

  // The colour of a pixel as RGB (an 8-bit pixel through the palette); a point outside raises the range
  // error.
  TColor GetPixel(int x, int y) const;
  // Sets a pixel from an RGB colour (an 8-bit pixel takes the nearest palette entry).
  void SetPixel(int x, int y, TColor color);

  // The palette of an 8-bit bitmap: RGB colours, up to 256 entries. An empty palette stands for the
  // 256 gray levels; an index beyond a shorter palette reads as black.
  std::vector<TColor>& Palette() { return FPalette; }
  const std::vector<TColor>& Palette() const { return FPalette; }

  uint8_t* Bits() { return FPixels.data(); }
  const uint8_t* Bits() const { return FPixels.data(); }

private:
  int FWidth = 0;
  int FHeight = 0;
  TPixelFormat FFormat = TPixelFormat::pf24bit;
  std::vector<uint8_t> FPixels;
  std::vector<TColor> FPalette;
};
