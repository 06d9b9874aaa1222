/*
 * Keeps a bitmap's pixels in one packed vector and converts between its three formats through RGB
 * colours. Every pixel is read into a TColor and written back in the new format, with 8-bit pixels
 * going through the palette or, when the palette is empty, taken as gray levels. Size changes copy
 * the rows and columns that overlap and zero the rest. Row and pixel access check their ranges and
 * raise ERangeError.
 */
#include "platform/gdi/Bitmap.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace {

std::size_t PixelBytes(int width, int height, TPixelFormat format) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
         static_cast<std::size_t>(BytesPerPixel(format));
}

uint8_t Luminance(TColor c) {
  // The weights sum to 1000 and the added 500 rounds to nearest; pure red (255, 0, 0) gives (76245
  // + 500) / 1000 = 76.
  return static_cast<uint8_t>((GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114 + 500) / 1000);
}

// The palette entry closest to a colour; an empty palette stands for the 256 gray levels.
uint8_t NearestIndex(const std::vector<TColor>& palette, TColor c) {
  if (palette.empty()) return Luminance(c);
  int best = 0;
  long bestDistance = -1;
  // Only the first 256 entries are searched, since an index is one byte; on equal distance the
  // lower index stays.
  for (std::size_t i = 0; i < palette.size() && i < 256; ++i) {
    const long dr = GetRValue(palette[i]) - GetRValue(c), dg = GetGValue(palette[i]) - GetGValue(c),
               db = GetBValue(palette[i]) - GetBValue(c);
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return static_cast<uint8_t>(best);
}

TColor ReadPixel(const uint8_t* p, TPixelFormat format, const std::vector<TColor>& palette) {
  // 24- and 32-bit pixels both start with blue, green, red; the fourth byte of a 32-bit pixel is
  // not read.
  if (format != TPixelFormat::pf8bit) return RGB(p[2], p[1], p[0]);
  if (palette.empty()) return RGB(p[0], p[0], p[0]);
  return p[0] < palette.size() ? palette[p[0]] : clBlack;
}

void WritePixel(uint8_t* p, TPixelFormat format, const std::vector<TColor>& palette, TColor c) {
  if (format == TPixelFormat::pf8bit) {
    p[0] = NearestIndex(palette, c);
    return;
  }
  p[0] = GetBValue(c);
  p[1] = GetGValue(c);
  p[2] = GetRValue(c);
  // The fourth byte is always written as 0.
  if (format == TPixelFormat::pf32bit) p[3] = 0;
}

} // namespace

int BytesPerPixel(TPixelFormat format) {
  switch (format) {
  case TPixelFormat::pf8bit:
    return 1;
  case TPixelFormat::pf24bit:
    return 3;
  case TPixelFormat::pf32bit:
    return 4;
  }
  // Reached only for a value outside the enumerators.
  return 3;
}

TBitmap::TBitmap(int width, int height, TPixelFormat format) : FFormat(format) {
  SetSize(width, height);
}

TBitmap TBitmap::Clone() const {
  // Copied field by field because the copy constructor is deleted.
  TBitmap copy;
  copy.FWidth = FWidth;
  copy.FHeight = FHeight;
  copy.FFormat = FFormat;
  copy.FPixels = FPixels;
  copy.FPalette = FPalette;
  return copy;
}

void TBitmap::SetSize(int width, int height) {
  // Negative sizes throw before anything changes.
  if (width < 0 || height < 0) throw ERangeError();
  if (width == FWidth && height == FHeight) return;
  std::vector<uint8_t> pixels(PixelBytes(width, height, FFormat));
  const std::size_t bpp = static_cast<std::size_t>(BytesPerPixel(FFormat));
  // Shrinking a 24-bit 4 x 2 bitmap to 2 x 3 copies 6 bytes of rows 0 and 1 and leaves row 2 zero;
  // a width of zero copies nothing.
  const std::size_t keepBytes = static_cast<std::size_t>(std::min(width, FWidth)) * bpp;
  for (int y = 0; y < std::min(height, FHeight) && keepBytes > 0; ++y)
    std::memcpy(&pixels[static_cast<std::size_t>(y) * width * bpp],
                &FPixels[static_cast<std::size_t>(y) * FWidth * bpp], keepBytes);
  FPixels = std::move(pixels);
  FWidth = width;
  FHeight = height;
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == FFormat) return;
  std::vector<uint8_t> pixels(PixelBytes(FWidth, FHeight, format));
  const std::size_t count = static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight);
  const std::size_t fromBpp = static_cast<std::size_t>(BytesPerPixel(FFormat));
  const std::size_t toBpp = static_cast<std::size_t>(BytesPerPixel(format));
  // Each pixel goes through TColor, so converting to 8-bit picks the nearest palette entry and
  // leaving 32-bit drops the fourth byte.
  for (std::size_t i = 0; i < count; ++i)
    WritePixel(&pixels[i * toBpp], format, FPalette, ReadPixel(&FPixels[i * fromBpp], FFormat, FPalette));
  FPixels = std::move(pixels);
  FFormat = format;
}

uint8_t* TBitmap::ScanLine(int row) {
  if (row < 0 || row >= FHeight) throw ERangeError();
  return FPixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(RowBytes());
}

const uint8_t* TBitmap::ScanLine(int row) const {
  // The non-const version does the range check and writes nothing.
  return const_cast<TBitmap*>(this)->ScanLine(row);
}

TColor TBitmap::GetPixel(int x, int y) const {
  // y is checked by ScanLine.
  if (x < 0 || x >= FWidth) throw ERangeError();
  return ReadPixel(ScanLine(y) + static_cast<std::size_t>(x) * BytesPerPixel(FFormat), FFormat, FPalette);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
  if (x < 0 || x >= FWidth) throw ERangeError();
  WritePixel(ScanLine(y) + static_cast<std::size_t>(x) * BytesPerPixel(FFormat), FFormat, FPalette, color);
}
