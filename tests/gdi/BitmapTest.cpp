/*
 * Checks how TBitmap stores and reads pixels: the row layout for 24- and 32-bit pictures, range
 * errors outside the picture, independent clones, resizing that keeps what fits, and 8-bit indices
 * resolved through a palette or as gray levels.
 */
#include "platform/gdi/Bitmap.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(Bitmap, RowsArePackedTopDownInBlueGreenRed) {
  TBitmap b(3, 2);
  // Three pixels at three bytes each give 9, so a row of this width carries no padding.
  EXPECT_EQ(b.RowBytes(), 9);
  b.SetPixel(2, 1, RGB(10, 20, 30));
  const uint8_t* row = b.ScanLine(1);
  // Pixel x = 2 starts at byte 2 * 3 = 6 and stores blue first, then green and red.
  EXPECT_EQ(row[6], 30);
  EXPECT_EQ(row[7], 20);
  EXPECT_EQ(row[8], 10);
  EXPECT_EQ(b.GetPixel(2, 1), RGB(10, 20, 30));
  // Pixels never set read back as black.
  EXPECT_EQ(b.GetPixel(0, 0), clBlack);

  TBitmap wide(2, 1, TPixelFormat::pf32bit);
  // Two pixels at four bytes each.
  EXPECT_EQ(wide.RowBytes(), 8);
  wide.SetPixel(1, 0, clWhite);
  EXPECT_EQ(wide.GetPixel(1, 0), clWhite);
}

TEST(Bitmap, OutsidePixelsAndRowsAreRangeErrors) {
  TBitmap b(4, 3);
  // Row 3 is one past the last row of a 3-row picture.
  EXPECT_THROW(b.ScanLine(3), ERangeError);
  EXPECT_THROW(b.ScanLine(-1), ERangeError);
  EXPECT_THROW(b.GetPixel(4, 0), ERangeError);
  EXPECT_THROW(b.SetPixel(0, -1, clRed), ERangeError);
  // A negative size throws, while a zero width gives an empty picture rather than an error.
  EXPECT_THROW(TBitmap(-1, 3), ERangeError);
  EXPECT_TRUE(TBitmap().Empty());
  EXPECT_TRUE(TBitmap(0, 5).Empty());
}

TEST(Bitmap, CloneIsIndependentAndResizeKeepsWhatFits) {
  TBitmap b(4, 4);
  b.SetPixel(1, 1, clRed);
  b.SetPixel(3, 3, clWhite);
  TBitmap copy = b.Clone();
  copy.SetPixel(1, 1, clWhite);
  EXPECT_EQ(b.GetPixel(1, 1), clRed);

  // The overlap of the old and new sizes keeps its pixels, and the rows added below read black.
  b.SetSize(2, 6);
  EXPECT_EQ(b.GetPixel(1, 1), clRed);
  EXPECT_EQ(b.GetPixel(1, 5), clBlack);
  b.SetSize(4, 4);
  // Shrinking to width 2 dropped (3, 3), so growing back cannot restore it.
  EXPECT_EQ(b.GetPixel(3, 3), clBlack); // was cut away
}

TEST(Bitmap, EightBitPixelsGoThroughThePalette) {
  TBitmap b(2, 1, TPixelFormat::pf8bit);
  b.Palette() = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255)};
  b.ScanLine(0)[0] = 2;
  // Index 7 lies past the three palette entries and reads back as black.
  b.ScanLine(0)[1] = 7; // beyond the palette
  EXPECT_EQ(b.GetPixel(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(b.GetPixel(1, 0), clBlack);
  b.SetPixel(1, 0, RGB(250, 10, 0));
  // RGB(250, 10, 0) is closest to red at index 1, so SetPixel stores that index.
  EXPECT_EQ(b.ScanLine(0)[1], 1); // the nearest entry

  b.SetPixelFormat(TPixelFormat::pf24bit);
  // Converting to 24 bits turns each index into its palette colour.
  EXPECT_EQ(b.GetPixel(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(b.GetPixel(1, 0), RGB(255, 0, 0));

  TBitmap gray(1, 1, TPixelFormat::pf8bit); // no palette: gray levels
  gray.ScanLine(0)[0] = 77;
  EXPECT_EQ(gray.GetPixel(0, 0), RGB(77, 77, 77));
}

} // namespace
