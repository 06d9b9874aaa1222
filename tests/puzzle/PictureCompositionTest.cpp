#include "platform/gdi/Bitmap.h"
#include "platform/rtl/Arith.h"
#include "platform/rtl/Exceptions.h"
#include "puzzle/kyCircleComposition.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The blend as the floating-point formula states it: channel - (channel - value) * x with
// x = opacity / 255, rounded half to even.
int FloatBlend(int channel, int value, int opacity) {
  const double x = opacity / 255.0;
  return static_cast<int>(RoundHalfEven(channel - (channel - value) * x));
}

TEST(BlendChannel, EqualsTheFloatingPointFormulaForEveryInput) {
  int mismatches = 0;
  for (int opacity = 0; opacity <= 255; ++opacity) {
    for (int channel = 0; channel <= 255; ++channel) {
      for (int value = 0; value <= 255; ++value) {
        if (BlendChannel(channel, value, opacity) != FloatBlend(channel, value, opacity) && ++mismatches <= 5)
          ADD_FAILURE() << "channel " << channel << " value " << value << " opacity " << opacity;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// A square n x n picture whose rows all hold the given n bytes, so a test reads its cases along a row.
TBitmap Row(const std::vector<int>& bytes) {
  const int n = static_cast<int>(bytes.size());
  TBitmap picture(n, n, TPixelFormat::pf8bit);
  for (int y = 0; y < n; ++y) {
    for (int k = 0; k < n; ++k)
      picture.ScanLine(y)[k] = static_cast<uint8_t>(bytes[k]);
  }
  return picture;
}

// Labels 10 + i stand for slot i, slot i shows position i, and position i holds Codes[i].
struct TCellFixture {
  TByteTable<> SlotTable;
  TByteTable<> Slots;
  TByteTable<> Colors;

  TCellFixture(const std::vector<int>& codes) {
    for (int i = 1; i <= 8; ++i) {
      SlotTable[10 + i] = static_cast<uint8_t>(i);
      Slots[i] = static_cast<uint8_t>(i);
    }
    Slots[0] = 9; // an unlisted label shows position 9
    for (std::size_t i = 0; i < codes.size(); ++i)
      Colors[static_cast<int>(i)] = static_cast<uint8_t>(codes[i]);
  }

  TCircleComposition Layers(const TBitmap& pict, const TBitmap& alfa, const TBitmap& beta,
                            const TBitmap* erase, int shade = NoShade) const {
    TCircleComposition layers;
    layers.Pict = &pict;
    layers.Alfa = &alfa;
    layers.Beta = &beta;
    layers.Erase = erase;
    layers.SlotTable = &SlotTable;
    layers.Slots = &Slots;
    layers.Colors = &Colors;
    layers.Shade = shade;
    layers.BackColor = RGB(1, 2, 3);
    return layers;
  }
};

// The target's pixel k of row 0 as red, green, blue.
std::vector<int> Pixel(const TBitmap& target, int k) {
  const uint8_t* p = target.ScanLine(0) + 3 * k;
  return {p[2], p[1], p[0]};
}

// A 24-bit target whose pixels all start as red 90, green 60, blue 30.
TBitmap Target(int width, int height = 0) {
  if (height == 0) height = width;
  TBitmap target(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      target.SetPixel(x, y, RGB(90, 60, 30));
  }
  return target;
}

TEST(ComposeCircle, ColourCodesLightChannelsByTheirLowBits) {
  // Positions 1..8 hold codes 0, 1, 2, 4, 7, 8, 9, 255; position 9 (unlisted labels) code 6.
  const TCellFixture cell({0, 0, 1, 2, 4, 7, 8, 9, 255, 6});
  const TBitmap pict = Row({200, 200, 200, 200, 200, 200, 200, 200, 200});
  const TBitmap alfa = Row({255, 255, 255, 255, 255, 255, 255, 255, 255});
  const TBitmap beta = Row({11, 12, 13, 14, 15, 16, 17, 18, 99});
  TBitmap target = Target(9);
  ComposeCircle(target, {0, 0}, 9, cell.Layers(pict, alfa, beta, nullptr));

  const std::vector<std::vector<int>> expected{
      {0, 0, 0},       {200, 0, 0}, {0, 200, 0}, {0, 0, 200},
      {200, 200, 200}, {0, 0, 0},   {200, 0, 0}, // codes 8 and 9 draw like 0 and 1
      {90, 60, 30},                              // code 255 draws nothing
      {0, 200, 200},                             // an unlisted label resolves through slot 0
  };
  for (int k = 0; k < 9; ++k)
    EXPECT_EQ(Pixel(target, k), expected[k]) << "pixel " << k;
}

TEST(ComposeCircle, OpacityBlendsOverWhatThePixelHeld) {
  const TCellFixture cell({0, 7});
  const TBitmap pict = Row({200, 200, 200, 200});
  const TBitmap alfa = Row({0, 128, 255, 1});
  const TBitmap beta = Row({11, 11, 11, 11});
  TBitmap target = Target(4);
  ComposeCircle(target, {0, 0}, 4, cell.Layers(pict, alfa, beta, nullptr));

  EXPECT_EQ(Pixel(target, 0), (std::vector<int>{90, 60, 30}));
  // 128/255 moves just over half way: 90 + 110 * 0.502 = 145.2, 60 + 140 * 0.502 = 130.3, ...
  EXPECT_EQ(Pixel(target, 1), (std::vector<int>{145, 130, 115}));
  EXPECT_EQ(Pixel(target, 2), (std::vector<int>{200, 200, 200}));
  EXPECT_EQ(Pixel(target, 3), (std::vector<int>{90, 61, 31}));
}

TEST(ComposeCircle, ShadePullsEveryChannelHalfWayToTheLevel) {
  const TCellFixture cell({0, 1});
  const TBitmap pict = Row({200, 0});
  const TBitmap alfa = Row({255, 255});
  const TBitmap beta = Row({11, 11});
  TBitmap target = Target(2);
  ComposeCircle(target, {0, 0}, 2, cell.Layers(pict, alfa, beta, nullptr, 255));
  EXPECT_EQ(Pixel(target, 0), (std::vector<int>{227, 127, 127}));
  EXPECT_EQ(Pixel(target, 1), (std::vector<int>{127, 127, 127}));

  ComposeCircle(target, {0, 0}, 2, cell.Layers(pict, alfa, beta, nullptr, 0));
  EXPECT_EQ(Pixel(target, 0), (std::vector<int>{100, 0, 0}));
}

TEST(ComposeCircle, TheLastFramesOpacityErasesToTheBackground) {
  // Pixel 0: erased, then nothing drawn (opacity 0). Pixel 1: erased, then code 255. Pixel 2: erased
  // and half covered. Pixel 3: neither mask covers it, so it keeps what it held.
  const TCellFixture cell({0, 255, 1});
  const TBitmap pict = Row({200, 200, 200, 200});
  const TBitmap alfa = Row({0, 255, 128, 0});
  const TBitmap beta = Row({12, 11, 12, 12});
  const TBitmap erase = Row({1, 255, 7, 0});
  TBitmap target = Target(4);
  ComposeCircle(target, {0, 0}, 4, cell.Layers(pict, alfa, beta, &erase));
  EXPECT_EQ(Pixel(target, 0), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Pixel(target, 1), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Pixel(target, 2), (std::vector<int>{101, 1, 1}));
  EXPECT_EQ(Pixel(target, 3), (std::vector<int>{90, 60, 30}));
}

TEST(ComposeCircle, LandsAtItsPlaceAndReadsOnlyTheCell) {
  // Pictures wider and higher than the cell: only their top-left cell x cell pixels count.
  const TCellFixture cell({0, 4});
  TBitmap pict(3, 3, TPixelFormat::pf8bit), alfa(3, 3, TPixelFormat::pf8bit),
      beta(3, 3, TPixelFormat::pf8bit);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      pict.ScanLine(y)[x] = static_cast<uint8_t>(10 * (y * 3 + x + 1));
      alfa.ScanLine(y)[x] = 255;
      beta.ScanLine(y)[x] = 11;
    }
  }
  TBitmap target = Target(4, 4);
  ComposeCircle(target, {2, 1}, 2, cell.Layers(pict, alfa, beta, nullptr));
  EXPECT_EQ(target.GetPixel(2, 1), RGB(0, 0, 10));
  EXPECT_EQ(target.GetPixel(3, 1), RGB(0, 0, 20));
  EXPECT_EQ(target.GetPixel(2, 2), RGB(0, 0, 40));
  EXPECT_EQ(target.GetPixel(3, 2), RGB(0, 0, 50));
  for (TPoint p : {TPoint{1, 1}, TPoint{2, 0}, TPoint{2, 3}, TPoint{0, 2}})
    EXPECT_EQ(target.GetPixel(p.X, p.Y), RGB(90, 60, 30));
}

TEST(ComposeCircle, ACellThatDoesNotFitIsARangeErrorAndDrawsNothing) {
  const TCellFixture cell({0, 7});
  const TBitmap pict = Row({200, 200}), alfa = Row({255, 255}), beta = Row({11, 11});
  const TBitmap narrow = Row({200});
  struct TCase {
    TPoint At;
    int Cell;
    const TBitmap* Pict;
    int Shade;
  };
  const TCase cases[] = {
      {{1, 0}, 2, &pict, NoShade},   // past the right edge
      {{-1, 0}, 1, &pict, NoShade},  // left of the target
      {{0, 0}, 2, &narrow, NoShade}, // a picture smaller than the cell
      {{0, 0}, 2, &pict, 256},       // a shade that is no level
  };
  for (const TCase& c : cases) {
    TBitmap target = Target(2);
    TCircleComposition layers = cell.Layers(*c.Pict, alfa, beta, nullptr, c.Shade);
    EXPECT_THROW(ComposeCircle(target, c.At, c.Cell, layers), ERangeError);
    EXPECT_EQ(Pixel(target, 0), (std::vector<int>{90, 60, 30}));
  }
}

} // namespace

namespace {

// Every pixel of a larger cell against the rule applied pixel by pixel, with random pictures, codes
// and a random starting picture: the cell is wide enough for the sixteen-pixel steps and a tail.
TEST(ComposeCircle, WideCellsFollowThePixelRuleEverywhere) {
  constexpr int cell = 37;
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) & 0xFF);
  };
  TBitmap pict(cell, cell, TPixelFormat::pf8bit), alfa(cell, cell, TPixelFormat::pf8bit),
      beta(cell, cell, TPixelFormat::pf8bit), erase(cell, cell, TPixelFormat::pf8bit);
  for (int y = 0; y < cell; ++y) {
    for (int x = 0; x < cell; ++x) {
      pict.ScanLine(y)[x] = static_cast<uint8_t>(next());
      const int a = next();
      alfa.ScanLine(y)[x] = static_cast<uint8_t>(a < 64 ? 0 : a > 192 ? 255 : a);
      beta.ScanLine(y)[x] = static_cast<uint8_t>(next() % 24);
      erase.ScanLine(y)[x] = static_cast<uint8_t>(next() < 128 ? 0 : next());
    }
  }
  TByteTable<> slotTable, slots, colors;
  for (int i = 0; i < 256; ++i) {
    slotTable[i] = static_cast<uint8_t>(next() % 12);
    slots[i] = static_cast<uint8_t>(next());
    colors[i] = static_cast<uint8_t>(next() < 32 ? 255 : next());
  }
  for (int shade : {NoShade, 0, 77, 255}) {
    TBitmap target(cell + 5, cell + 3);
    for (int y = 0; y < target.Height(); ++y) {
      for (int x = 0; x < target.RowBytes(); ++x)
        target.ScanLine(y)[x] = static_cast<uint8_t>(next());
    }
    const TBitmap before = target.Clone();
    TCircleComposition layers{&pict,  &alfa,   &beta, &erase,         &slotTable,
                              &slots, &colors, shade, RGB(10, 20, 30)};
    ComposeCircle(target, {3, 2}, cell, layers);

    for (int y = 0; y < target.Height(); ++y) {
      for (int x = 0; x < target.Width(); ++x) {
        const uint8_t* old = before.ScanLine(y) + 3 * x;
        int expected[3] = {old[0], old[1], old[2]}; // blue, green, red
        const int r = y - 2, k = x - 3;
        if (r >= 0 && r < cell && k >= 0 && k < cell) {
          if (erase.ScanLine(r)[k] != 0) {
            expected[0] = 30;
            expected[1] = 20;
            expected[2] = 10;
          }
          const int code = colors[slots[slotTable[beta.ScanLine(r)[k]]]];
          const int a = alfa.ScanLine(r)[k];
          const int v = pict.ScanLine(r)[k];
          if (code != 255 && a != 0) {
            for (int c = 0; c < 3; ++c) {
              int value = (code & (4 >> c)) ? v : 0;
              if (shade != NoShade) value = (value + shade) / 2;
              expected[c] = FloatBlend(expected[c], value, a);
            }
          }
        }
        const uint8_t* got = target.ScanLine(y) + 3 * x;
        ASSERT_EQ((std::vector<int>{got[0], got[1], got[2]}),
                  (std::vector<int>{expected[0], expected[1], expected[2]}))
            << "pixel " << x << "," << y << " shade " << shade;
      }
    }
  }
}

} // namespace

