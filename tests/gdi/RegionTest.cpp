/*
 * Tests TRegion, a set of pixels built from rectangles, ellipses, round rectangles and polygons
 * and combined with And, Or, Diff and Xor. Picture and Area read a region back through Contains
 * and Rects, so each shape is checked by its pixels, its area or its equality with another
 * construction. Small shapes are matched against exact pictures, a table of sizes is checked for
 * symmetry and convexity, and coordinates near the int limits are checked too.
 */
#include "platform/gdi/Region.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// The pixels of a region inside a box, one line per row, '#' inside and '.' outside.
std::string Picture(const TRegion& r, const TRect& box) {
  std::string s;
  for (int y = box.Top; y < box.Bottom; ++y) {
    for (int x = box.Left; x < box.Right; ++x)
      s += r.Contains(x, y) ? '#' : '.';
    s += '\n';
  }
  return s;
}

// Summing rectangle areas gives the pixel count only because Rects returns non-overlapping pieces,
// as the FromRects test shows.
long Area(const TRegion& r) {
  long area = 0;
  for (const TRect& rect : r.Rects())
    area += static_cast<long>(rect.Width()) * rect.Height();
  return area;
}

TEST(Region, RectangleEdgesAreExclusive) {
  // Right and bottom are exclusive: {2, 1, 5, 3} covers columns 2 to 4 of rows 1 and 2.
  const TRegion r = TRegion::Rect(2, 1, 5, 3);
  EXPECT_EQ(Picture(r, {0, 0, 6, 4}), "......\n"
                                      "..###.\n"
                                      "..###.\n"
                                      "......\n");
  EXPECT_EQ(r.BoundingBox(), (TRect{2, 1, 5, 3}));
  // Corners given the other way round make the same rectangle; a flat one makes nothing.
  EXPECT_EQ(TRegion::Rect(5, 3, 2, 1), r);
  EXPECT_TRUE(TRegion::Rect(4, 4, 4, 9).IsEmpty());
  EXPECT_EQ(TRegion::Rect(4, 4, 4, 9).BoundingBox(), TRect{});
}

TEST(Region, SmallEllipsesByPixelCentres) {
  // These pictures agree with testing each pixel's centre: in the 6 × 6 box, pixel (0, 0) has
  // centre (0.5, 0.5) and (2.5/3)² + (2.5/3)² ≈ 1.39 > 1, so it is out, while (1, 0) gives
  // (1.5/3)² + (2.5/3)² ≈ 0.94, so it is in.
  EXPECT_EQ(Picture(TRegion::Ellipse({0, 0, 6, 6}), {0, 0, 6, 6}), ".####.\n"
                                                                   "######\n"
                                                                   "######\n"
                                                                   "######\n"
                                                                   "######\n"
                                                                   ".####.\n");
  EXPECT_EQ(Picture(TRegion::Ellipse({0, 0, 5, 5}), {0, 0, 5, 5}), ".###.\n"
                                                                   "#####\n"
                                                                   "#####\n"
                                                                   "#####\n"
                                                                   ".###.\n");
  EXPECT_EQ(Picture(TRegion::Ellipse({0, 0, 7, 3}), {0, 0, 7, 3}), ".#####.\n"
                                                                   "#######\n"
                                                                   ".#####.\n");
  EXPECT_TRUE(TRegion::Ellipse({3, 3, 3, 10}).IsEmpty());
}

