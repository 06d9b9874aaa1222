#include "platform/gdi/Region.h"

#include "platform/gdi/SpanBuilder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <pixman.h>

struct TRegion::Impl {
  Impl() { pixman_region32_init(&Rgn); }
  ~Impl() { pixman_region32_fini(&Rgn); }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  pixman_region32_t Rgn;
};

namespace {

// Shapes are scanned only inside this many pixels of the origin, in each direction: far more than any
// screen, and it keeps a shape with absurd coordinates from a region string from taking minutes.
constexpr int64_t ScanLimit = 1 << 15;

const pixman_region32_t* EmptyRegion() {
  static const TRegion empty;
  return &empty.Handle()->Rgn;
}

int ClampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

TRect Normalized(const TRect& r) {
  return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
          std::max(r.Top, r.Bottom)};
}

// Pixel centres in doubled coordinates: the centre of column x is at 2x + 1. For an ellipse of width w
// and height h centred on the origin, a centre (dx, dy) lies inside when dx²h² + dy²w² <= w²h².
// Returns the largest |dx| of a centre inside on the row at dy, or -1 when the row holds none.
// dx runs through numbers of the parity of w + 1, the doubled offsets of pixel centres.
int64_t EllipseHalfSpan(int64_t w, int64_t h, int64_t dy) {
  const bool exact = w < (int64_t{1} << 28) && h < (int64_t{1} << 28);
  auto fits = [&](int64_t d) {
    if (d < 0) return true;
    if (exact) {
      const __int128 lhs = static_cast<__int128>(d) * d * h * h;
      const __int128 rhs =
          static_cast<__int128>(w) * w * (static_cast<__int128>(h) * h - static_cast<__int128>(dy) * dy);
      return lhs <= rhs;
    }
    const long double q = static_cast<long double>(dy) / h;
    const long double limit = static_cast<long double>(w) * w * (1.0L - q * q);
    return static_cast<long double>(d) * d <= limit;
  };
  const long double q = static_cast<long double>(dy) / h;
  const long double approx = static_cast<long double>(w) * std::sqrt(std::max(0.0L, 1.0L - q * q));
  int64_t d = static_cast<int64_t>(approx) + 1;
  while (d >= 0 && !fits(d))
    --d;
  while (fits(d + 1))
    ++d;
  if ((d + w + 1) & 1) --d;
  return d;
}

} // namespace

TRegion::TRegion() : FImpl(std::make_unique<Impl>()) {}
TRegion::~TRegion() = default;
TRegion::TRegion(TRegion&&) noexcept = default;
TRegion& TRegion::operator=(TRegion&&) noexcept = default;

// A moved-from region has no Impl; it reads as empty and becomes a fresh one when changed.
static const pixman_region32_t* Read(const TRegion& r) {
  return r.Handle() ? &r.Handle()->Rgn : EmptyRegion();
}

// pixman takes non-const pointers even where it only reads.
static pixman_region32_t* Arg(const TRegion& r) {
  return const_cast<pixman_region32_t*>(Read(r));
}

TRegion TRegion::Rect(const TRect& r) {
  TRegion result;
  const TRect n = Normalized(r);
  if (!n.IsEmpty())
    pixman_region32_init_rect(&result.FImpl->Rgn, n.Left, n.Top, static_cast<unsigned>(n.Width()),
                              static_cast<unsigned>(n.Height()));
  return result;
}

TRegion TRegion::FromRects(const std::vector<TRect>& rects) {
  std::vector<pixman_box32_t> boxes;
  boxes.reserve(rects.size());
  for (const TRect& r : rects) {
    const TRect n = Normalized(r);
    if (!n.IsEmpty()) boxes.push_back({n.Left, n.Top, n.Right, n.Bottom});
  }
  TRegion result;
  if (!boxes.empty()) {
    pixman_region32_fini(&result.FImpl->Rgn);
    pixman_region32_init_rects(&result.FImpl->Rgn, boxes.data(), static_cast<int>(boxes.size()));
  }
  return result;
}

