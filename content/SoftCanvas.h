#pragma once
// A small anti-aliased painter for the built-in pictures and the button skin: colour with opacity in
// floating point, shapes with one-pixel soft edges, composited front over back.

#include "platform/gdi/Bitmap.h"

#include <cstdint>
#include <functional>
#include <vector>

struct TRgbaF {
  double R = 0, G = 0, B = 0, A = 0; // 0..1, not premultiplied
};

TRgbaF Rgba(TColor colour, double alpha = 1);
// A vivid colour for a hue in turns (0 red, 1/3 green, 2/3 blue).
TColor HueColour(double hue);
// The colour at a place 0..6 of the spectrum's six sextants (red, yellow, green, cyan, blue, magenta),
// its channels running from darkest to 255.
TColor SpectrumColour(double sextant, int darkest);

class TSoftCanvas {
public:
  TSoftCanvas(int width, int height, TRgbaF fill = {});

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  // Paints `colourAt(x, y)` where `inside(x, y)` (pixels inside the edge, negative outside) shows
  // the shape; (x, y) are pixel centres.
  void Fill(const std::function<double(double x, double y)>& inside,
            const std::function<TRgbaF(double x, double y)>& colourAt);

  void Disc(double cx, double cy, double r, TRgbaF colour);
  void Ring(double cx, double cy, double r, double halfWidth, TRgbaF colour);
  // A glossy ball of the given colour, lit from the top left, with a dark rim.
  void Ball(double cx, double cy, double r, TColor colour);

  TRgbaF Pixel(int x, int y) const { return FPixels[Index(x, y)]; }

  // 24-bit picture over an opaque background colour.
  TBitmap ToBitmap(TColor background) const;
  // Blue, green, red, alpha bytes a pixel, rows top-down, straight alpha.
  std::vector<uint8_t> ToBgra() const;

private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * FWidth + x; }

  int FWidth;
  int FHeight;
  std::vector<TRgbaF> FPixels;
};
