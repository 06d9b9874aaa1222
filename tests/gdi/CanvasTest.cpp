#include "platform/gdi/Canvas.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A small picture as text, one character a pixel: '.' for the background colour, '#' for any other.
std::string Picture(const TBitmap& b, TColor background, TRect box) {
  std::string s;
  for (int y = box.Top; y < box.Bottom; ++y) {
    for (int x = box.Left; x < box.Right; ++x)
      s += b.GetPixel(x, y) == background ? '.' : '#';
    s += '\n';
  }
  return s;
}

TBitmap Blank(int w, int h, TColor c = clWhite, TPixelFormat format = TPixelFormat::pf24bit) {
  TBitmap b(w, h, format);
  TCanvas(b).FillRect({0, 0, w, h}, c);
  return b;
}

int CountNot(const TBitmap& b, TColor c) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      n += b.GetPixel(x, y) != c;
  return n;
}

TEST(Canvas, FillsResolveColoursAndKeepInsideTheBitmap) {
  TBitmap b = Blank(6, 4, clWhite, TPixelFormat::pf32bit);
  TCanvas c(b);
  c.FillRect({-5, -5, 2, 2}, clBtnFace); // partly outside: cut, never written past the bitmap
  EXPECT_EQ(b.GetPixel(1, 1), RGB(192, 192, 192));
  EXPECT_EQ(b.GetPixel(2, 1), clWhite);
  c.FillRect({0, 0, 6, 4}, clNone); // paints nothing
  EXPECT_EQ(b.GetPixel(5, 3), clWhite);
  c.FillRgn(TRegion::Ellipse({0, 0, 6, 4}), clActiveCaption);
  EXPECT_EQ(b.GetPixel(3, 2), RGB(0, 0, 128));
  EXPECT_EQ(b.GetPixel(5, 0), clWhite);
  EXPECT_EQ(ColorToRGB(clBtnShadow), RGB(128, 128, 128));
  EXPECT_EQ(ColorToRGB(RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetSysColor(COLOR_CAPTIONTEXT), clWhite);
  EXPECT_EQ(GetSysColor(200), clBlack);
}

TEST(Canvas, TargetsThatChangeUnderneath) {
  // An 8-bit target is drawn in RGB; a target resized after the canvas was made is drawn at its new size.
  TBitmap indexed(2, 1, TPixelFormat::pf8bit);
  indexed.Palette() = {clBlack, clRed};
  indexed.ScanLine(0)[1] = 1;
  TCanvas c(indexed);
  c.FillRect({0, 0, 1, 1}, RGB(1, 2, 3));
  EXPECT_EQ(indexed.PixelFormat(), TPixelFormat::pf24bit);
  EXPECT_EQ(indexed.GetPixel(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(indexed.GetPixel(1, 0), clRed);

  TBitmap b = Blank(4, 4);
  TCanvas d(b);
  d.FillRect({0, 0, 4, 4}, clBlack);
  b.SetSize(2, 2);
  d.FillRect({0, 0, 100, 100}, clRed); // must stay inside the smaller bitmap
  EXPECT_EQ(b.GetPixel(1, 1), clRed);
  b.SetSize(6, 6);
  d.FillRect({0, 0, 100, 100}, clWhite);
  EXPECT_EQ(b.GetPixel(5, 5), clWhite);
}

TEST(Canvas, OriginClipAndSavedState) {
  TBitmap b = Blank(8, 6);
  TCanvas c(b);
  c.SetBaseClip(TRegion::Rect(1, 0, 8, 6)); // the window layer's: column 0 is never painted
  {
    TCanvasState saved(c);
    c.SetOrigin({2, 1}); // a control at (2, 1) paints in its own coordinates
    c.IntersectClipRect({0, 0, 3, 3});
    EXPECT_EQ(c.ClipBox(), (TRect{0, 0, 3, 3}));
    c.FillRect({-10, -10, 10, 10}, clBlack);
    EXPECT_EQ(c.GetPixel(0, 0), clBlack);
    EXPECT_EQ(c.GetPixel(3, 0), CLR_INVALID); // outside the clip
  }
  EXPECT_EQ(Picture(b, clWhite, {0, 0, 8, 6}), "........\n"
                                               "..###...\n"
                                               "..###...\n"
                                               "..###...\n"
                                               "........\n"
                                               "........\n");
  // The state is back: no origin, no clip region, and the base clip still holds.
  EXPECT_EQ(c.Origin(), (TPoint{0, 0}));
  c.FillRect({0, 5, 8, 6}, clBlack);
  EXPECT_EQ(b.GetPixel(0, 5), clWhite);
  EXPECT_EQ(b.GetPixel(1, 5), clBlack);
  // A clip region replaces the previous one; clearing it leaves the base clip.
  c.SetClipRegion(TRegion::Rect(4, 0, 5, 1));
  c.SetClipRegion(TRegion::Rect(6, 0, 7, 1));
  c.FillRect({0, 0, 8, 1}, clBlack);
  EXPECT_EQ(Picture(b, clWhite, {0, 0, 8, 1}), "......#.\n");
  c.ClearClipRegion();
  EXPECT_EQ(c.ClipBox(), (TRect{1, 0, 8, 6}));
}

TEST(Canvas, DrawsBitmapsOpaqueTransparentStretchedAndAsIcons) {
  TBitmap glyph(3, 2, TPixelFormat::pf8bit);
  glyph.Palette() = {RGB(255, 0, 255), RGB(0, 0, 255)};
  glyph.ScanLine(0)[1] = 1;
  glyph.ScanLine(1)[0] = 1;

  TBitmap b = Blank(5, 4);
  TCanvas c(b);
  c.DrawTransparent(1, 1, glyph, RGB(255, 0, 255));
  EXPECT_EQ(Picture(b, clWhite, {0, 0, 5, 4}), ".....\n"
                                               "..#..\n"
                                               ".#...\n"
                                               ".....\n");
  c.Draw(1, 1, glyph);
  EXPECT_EQ(b.GetPixel(1, 1), RGB(255, 0, 255));
  EXPECT_EQ(b.GetPixel(2, 1), RGB(0, 0, 255));

  TBitmap big = Blank(6, 4);
  TCanvas(big).CopyRect({0, 0, 6, 4}, glyph, {0, 0, 3, 2}); // twice the size
  EXPECT_EQ(Picture(big, RGB(255, 0, 255), {0, 0, 6, 4}), "..##..\n"
                                                          "..##..\n"
                                                          "##....\n"
                                                          "##....\n");

  // An icon leaves out its lower-left colour, or follows the opacity byte of a 32-bit picture.
  TBitmap icon(2, 2);
  icon.SetPixel(0, 0, clRed);
  TBitmap target = Blank(4, 4);
  TCanvas(target).DrawIcon(0, 0, icon, 4, 4);
  EXPECT_EQ(Picture(target, clWhite, {0, 0, 4, 4}), "##..\n"
                                                    "##..\n"
                                                    "....\n"
                                                    "....\n");
  TBitmap alpha(1, 2, TPixelFormat::pf32bit);
  alpha.ScanLine(0)[3] = 255;
  alpha.ScanLine(1)[3] = 0;
  TBitmap target2 = Blank(1, 2);
  TCanvas(target2).DrawIcon(0, 0, alpha, 1, 2);
  EXPECT_EQ(target2.GetPixel(0, 0), clBlack);
  EXPECT_EQ(target2.GetPixel(0, 1), clWhite);
}

TEST(Canvas, FloodFillOfASurface) {
  // Two white areas that touch only at a corner, inside a grey frame.
  TBitmap b = Blank(6, 6, clBtnFace);
  TCanvas c(b);
  c.FillRect({0, 0, 3, 3}, clWhite);
  c.FillRect({3, 3, 6, 6}, clWhite);
  c.FloodFill(0, 0, clWhite, clRed);
  EXPECT_EQ(b.GetPixel(2, 2), clRed);
  EXPECT_EQ(b.GetPixel(3, 3), clWhite); // diagonal neighbours are not connected
  EXPECT_EQ(b.GetPixel(4, 0), RGB(192, 192, 192));
  // A seed of another colour fills nothing; filling a surface with its own colour ends.
  c.FloodFill(4, 0, clWhite, clBlack);
  EXPECT_EQ(CountNot(b, clBlack), 36);
  c.FloodFill(4, 4, clWhite, clWhite);
  EXPECT_EQ(b.GetPixel(4, 4), clWhite);
  // The fill stays inside the clip.
  c.IntersectClipRect({0, 0, 6, 5});
  c.FloodFill(4, 4, clWhite, clBlack);
  EXPECT_EQ(b.GetPixel(4, 4), clBlack);
  EXPECT_EQ(b.GetPixel(4, 5), clWhite);
  // Up to a border colour.
  c.ClearClipRegion();
  c.FloodFill(0, 4, clRed, clBlack, TFillStyle::fsBorder);
  EXPECT_EQ(b.GetPixel(0, 5), clBlack);
  EXPECT_EQ(b.GetPixel(2, 2), clRed);
}

TLogFont Sans(int height) {
  TLogFont f;
  f.FaceName = "Arial";
  f.Height = height;
  return f;
}

TEST(Canvas, TextOutTransparentOpaqueAndRotated) {
  TBitmap b = Blank(80, 40);
  TCanvas c(b);
  c.SetFont(Sans(-16));
  c.SetTextColor(clBlack);
  c.SetBkMode(TBkMode::Transparent);
  const TSize extent = c.TextExtent("Hi");
  c.TextOut(5, 5, "Hi");
  int inside = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x)
      if (b.GetPixel(x, y) != clWhite) {
        EXPECT_TRUE(Bounds(5, 5, extent.Width + 1, extent.Height).Contains({x, y})) << x << "," << y;
        ++inside;
      }
  EXPECT_GT(inside, 20);

  c.SetBkMode(TBkMode::Opaque);
  c.SetBkColor(clRed);
  c.TextOut(40, 5, "Hi");
  EXPECT_EQ(b.GetPixel(40, 5), clRed);
  EXPECT_EQ(b.GetPixel(40 + extent.Width - 1, 5 + extent.Height - 1), clRed);
  EXPECT_EQ(b.GetPixel(40 + extent.Width, 5), clWhite);

  // Turned a quarter counter-clockwise, the text runs upward from its reference point.
  TBitmap up = Blank(40, 60);
  TCanvas u(up);
  TLogFont turned = Sans(-16);
  turned.Escapement = 900;
  u.SetFont(turned);
  u.SetTextColor(clBlack);
  u.SetBkMode(TBkMode::Transparent);
  u.TextOut(5, 50, "Hi");
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 40; ++x)
      if (up.GetPixel(x, y) != clWhite) {
        EXPECT_TRUE((TRect{5, 50 - extent.Width - 1, 5 + extent.Height, 50}).Contains({x, y}))
            << x << "," << y;
      }
  EXPECT_GT(CountNot(up, clWhite), 20);
}

// Draws a caption centred in a box and returns the picture.
TBitmap Caption(const std::string& text) {
  TBitmap b = Blank(100, 30);
  TCanvas c(b);
  c.SetFont(Sans(-16));
  c.SetTextColor(clBlack);
  c.SetBkMode(TBkMode::Transparent);
  c.DrawCaption({0, 0, 100, 30}, text);
  return b;
}

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
  return true;
}