TRegion TRegion::Ellipse(const TRect& box) {
  const TRect b = Normalized(box);
  const int64_t w = int64_t{b.Right} - b.Left, h = int64_t{b.Bottom} - b.Top;
  if (w <= 0 || h <= 0) return {};
  const int64_t sumX = int64_t{b.Left} + b.Right, sumY = int64_t{b.Top} + b.Bottom;
  TSpanBuilder spans;
  for (int64_t y = std::max<int64_t>(b.Top, -ScanLimit); y < std::min<int64_t>(b.Bottom, ScanLimit); ++y) {
    const int64_t d = EllipseHalfSpan(w, h, 2 * y + 1 - sumY);
    if (d < 0) continue;
    // The leftmost centre is at doubled offset -d; the span mirrors it about the box's centre.
    const int64_t left = (sumX - 1 - d) / 2;
    spans.BeginRow(static_cast<int>(y));
    spans.AddSpan(ClampToInt(left), ClampToInt(sumX - left));
  }
  return spans.Finish();
}

TRegion TRegion::RoundRect(const TRect& box, int ellipseWidth, int ellipseHeight) {
  const TRect b = Normalized(box);
  const int64_t w = int64_t{b.Right} - b.Left, h = int64_t{b.Bottom} - b.Top;
  if (w <= 0 || h <= 0) return {};
  // A corner ellipse larger than the rectangle is cut to its size.
  const int64_t ew = std::min<int64_t>(std::llabs(ellipseWidth), w);
  const int64_t eh = std::min<int64_t>(std::llabs(ellipseHeight), h);
  if (ew <= 0 || eh <= 0) return Rect(b);
  TSpanBuilder spans;
  for (int64_t y = std::max<int64_t>(b.Top, -ScanLimit); y < std::min<int64_t>(b.Bottom, ScanLimit); ++y) {
    // Rows near the top and the bottom take their inset from the same row of the corner ellipse,
    // counted from the nearer edge, so the shape is symmetric top to bottom.
    const int64_t fromEdge = std::min(y - b.Top, b.Bottom - 1 - y);
    int64_t inset = 0;
    if (fromEdge < eh / 2) {
      const int64_t d = EllipseHalfSpan(ew, eh, 2 * fromEdge + 1 - eh);
      if (d < 0) continue;
      inset = (ew - 1 - d) / 2;
    }
    spans.BeginRow(static_cast<int>(y));
    spans.AddSpan(ClampToInt(b.Left + inset), ClampToInt(b.Right - inset));
  }
  return spans.Finish();
}

