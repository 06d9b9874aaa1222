// The button skins: four bands of 25 rows with the corner key colour in the top-left pixel.

#include "content/ButtonSkins.h"

#include <gtest/gtest.h>

namespace {

TEST(ButtonSkins, ButtonBitmapHasFourBandsAndATilingMiddle) {
  TBitmap b = PaintButtonSkin();
  ASSERT_EQ(b.Width(), 66);
  ASSERT_EQ(b.Height(), 100);
  EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf24bit);
  const TColor key = RGB(192, 192, 192); // the window's button face, which shows around the buttons
  EXPECT_EQ(b.GetPixel(0, 0), key);
  for (int band = 0; band < 4; ++band) {
    int top = band * 25;
    EXPECT_EQ(b.GetPixel(0, top), key);
    EXPECT_EQ(b.GetPixel(65, top + 24), key);
    EXPECT_NE(b.GetPixel(33, top + 12), key);
    // The middle third is the same in every column, so tiling it shows no seams.
    for (int y = top; y < top + 25; ++y)
      for (int x = 23; x < 44; ++x)
        ASSERT_EQ(b.GetPixel(x, y), b.GetPixel(22, y)) << x << "," << y;
  }
  EXPECT_NE(b.GetPixel(33, 12), b.GetPixel(33, 37)); // hot differs from normal
  EXPECT_NE(b.GetPixel(33, 62), b.GetPixel(33, 12)); // pressed differs from normal
  EXPECT_NE(b.GetPixel(33, 87), b.GetPixel(33, 12)); // disabled differs from normal
}

TEST(ButtonSkins, DefaultSkinIsEightBitGreyOnTheKeyColour) {
  TBitmap b = PaintDefaultSkin();
  ASSERT_EQ(b.Width(), 62);
  ASSERT_EQ(b.Height(), 100);
  EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf8bit);
  EXPECT_EQ(b.GetPixel(0, 0), RGB(192, 192, 192));
  // Outlines: grey normally, black when hot; the pressed face darker, the disabled face paler.
  EXPECT_EQ(b.GetPixel(31, 0), RGB(128, 128, 128));
  EXPECT_EQ(b.GetPixel(31, 25), RGB(0, 0, 0));
  auto grey = [&](int y) { return GetRValue(b.GetPixel(31, y)); };
  EXPECT_LT(grey(62), grey(12));
  EXPECT_GT(grey(87), grey(12));
  for (int y = 0; y < 100; ++y) // no face pixel takes the key colour, so the corner fill stays outside
    for (int x = 5; x < 57; ++x)
      if (y % 25 >= 5 && y % 25 < 20) {
        ASSERT_NE(b.GetPixel(x, y), RGB(192, 192, 192));
      }
}

} // namespace