TEST(Canvas, CaptionAmpersandRules) {
  // "&&" draws one "&", centred like the plain text.
  TBitmap plain = Blank(100, 30);
  {
    TCanvas c(plain);
    c.SetFont(Sans(-16));
    c.SetTextColor(clBlack);
    c.SetBkMode(TBkMode::Transparent);
    const TSize e = c.TextExtent("A&B");
    c.TextOut((100 - e.Width) / 2, (30 - e.Height) / 2, "A&B");
  }
  EXPECT_TRUE(SamePixels(Caption("A&&B"), plain));

  // "&O" underlines the O: the pictures differ only below the O's letter.
  const TBitmap marked = Caption("&Open");
  const TBitmap open = Caption("Open");
  const TSize all = GetTextExtent(Sans(-16), "Open");
  const int left = (100 - all.Width) / 2, oWidth = GetTextExtent(Sans(-16), "O").Width;
  int differing = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x)
      if (marked.GetPixel(x, y) != open.GetPixel(x, y)) {
        ++differing;
        EXPECT_GE(x, left);
        EXPECT_LT(x, left + oWidth);
        EXPECT_GT(y, 15);
      }
  EXPECT_GE(differing, oWidth / 2);
  // A lone "&" at the end is dropped.
  EXPECT_TRUE(SamePixels(Caption("Open&"), open));
}