TRegion TRegion::Polygon(const std::vector<TPoint>& points, TFillMode mode) {
  if (points.size() < 3) return {};
  int64_t top = INT64_MAX, bottom = INT64_MIN;
  for (const TPoint& p : points) {
    top = std::min<int64_t>(top, p.Y);
    bottom = std::max<int64_t>(bottom, p.Y);
  }
  struct TCrossing {
    double X;
    int Dir;
  };
  std::vector<TCrossing> crossings;
  TSpanBuilder spans;
  const std::size_t n = points.size();
  for (int64_t y = std::max(top, -ScanLimit); y < std::min(bottom, ScanLimit); ++y) {
    // The row is sampled through its pixel centres, at y + 0.5; vertices lie on whole numbers, so the
    // sampling line never passes through one.
    const double yc = static_cast<double>(y) + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const TPoint& a = points[i];
      const TPoint& b = points[(i + 1) % n];
      if (a.Y == b.Y || yc < std::min(a.Y, b.Y) || yc > std::max(a.Y, b.Y)) continue;
      const double x = a.X + (yc - a.Y) * (static_cast<double>(b.X) - a.X) / (static_cast<double>(b.Y) - a.Y);
      crossings.push_back({x, b.Y > a.Y ? 1 : -1});
    }
    if (crossings.empty()) continue;
    std::sort(crossings.begin(), crossings.end(),
              [](const TCrossing& l, const TCrossing& r) { return l.X < r.X; });
    spans.BeginRow(static_cast<int>(y));
    // A pixel is inside when its centre lies between two crossings, boundaries included on both sides
    // so that mirrored outlines give mirrored pixels.
    auto addSpan = [&](double from, double to) {
      if (to <= from) // a stroke of no width, such as a polygon folded back on itself, covers nothing
        return;
      const double first = std::ceil(from - 0.5), last = std::floor(to - 0.5);
      if (first <= last)
        spans.AddSpan(ClampToInt(static_cast<int64_t>(std::max<double>(first, INT_MIN))),
                      ClampToInt(static_cast<int64_t>(std::min<double>(last, INT_MAX)) + 1));
    };
    if (mode == TFillMode::Alternate) {
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
        addSpan(crossings[i].X, crossings[i + 1].X);
    } else {
      int winding = 0;
      double start = 0;
      for (const TCrossing& c : crossings) {
        if (winding == 0) start = c.X;
        winding += c.Dir;
        if (winding == 0) addSpan(start, c.X);
      }
    }
  }
  return spans.Finish();
}

TRegion TRegion::Clone() const {
  TRegion result;
  pixman_region32_copy(&result.FImpl->Rgn, Read(*this));
  return result;
}

// dst := a <mode> b; pixman allows dst to be one of the operands.
static void CombineInto(pixman_region32_t* dst, pixman_region32_t* a, pixman_region32_t* b,
                        TCombineMode mode) {
  switch (mode) {
  case TCombineMode::Or:
    pixman_region32_union(dst, a, b);
    break;
  case TCombineMode::And:
    pixman_region32_intersect(dst, a, b);
    break;
  case TCombineMode::Diff:
    pixman_region32_subtract(dst, a, b);
    break;
  case TCombineMode::Xor: {
    TRegion bOnly;
    pixman_region32_subtract(&bOnly.Handle()->Rgn, b, a);
    pixman_region32_subtract(dst, a, b);
    pixman_region32_union(dst, dst, &bOnly.Handle()->Rgn);
    break;
  }
  }
}

TRegion TRegion::Combine(const TRegion& a, const TRegion& b, TCombineMode mode) {
  TRegion result;
  CombineInto(&result.FImpl->Rgn, Arg(a), Arg(b), mode);
  return result;
}

void TRegion::CombineWith(const TRegion& other, TCombineMode mode) {
  if (!FImpl) FImpl = std::make_unique<Impl>();
  if (&other == this) { // the exclusive or needs the operand unchanged while it works
    *this = Combine(*this, other, mode);
    return;
  }
  CombineInto(&FImpl->Rgn, &FImpl->Rgn, Arg(other), mode);
}

void TRegion::Offset(int dx, int dy) {
  if (!FImpl) FImpl = std::make_unique<Impl>();
  // pixman clips coordinates that would leave the 32-bit range instead of wrapping them.
  pixman_region32_translate(&FImpl->Rgn, dx, dy);
}

bool TRegion::IsEmpty() const {
  return !pixman_region32_not_empty(Arg(*this));
}

TRect TRegion::BoundingBox() const {
  if (IsEmpty()) return {};
  const pixman_box32_t* e = pixman_region32_extents(Arg(*this));
  return {e->x1, e->y1, e->x2, e->y2};
}

bool TRegion::Contains(int x, int y) const {
  return pixman_region32_contains_point(Arg(*this), x, y, nullptr);
}

std::vector<TRect> TRegion::Rects() const {
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(Arg(*this), &count);
  std::vector<TRect> result;
  result.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    result.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
  return result;
}

bool TRegion::operator==(const TRegion& other) const {
  return pixman_region32_equal(Arg(*this), Arg(other));
}