namespace {

// The pixel rule applied one pixel at a time to a copy of the target, as the reference for the row loops.
TBitmap ComposeByRule(const TBitmap& target, TPoint at, int cell, const TCircleComposition& layers) {
  TBitmap expected = target.Clone();
  const int back[3] = {GetBValue(layers.BackColor), GetGValue(layers.BackColor), GetRValue(layers.BackColor)};
  for (int r = 0; r < cell; ++r) {
    for (int k = 0; k < cell; ++k) {
      uint8_t* pixel = expected.ScanLine(at.Y + r) + 3 * (at.X + k);
      if (layers.Erase != nullptr && layers.Erase->ScanLine(r)[k] != 0) {
        for (int c = 0; c < 3; ++c)
          pixel[c] = static_cast<uint8_t>(back[c]);
      }
      const int code = (*layers.Colors)[(*layers.Slots)[(*layers.SlotTable)[layers.Beta->ScanLine(r)[k]]]];
      const int a = layers.Alfa->ScanLine(r)[k];
      const int v = layers.Pict->ScanLine(r)[k];
      if (code == 255 || a == 0) continue;
      for (int c = 0; c < 3; ++c) {
        int value = (code & (4 >> c)) ? v : 0;
        if (layers.Shade != NoShade) value = (value + layers.Shade) / 2;
        pixel[c] = static_cast<uint8_t>(FloatBlend(pixel[c], value, a));
      }
    }
  }
  return expected;
}

// Cells made of runs of 1 to 12 pixels, each run of one kind: outside the disc (opacity 0), inside it
// (255), a hard or a soft edge, erased or not, with a code that draws nothing or not, and labels from
// a few or from all 256. The vector loops take a different way through runs of each mix, and both
// the plain loop and the processor's widest one must agree with the rule everywhere.
TEST(ComposeCircle, EveryMixOfRunsFollowsThePixelRuleOnEveryLoop) {
  constexpr int cell = 203; // several whole vector steps and a tail
  uint32_t seed = 777;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) & 0xFF);
  };
  TBitmap pict(cell, cell, TPixelFormat::pf8bit), alfa(cell, cell, TPixelFormat::pf8bit),
      beta(cell, cell, TPixelFormat::pf8bit), erase(cell, cell, TPixelFormat::pf8bit);
  for (int y = 0; y < cell; ++y) {
    // Each row draws its labels from one range: one table block, two, or all of them.
    const int labelRange = y % 3 == 0 ? 16 : y % 3 == 1 ? 40 : 256;
    const int labelBase = y % 3 == 0 ? 16 * (y / 3 % 16) : 0;
    for (int x0 = 0, run = 8; x0 < cell; x0 += run, run = 1 + next() % 12) {
      const int opacityKind = next() % 4, eraseKind = next() % 3;
      const bool noDraw = next() < 40;
      for (int x = x0; x < std::min(cell, x0 + run); ++x) {
        const int a = next();
        alfa.ScanLine(y)[x] = static_cast<uint8_t>(opacityKind == 0   ? 0
                                                   : opacityKind == 1 ? 255
                                                   : opacityKind == 2 ? (a < 128 ? 0 : 255)
                                                                      : a);
        erase.ScanLine(y)[x] = static_cast<uint8_t>(eraseKind == 0   ? 0
                                                    : eraseKind == 1 ? 1 + next() % 255
                                                                     : next() % 2);
        pict.ScanLine(y)[x] = static_cast<uint8_t>(next());
        beta.ScanLine(y)[x] = static_cast<uint8_t>(noDraw ? 0 : labelBase + next() % labelRange);
      }
    }
  }
  TByteTable<> slotTable, slots, colors;
  for (int i = 0; i < 256; ++i) {
    slotTable[i] = static_cast<uint8_t>(i);
    slots[i] = static_cast<uint8_t>(255 - i);
    colors[i] = static_cast<uint8_t>(next() % 8 + 8 * (next() % 3));
  }
  colors[255] = NoColorCode; // label 0 draws nothing

  for (TComposeLoop loop : {TComposeLoop::Widest, TComposeLoop::Avx2, TComposeLoop::Portable}) {
    for (int shade : {NoShade, 0, 77, 255}) {
      for (bool erasing : {false, true}) {
        TBitmap target(cell + 9, cell + 2);
        for (int y = 0; y < target.Height(); ++y) {
          for (int x = 0; x < target.RowBytes(); ++x)
            target.ScanLine(y)[x] = static_cast<uint8_t>(next());
        }
        TCircleComposition layers{&pict,          &alfa,  &beta,   erasing ? &erase : nullptr,
                                  &slotTable,     &slots, &colors, shade,
                                  RGB(10, 20, 30)};
        layers.Loop = loop;
        const TPoint at{7, 1};
        const TBitmap expected = ComposeByRule(target, at, cell, layers);
        ComposeCircle(target, at, cell, layers);
        for (int y = 0; y < target.Height(); ++y) {
          ASSERT_EQ(std::memcmp(target.ScanLine(y), expected.ScanLine(y), target.RowBytes()), 0)
              << "row " << y << " loop " << static_cast<int>(loop) << " shade " << shade
              << (erasing ? " erasing" : "");
        }
      }
    }
  }
}

} // namespace
