// The pictures built into the executable decode and have the sizes the windows expect.

#include "resources/Resources.h"

#include "platform/gdi/BmpFile.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TBitmap Decode(const std::string& name) {
  const TResourceData* data = FindResource(name);
  if (!data) throw std::runtime_error("no resource " + name);
  return DecodeBmp(data->Data, data->Size);
}

TEST(Resources, BitmapsDecodeInTheirSizes) {
  TBitmap skin = Decode("DEFAULT_SKIN");
  EXPECT_EQ(skin.Width(), 62);
  EXPECT_EQ(skin.Height(), 100);
  EXPECT_EQ(skin.PixelFormat(), TPixelFormat::pf8bit);
  EXPECT_EQ(skin.GetPixel(0, 0), RGB(192, 192, 192));

  TBitmap glyph = Decode("SYSMENUGLYPH");
  EXPECT_EQ(glyph.Width(), 50);
  EXPECT_EQ(glyph.Height(), 50);
  // Drawn leaving out the colour of its lower-left pixel: the corners go, the emblem stays.
  TColor key = glyph.GetPixel(0, 49);
  EXPECT_EQ(glyph.GetPixel(49, 0), key);
  EXPECT_NE(glyph.GetPixel(25, 25), key);

  TBitmap icon = Decode("MAINICON");
  EXPECT_EQ(icon.Width(), 32);
  EXPECT_EQ(FindResource("NOSUCHTHING"), nullptr);
}

long Difference(const TBitmap& a, const TBitmap& b) {
  long sum = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.RowBytes(); ++x)
      sum += std::abs(a.ScanLine(y)[x] - b.ScanLine(y)[x]);
  return sum;
}

TEST(Resources, IdleAnimationLoopsWithoutAJump) {
  std::vector<TBitmap> frames;
  for (int i = 0; i < IdleFrameCount; ++i) {
    frames.push_back(Decode(IdleFrameName(i)));
    EXPECT_EQ(frames.back().Width(), 160);
    EXPECT_EQ(frames.back().Height(), 160);
  }
  long step = Difference(frames[0], frames[1]);
  EXPECT_GT(step, 0);
  // From the last frame back to the first is a step like any other.
  long wrap = Difference(frames[IdleFrameCount - 1], frames[0]);
  EXPECT_LT(wrap, step * 3 / 2);
  EXPECT_GT(wrap, step * 2 / 3);
}

TEST(Resources, TurnPointerHasFourFramesAndACentredHotSpot) {
  const TAnimatedCursorResource* cursor = FindAnimatedCursor("TURNANI");
  ASSERT_NE(cursor, nullptr);
  ASSERT_EQ(cursor->FrameCount, 4);
  EXPECT_EQ(cursor->HotSpotX, 16);
  EXPECT_EQ(cursor->HotSpotY, 16);
  for (int i = 0; i < 4; ++i) {
    const TRgbaPicture& f = cursor->Frames[i];
    EXPECT_EQ(cursor->Jiffies[i], 10);
    ASSERT_EQ(f.Width, 32);
    ASSERT_EQ(f.Height, 32);
    EXPECT_EQ(f.Bgra[(16 * 32 + 16) * 4 + 3], 255); // the hot spot is visible
    EXPECT_EQ(f.Bgra[3], 0);                        // the corner is clear
  }
  EXPECT_EQ(FindAnimatedCursor("OTHER"), nullptr);
  ASSERT_NE(FindIcon("MAINICON"), nullptr);
  EXPECT_EQ(FindIcon("MAINICON16")->Width, 16);
}

} // namespace