// Properties every ellipse must have, over a table of sizes, odd and even, round and flat.
TEST(Region, EllipsesAreSymmetricConvexAndFillTheirBox) {
  const TSize sizes[] = {{2, 2},   {3, 3},   {4, 4},   {7, 7},    {10, 10}, {11, 11},
                         {40, 40}, {41, 17}, {17, 41}, {100, 30}, {64, 63}, {324, 52}};
  for (const TSize size : sizes) {
    SCOPED_TRACE(std::to_string(size.Width) + "x" + std::to_string(size.Height));
    // Placing every box at left -5 and top 7 brings negative coordinates into each check.
    const TRect box = Bounds(-5, 7, size.Width, size.Height);
    const TRegion e = TRegion::Ellipse(box);
    EXPECT_EQ(e.BoundingBox(), box);
    EXPECT_TRUE(e.Contains((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2));
    int previousWidth = 0;
    for (int y = box.Top; y < box.Bottom; ++y) {
      int width = 0, runs = 0;
      for (int x = box.Left; x < box.Right; ++x) {
        const bool in = e.Contains(x, y);
        // The mirror pairs x with box.Left + box.Right - 1 - x, the pixel at the same distance
        // from the other edge.
        EXPECT_EQ(in, e.Contains(box.Left + box.Right - 1 - x, y))
            << "left-right mirror at " << x << "," << y;
        EXPECT_EQ(in, e.Contains(x, box.Top + box.Bottom - 1 - y))
            << "top-bottom mirror at " << x << "," << y;
        width += in;
        // A run starts at each inside pixel whose left neighbour is outside, so one run per row
        // means the row has no gap.
        runs += in && !e.Contains(x - 1, y);
      }
      EXPECT_EQ(runs, 1) << "row " << y << " is not one run";
      // Widths grow towards the middle row: no row sticks out of its neighbours.
      if (y < (box.Top + box.Bottom) / 2) {
        // Only the upper half is checked here; the top-bottom mirror check carries it to the lower
        // half.
        EXPECT_GE(width, previousWidth);
      }
      previousWidth = width;
    }
    // No single-pixel spike at the top or the sides of a round shape.
    if (size.Width >= 3 && size.Height >= 3 && size.Width == size.Height) {
      // Only square boxes of 3 or more are checked: their top row and left column must each hold
      // more than one pixel.
      int top = 0, side = 0;
      for (int i = 0; i < size.Width; ++i) {
        top += e.Contains(box.Left + i, box.Top);
        side += e.Contains(box.Left, box.Top + i);
      }
      EXPECT_GT(top, 1);
      EXPECT_GT(side, 1);
    }
  }
}

TEST(Region, RoundRectangles) {
  // Each corner is a quarter of a 6 × 4 ellipse, which at this size cuts off only the corner
  // pixels.
  EXPECT_EQ(Picture(TRegion::RoundRect({0, 0, 10, 5}, 6, 4), {0, 0, 10, 5}), ".########.\n"
                                                                             "##########\n"
                                                                             "##########\n"
                                                                             "##########\n"
                                                                             ".########.\n");
  EXPECT_EQ(Picture(TRegion::RoundRect({0, 0, 12, 8}, 8, 8), {0, 0, 12, 8}), "..########..\n"
                                                                             ".##########.\n"
                                                                             "############\n"
                                                                             "############\n"
                                                                             "############\n"
                                                                             "############\n"
                                                                             ".##########.\n"
                                                                             "..########..\n");
  // A corner ellipse as large as the box or larger makes the inscribed ellipse; no corner, a rectangle.
  EXPECT_EQ(TRegion::RoundRect({0, 0, 30, 20}, 30, 20), TRegion::Ellipse({0, 0, 30, 20}));
  // A corner ellipse larger than the box is limited to the box, giving the same region as the 30,
  // 20 case.
  EXPECT_EQ(TRegion::RoundRect({0, 0, 30, 20}, 99, 99), TRegion::Ellipse({0, 0, 30, 20}));
  EXPECT_EQ(TRegion::RoundRect({0, 0, 30, 20}, 0, 8), TRegion::Rect(0, 0, 30, 20));
}

TEST(Region, PolygonsFollowPixelCentres) {
  // A square through whole-number corners covers exactly the pixels of the rectangle, either winding.
  EXPECT_EQ(TRegion::Polygon({{1, 1}, {5, 1}, {5, 4}, {1, 4}}, TFillMode::Alternate),
            TRegion::Rect(1, 1, 5, 4));
  EXPECT_EQ(TRegion::Polygon({{1, 1}, {1, 4}, {5, 4}, {5, 1}}, TFillMode::Winding),
            TRegion::Rect(1, 1, 5, 4));
  // Points on an edge count as inside at pixel centres: in row 3 (y = 3.5) the edges lie at x =
  // 3.5 and 8 - 3.5 = 4.5, exactly the centres of pixels 3 and 4, and both are filled.
  EXPECT_EQ(Picture(TRegion::Polygon({{0, 0}, {8, 0}, {4, 4}}, TFillMode::Alternate), {0, 0, 8, 4}),
            "########\n"
            ".######.\n"
            "..####..\n"
            "...##...\n");
  // Two points, or three on one line, enclose no area.
  EXPECT_TRUE(TRegion::Polygon({{0, 0}, {9, 9}}, TFillMode::Alternate).IsEmpty());
  EXPECT_TRUE(TRegion::Polygon({{0, 0}, {9, 9}, {18, 18}}, TFillMode::Winding).IsEmpty());
}

TEST(Region, SelfCrossingStarAlternateVersusWinding) {
  // A five-pointed star drawn in one stroke: its middle pentagon is wound twice.
  std::vector<TPoint> star;
  for (int k = 0; k < 5; ++k) {
    // Stepping by 4π/5 visits every second vertex of a pentagon, drawing the star in one stroke;
    // -π/2 puts the first point straight up at (50, 5).
    const double a = -M_PI / 2 + k * 4 * M_PI / 5;
    star.push_back({static_cast<int>(std::lround(50 + 45 * std::cos(a))),
                    static_cast<int>(std::lround(50 + 45 * std::sin(a)))});
  }
  const TRegion alternate = TRegion::Polygon(star, TFillMode::Alternate);
  const TRegion winding = TRegion::Polygon(star, TFillMode::Winding);
  // The outline winds around the centre twice, so the even-odd rule leaves it out while the
  // nonzero winding rule fills it.
  EXPECT_FALSE(alternate.Contains(50, 50));
  EXPECT_TRUE(winding.Contains(50, 50));
  EXPECT_TRUE(alternate.Contains(50, 10)); // the top point
  EXPECT_TRUE(winding.Contains(50, 10));
  // The alternate star is the winding one without its middle.
  EXPECT_TRUE(TRegion::Combine(alternate, winding, TCombineMode::Diff).IsEmpty());
  const TRegion middle = TRegion::Combine(winding, alternate, TCombineMode::Diff);
  EXPECT_TRUE(middle.Contains(50, 50));
  // The middle pentagon must be much narrower than the whole star.
  EXPECT_LT(middle.BoundingBox().Width(), 40);
  EXPECT_EQ(alternate.BoundingBox(), winding.BoundingBox());
}

TEST(Region, FourCombinationModes) {
  const TRegion a = TRegion::Rect(0, 0, 10, 10);
  const TRegion b = TRegion::Rect(5, 5, 15, 15);
  const TRegion both = TRegion::Combine(a, b, TCombineMode::And);
  const TRegion either = TRegion::Combine(a, b, TCombineMode::Or);
  const TRegion aOnly = TRegion::Combine(a, b, TCombineMode::Diff);
  const TRegion bOnly = TRegion::Combine(b, a, TCombineMode::Diff);
  const TRegion odd = TRegion::Combine(a, b, TCombineMode::Xor);
  EXPECT_EQ(both, TRegion::Rect(5, 5, 10, 10));
  // Two 10 × 10 squares overlap in a 5 × 5 corner: the union is 100 + 100 - 25 = 175, and a minus
  // b is 100 - 25 = 75.
  EXPECT_EQ(Area(either), 175);
  EXPECT_EQ(Area(aOnly), 75);
  EXPECT_TRUE(aOnly.Contains(2, 2));
  EXPECT_FALSE(aOnly.Contains(7, 7));
  EXPECT_FALSE(aOnly.Contains(12, 12));
  // Xor must equal the union of the two one-sided differences, and adding the overlap back must
  // give the union.
  EXPECT_EQ(odd, TRegion::Combine(aOnly, bOnly, TCombineMode::Or));
  EXPECT_EQ(TRegion::Combine(odd, both, TCombineMode::Or), either);
  EXPECT_EQ(either.BoundingBox(), (TRect{0, 0, 15, 15}));

  // In place, and with the region itself as the other operand.
  TRegion r = a.Clone();
  r.CombineWith(b, TCombineMode::Diff);
  EXPECT_EQ(r, aOnly);
  // Combining a region with itself as the operand must work: x Xor x is empty.
  r.CombineWith(r, TCombineMode::Xor);
  EXPECT_TRUE(r.IsEmpty());
}

TEST(Region, OffsetRectsEqualityAndOwnership) {
  // Overlapping input rectangles merge, so Rects returns the single 6 × 4 rectangle.
  TRegion r = TRegion::FromRects({{0, 0, 4, 2}, {2, 0, 6, 2}, {0, 2, 6, 4}});
  EXPECT_EQ(r, TRegion::Rect(0, 0, 6, 4)); // overlapping pieces, one shape
  EXPECT_EQ(r.Rects(), (std::vector<TRect>{{0, 0, 6, 4}}));
  r.Offset(-3, 10);
  EXPECT_EQ(r.BoundingBox(), (TRect{-3, 10, 3, 14}));
  EXPECT_TRUE(r.Contains(TPoint{-3, 10}));

  // Clone gives an independent region: offsetting the copy leaves r where it was.
  TRegion copy = r.Clone();
  copy.Offset(1, 0);
  EXPECT_FALSE(copy == r);
  TRegion moved = std::move(copy);
  EXPECT_EQ(moved.BoundingBox(), (TRect{-2, 10, 4, 14}));
  EXPECT_TRUE(copy.IsEmpty()); // NOLINT: a moved-from region reads as empty and stays usable
  copy.CombineWith(r, TCombineMode::Or);
  EXPECT_EQ(copy, r);

  // Rects come in y-x banded order.
  const std::vector<TRect> rects = TRegion::Ellipse({0, 0, 20, 20}).Rects();
  // Each rectangle must start in a lower band, or in the same band to the right of the one before
  // it without overlap.
  for (std::size_t i = 1; i < rects.size(); ++i)
    EXPECT_TRUE(rects[i].Top > rects[i - 1].Top ||
                (rects[i].Top == rects[i - 1].Top && rects[i].Left >= rects[i - 1].Right));
}

TEST(Region, AbsurdCoordinatesStayCheap) {
  // The box spans 4,000,000,000 pixels, more than an int holds, and its centre must still be
  // inside.
  const TRegion huge = TRegion::Ellipse({-2000000000, -2000000000, 2000000000, 2000000000});
  EXPECT_TRUE(huge.Contains(0, 0));
  EXPECT_TRUE(TRegion::Polygon({{-2000000000, 0}, {2000000000, -2000000000}, {2000000000, 2000000000}},
                               TFillMode::Winding)
                  .Contains(0, 0));
  TRegion r = TRegion::Rect(0, 0, 10, 10);
  r.Offset(2147483647, 0); // clipped, never wrapped round
  // Right edge 10 + 2147483647 exceeds the int range; a wrapped result would put the region at
  // negative x, where it could cover the origin.
  EXPECT_FALSE(r.Contains(0, 0));
}

} // namespace
