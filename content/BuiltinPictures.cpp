#include "content/BuiltinPictures.h"

#include <cmath>

namespace {

constexpr double Pi = M_PI;

// The emblem: two crossing rings of balls on a dark disc, filling a square of `size`.
void PaintEmblem(TSoftCanvas& c, double size) {
  double m = size / 2;
  c.Disc(m, m, size * 0.49, Rgba(RGB(18, 22, 40)));
  c.Ring(m, m, size * 0.49 - 0.6, 0.6 + size * 0.012, Rgba(RGB(150, 150, 170)));
  // Six places a ring, the rings R * sqrt(3) apart: they cross on the places at 30 and 330 degrees.
  double ringR = size * 0.2, d = ringR * std::sqrt(3.0), r = size * 0.06;
  double cx[2] = {m - d / 2, m + d / 2};
  for (double x : cx)
    c.Ring(x, m, ringR, std::max(0.5, size * 0.012), Rgba(RGB(150, 150, 160)));
  const TColor colours[2] = {RGB(230, 40, 40), RGB(40, 90, 235)};
  for (int ring = 0; ring < 2; ++ring)
    for (int j = 0; j < 6; ++j) {
      double a = (30 + 60 * j) * Pi / 180;
      double x = cx[ring] + ringR * std::cos(a), y = m + ringR * std::sin(a);
      bool shared = std::abs(x - m) < 0.01 * size;
      if (ring == 1 && shared) continue; // the places where the rings cross are drawn once
      c.Ball(x, y, r, shared ? RGB(240, 210, 60) : colours[ring]);
    }
}

} // namespace

TSoftCanvas PaintTurnCursor(int frame) {
  TSoftCanvas c(TurnCursorSize, TurnCursorSize);
  double m = TurnCursorHotSpot + 0.5;
  c.Ring(m, m, 10, 2.2, Rgba(RGB(0, 0, 0), 0.75));
  c.Ring(m, m, 10, 1.0, Rgba(RGB(255, 255, 255)));
  for (int j = 0; j < 4; ++j) {
    double a = (frame * 22.5 + 90 * j) * Pi / 180;
    double x = m + 10 * std::cos(a), y = m + 10 * std::sin(a);
    c.Disc(x, y, 4.6, Rgba(RGB(0, 0, 0)));
    c.Ball(x, y, 3.6, j % 2 ? RGB(255, 210, 40) : RGB(255, 255, 255));
  }
  c.Disc(m, m, 2.4, Rgba(RGB(0, 0, 0)));
  c.Disc(m, m, 1.2, Rgba(RGB(255, 255, 255)));
  return c;
}

TSoftCanvas PaintIcon(int size) {
  TSoftCanvas c(size, size);
  PaintEmblem(c, size);
  return c;
}

TBitmap PaintIdleFrame(int frame) {
  TSoftCanvas c(IdleSize, IdleSize, Rgba(RGB(0, 0, 0)));
  const double m = IdleSize / 2.0;
  struct TRingLook {
    double Radius, Ball;
    int Balls;
    double Turn; // direction: +1 clockwise
  };
  const TRingLook rings[2] = {{58, 11.5, 12, 1}, {27, 9, 6, -1}};
  for (const TRingLook& ring : rings)
    c.Ring(m, m, ring.Radius, 1.6, Rgba(RGB(120, 120, 130)));
  c.Ball(m, m, 6, RGB(170, 170, 180));
  for (const TRingLook& ring : rings) {
    double step = 2 * Pi / ring.Balls;
    for (int j = 0; j < ring.Balls; ++j) {
      double a = j * step + ring.Turn * step * frame / IdleFrames - Pi / 2;
      double hue = a / (2 * Pi) + (ring.Turn < 0 ? 0.5 : 0);
      c.Ball(m + ring.Radius * std::cos(a), m + ring.Radius * std::sin(a), ring.Ball, HueColour(hue));
    }
  }
  return c.ToBitmap(RGB(0, 0, 0));
}

TBitmap PaintSysMenuGlyph() {
  TSoftCanvas c(GlyphSize, GlyphSize);
  PaintEmblem(c, GlyphSize);
  // Blend the soft edge over navy, then put the key colour wherever the emblem leaves nothing.
  TBitmap b = c.ToBitmap(RGB(0, 0, 128));
  for (int y = 0; y < GlyphSize; ++y)
    for (int x = 0; x < GlyphSize; ++x)
      if (c.Pixel(x, y).A < 0.02) b.SetPixel(x, y, GlyphKey);
  return b;
}
