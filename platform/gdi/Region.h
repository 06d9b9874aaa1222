#pragma once
// A region: a set of pixels kept as y-x banded rectangles (pixman's 32-bit regions underneath).
// A region has exactly one owner: it moves freely and copies only through Clone().
//
// Edges: in every constructor the rectangle's right and bottom edges are exclusive.
//
// Scan conversion rule for ellipses, rounded rectangles and polygons: a pixel (x, y) belongs to the
// shape when its centre (x + 0.5, y + 0.5) lies inside the shape's outline or on it. Shapes are therefore
// symmetric about the centre of their bounding box, have no gaps between rows and no single-pixel spikes.
// An ellipse is the one inscribed in its box (it touches the box's edges at their middles); a rounded
// rectangle's corners are the quarters of its corner ellipse, cut to the box's size; a polygon is
// closed from its last point to its first, and a stroke of no width (a polygon folded back on itself)
// covers nothing. Shapes are scanned only between -32768 and 32767 in each direction; a larger shape
// is cut there, so that an absurd region string cannot take minutes.

#include "platform/gdi/Geometry.h"

#include <memory>
#include <vector>

enum class TFillMode { Alternate, Winding };
enum class TCombineMode { And, Or, Xor, Diff }; // Diff: the first operand minus the second

class TRegion {
public:
  TRegion(); // empty
  ~TRegion();
  TRegion(TRegion&&) noexcept;
  TRegion& operator=(TRegion&&) noexcept;
  TRegion(const TRegion&) = delete;
  TRegion& operator=(const TRegion&) = delete;

  static TRegion Rect(const TRect& r);
  static TRegion Rect(int left, int top, int right, int bottom) {
    return Rect(TRect{left, top, right, bottom});
  }
  // The ellipse inscribed in the rectangle.
  static TRegion Ellipse(const TRect& box);
  // A rectangle whose corners are quarter ellipses of the given width and height.
  static TRegion RoundRect(const TRect& box, int ellipseWidth, int ellipseHeight);
  static TRegion Polygon(const std::vector<TPoint>& points, TFillMode mode);
  // A region made of rectangles (any order, may overlap).
  static TRegion FromRects(const std::vector<TRect>& rects);

  [[nodiscard]] TRegion Clone() const;
  // result := a <mode> b
  static TRegion Combine(const TRegion& a, const TRegion& b, TCombineMode mode);
  // this := this <mode> other
  void CombineWith(const TRegion& other, TCombineMode mode);
  void Offset(int dx, int dy);

  bool IsEmpty() const;
  TRect BoundingBox() const; // an empty rectangle for an empty region
  bool Contains(int x, int y) const;
  bool Contains(TPoint p) const { return Contains(p.X, p.Y); }
  // The region's rectangles in y-x banded order.
  std::vector<TRect> Rects() const;

  bool operator==(const TRegion& other) const;

  struct Impl;
  Impl* Handle() const { return FImpl.get(); } // for the graphics layer's own use

private:
  std::unique_ptr<Impl> FImpl;
};
