#pragma once
// Points, sizes and rectangles in integer pixels. A rectangle's right and bottom edges are exclusive:
// TRect{0, 0, 10, 5} covers columns 0..9 and rows 0..4, and is 10 wide and 5 high.

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const TSize&) const = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  TPoint TopLeft() const { return {Left, Top}; }

  [[nodiscard]] TRect Translated(int dx, int dy) const {
    return {Left + dx, Top + dy, Right + dx, Bottom + dy};
  }
  // The common part of two rectangles; an empty rectangle when they do not meet.
  [[nodiscard]] TRect Intersected(const TRect& other) const {
    TRect r{Left > other.Left ? Left : other.Left, Top > other.Top ? Top : other.Top,
            Right < other.Right ? Right : other.Right, Bottom < other.Bottom ? Bottom : other.Bottom};
    return r.IsEmpty() ? TRect{} : r;
  }
  bool operator==(const TRect&) const = default;
};

// A rectangle from its position and size.
inline TRect Bounds(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}
