/*
 * Each shape is made once as an anti-aliased picture of a dark mark with a light border, built
 * from signed distance functions, and then blended onto 24-bit bitmaps. The constructor builds a
 * stamp for every shape at the clamped radius. Draw picks a stamp by the low three bits of a code
 * and writes only each row's covered span, clipped to the bitmap. Distances are worked out in
 * units where a shape reaches about 1 and scaled back to pixels in MakeStamp.
 */
#include "puzzle/kyPieceMarks.h"

#include "platform/gdi/Bitmap.h"
#include "puzzle/kyCircleComposition.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Dark = 20;   // the shape
constexpr double Light = 240; // its edge
constexpr int Samples = 4;    // per pixel side, for smooth edges

struct TVec {
  double X, Y;
};

double Length(TVec v) {
  return std::hypot(v.X, v.Y);
}

// Signed distances in a mark's own units, where the shape reaches 1 from its centre: negative inside.
double BoxDistance(TVec p, double halfWidth, double halfHeight) {
  const TVec q{std::abs(p.X) - halfWidth, std::abs(p.Y) - halfHeight};
  // The outside part is the length of q's positive components, and the inside part is its largest
  // component when both are negative. With half sizes 1 and 0.3, p = (2, 0) gives 1 and p = (0, 0)
  // gives -0.3.
  return Length({std::max(q.X, 0.0), std::max(q.Y, 0.0)}) + std::min(std::max(q.X, q.Y), 0.0);
}

double PolygonDistance(TVec p, const std::vector<TVec>& corners) {
  double nearest = 1e9;
  bool inside = false;
  // j trails i and starts at the last corner, so each pass takes the edge between neighbouring
  // corners, closing the polygon; three corners give the pairs (0,2), (1,0), (2,1).
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const TVec a = corners[i], b = corners[j];
    const TVec edge{b.X - a.X, b.Y - a.Y}, toP{p.X - a.X, p.Y - a.Y};
    // t is p's projection onto the edge, clamped so the nearest point stays on the segment rather
    // than its extended line.
    const double t =
        std::clamp((toP.X * edge.X + toP.Y * edge.Y) / (edge.X * edge.X + edge.Y * edge.Y), 0.0, 1.0);
    nearest = std::min(nearest, Length({toP.X - t * edge.X, toP.Y - t * edge.Y}));
    // Crossings of a ray to the right.
    if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < a.X + (p.Y - a.Y) * edge.X / edge.Y) inside = !inside;
  }
  // An odd count of crossings means inside. The division by edge.Y only runs when the edge
  // straddles p.Y, so a horizontal edge never divides by zero.
  return inside ? -nearest : nearest;
}

std::vector<TVec> StarCorners() {
  std::vector<TVec> corners;
  for (int k = 0; k < 10; ++k) {
    const double angle = -M_PI / 2 + k * M_PI / 5;
    // Tips (even k) and notches (odd k) alternate every 36 degrees; k = 0 lies at negative Y, in
    // the stamp's first rows.
    const double r = k % 2 == 0 ? 1.08 : 0.46;
    corners.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return corners;
}

double ShapeDistance(TMarkShape shape, TVec p) {
  static const std::vector<TVec> triangle{{0, -1}, {0.98, 0.78}, {-0.98, 0.78}};
  static const std::vector<TVec> diamond{{0, -1.08}, {1.08, 0}, {0, 1.08}, {-1.08, 0}};
  static const std::vector<TVec> star = StarCorners();
  switch (shape) {
  case TMarkShape::Dot:
    return Length(p) - 0.7;
  case TMarkShape::Ring:
    // The distance to a circle of radius 0.72, less a half-thickness of 0.28, gives a band from
    // 0.44 to 1.
    return std::abs(Length(p) - 0.72) - 0.28;
  case TMarkShape::Cross:
    // The minimum of two distances is their union: a horizontal bar and a vertical bar.
    return std::min(BoxDistance(p, 1, 0.3), BoxDistance(p, 0.3, 1));
  case TMarkShape::Bar:
    return BoxDistance(p, 1, 0.32);
  case TMarkShape::Triangle:
    return PolygonDistance(p, triangle);
  case TMarkShape::Square:
    return BoxDistance(p, 0.74, 0.74);
  case TMarkShape::Diamond:
    return PolygonDistance(p, diamond);
  case TMarkShape::Star:
    return PolygonDistance(p, star);
  }
  return 1;
}

// The edge's width in pixels for a mark of this radius.
int EdgeWidth(int radius) {
  // Radius 3 gives 7 / 8 = 0, raised to 1; radius 12 gives 2; radius 40 gives 5.
  return std::max(1, (radius + 4) / 8);
}

} // namespace