TEST(Canvas, FrameControls) {
  const unsigned faces[] = {DFCS_CAPTIONCLOSE, DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONRESTORE,
                            DFCS_CAPTIONHELP};
  for (unsigned face : faces) {
    SCOPED_TRACE(face);
    TBitmap normal = Blank(16, 14), pushed = Blank(16, 14), inactive = Blank(16, 14);
    EXPECT_TRUE(TCanvas(normal).DrawFrameControl({0, 0, 16, 14}, DFC_CAPTION, face));
    EXPECT_TRUE(TCanvas(pushed).DrawFrameControl({0, 0, 16, 14}, DFC_CAPTION, face | DFCS_PUSHED));
    EXPECT_TRUE(TCanvas(inactive).DrawFrameControl({0, 0, 16, 14}, DFC_CAPTION, face | DFCS_INACTIVE));
    // Raised: light top-left, black bottom-right; pushed: the other way round.
    EXPECT_EQ(normal.GetPixel(0, 0), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(normal.GetPixel(15, 13), clBlack);
    EXPECT_EQ(pushed.GetPixel(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(pushed.GetPixel(15, 13), clWhite);
    // A black symbol when active, none when inactive (it is embossed in white and grey).
    int black = 0, blackInactive = 0;
    for (int y = 2; y < 12; ++y)
      for (int x = 2; x < 14; ++x) {
        black += normal.GetPixel(x, y) == clBlack;
        blackInactive += inactive.GetPixel(x, y) == clBlack;
      }
    EXPECT_GT(black, 4);
    EXPECT_EQ(blackInactive, 0);
    EXPECT_FALSE(SamePixels(normal, inactive));
  }
  // The close symbol is symmetric left to right.
  TBitmap close = Blank(40, 40);
  TCanvas(close).DrawFrameControl({0, 0, 40, 40}, DFC_CAPTION, DFCS_CAPTIONCLOSE);
  for (int y = 4; y < 36; ++y)
    for (int x = 4; x < 36; ++x)
      EXPECT_EQ(close.GetPixel(x, y) == clBlack, close.GetPixel(39 - x, y) == clBlack) << x << "," << y;

  TBitmap button = Blank(30, 20);
  EXPECT_TRUE(TCanvas(button).DrawFrameControl({0, 0, 30, 20}, DFC_BUTTON, DFCS_BUTTONPUSH));
  EXPECT_EQ(button.GetPixel(15, 10), RGB(192, 192, 192));
  EXPECT_FALSE(TCanvas(button).DrawFrameControl({0, 0, 30, 20}, 3, 0));
  EXPECT_FALSE(TCanvas(button).DrawFrameControl({0, 0, 30, 20}, DFC_CAPTION, 9));
}

} // namespace