TMarkShape MarkShapeOf(uint8_t code) {
  // Code 13 gives 13 & 7 = 5, a Square.
  return static_cast<TMarkShape>(code & 7);
}

TPieceMarks::TPieceMarks(int radius) : FRadius(std::clamp(radius, MinRadius, MaxRadius)) {
  for (int shape = 0; shape < MarkShapeCount; ++shape)
    FStamps[static_cast<std::size_t>(shape)] = MakeStamp(static_cast<TMarkShape>(shape));
}

int TPieceMarks::RadiusFor(int pieceRadius) {
  // A piece radius of 20 gives 12; a radius of 4 gives 2, raised to MinRadius 3.
  return std::clamp(pieceRadius * 3 / 5, MinRadius, MaxRadius);
}

TPieceMarks::TStamp TPieceMarks::MakeStamp(TMarkShape shape) const {
  const int side = 2 * FRadius + 1;
  const int edge = EdgeWidth(FRadius);
  // The shape reaches FRadius - edge pixels; its edge the rest.
  const double scale = FRadius - edge;
  TStamp stamp;
  stamp.Pixels.resize(static_cast<std::size_t>(side * side));
  // These start values leave a row with no covered pixel with First > Last, so Draw skips that
  // row.
  stamp.First.assign(static_cast<std::size_t>(side), side);
  stamp.Last.assign(static_cast<std::size_t>(side), -1);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      int inShape = 0, inEdge = 0;
      for (int sy = 0; sy < Samples; ++sy) {
        for (int sx = 0; sx < Samples; ++sx) {
          // The offsets are -0.375, -0.125, 0.125 and 0.375 about pixel x - FRadius, so pixel
          // FRadius is the mark's centre.
          const TVec p{(x - FRadius + (sx + 0.5) / Samples - 0.5),
                       (y - FRadius + (sy + 0.5) / Samples - 0.5)};
          const double d = ShapeDistance(shape, {p.X / scale, p.Y / scale}) * scale;
          inShape += d <= 0;
          inEdge += d <= edge;
        }
      }
      const double all = Samples * Samples;
      const double cover = inEdge / all;
      // Grey is premultiplied, with uncovered samples counting as 0. For 8 samples in the shape
      // and 4 in the border only: cover is 12/16, stored as 191, and grey is (160 + 960) / 16 =
      // 70.
      const double grey = (inShape * Dark + (inEdge - inShape) * Light) / all;
      TStampPixel& pixel = stamp.Pixels[static_cast<std::size_t>(y * side + x)];
      pixel.Cover = static_cast<uint8_t>(std::lround(cover * 255));
      pixel.Grey = static_cast<uint8_t>(std::lround(grey));
      if (pixel.Cover != 0) {
        stamp.First[static_cast<std::size_t>(y)] = std::min(stamp.First[static_cast<std::size_t>(y)], x);
        stamp.Last[static_cast<std::size_t>(y)] = x;
      }
    }
  }
  return stamp;
}

void TPieceMarks::Draw(TBitmap& target, TPoint centre, uint8_t code) const {
  // Other pixel formats are skipped because the loop writes three bytes per pixel.
  if (code == NoColorCode || target.PixelFormat() != TPixelFormat::pf24bit) return;
  const TStamp& stamp = FStamps[static_cast<std::size_t>(MarkShapeOf(code))];
  const int side = 2 * FRadius + 1;
  const int left = centre.X - FRadius, top = centre.Y - FRadius;
  // The loop starts at row -top when the mark overhangs the picture's top and stops at its bottom.
  for (int y = std::max(0, -top); y < side && top + y < target.Height(); ++y) {
    const int first = std::max(stamp.First[static_cast<std::size_t>(y)], -left);
    const int last = std::min(stamp.Last[static_cast<std::size_t>(y)], target.Width() - 1 - left);
    if (first > last) continue;
    uint8_t* pixel = target.ScanLine(top + y) + 3 * (left + first);
    const TStampPixel* in = &stamp.Pixels[static_cast<std::size_t>(y * side + first)];
    for (int x = first; x <= last; ++x, ++in, pixel += 3) {
      // A fully covered pixel just takes the grey, with nothing of the picture kept.
      if (in->Cover == 255) {
        pixel[0] = pixel[1] = pixel[2] = in->Grey;
        continue;
      }
      // The picture keeps (255 - cover) / 255, rounded, and the premultiplied grey is added. Cover
      // 191, grey 70 over 200 gives (200 * 64 + 127) / 255 = 50, plus 70, which is 120.
      const unsigned keep = 255u - in->Cover;
      for (int channel = 0; channel < 3; ++channel)
        pixel[channel] = static_cast<uint8_t>((pixel[channel] * keep + 127) / 255 + in->Grey);
    }
  }
}
