/*
 * Soft-edged drawing on a floating-point RGBA canvas. Each shape is a pair of functions: how far a
 * point lies inside the edge, and the colour there. Fill turns that distance into pixel coverage
 * and blends source over destination, keeping colours unmultiplied by alpha. ToBitmap flattens the
 * canvas onto a background as 24-bit BGR, and ToBgra exports the straight values.
 */
#include "content/SoftCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

double Clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}
uint8_t ToByte(double v) {
  return static_cast<uint8_t>(std::lround(255 * Clamp01(v)));
}

} // namespace

TRgbaF Rgba(TColor colour, double alpha) {
  return {GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0, alpha};
}

// `sextant` walks red, yellow, green, cyan, blue, magenta; its fraction fades one channel, and
// channels are lifted to run from `darkest` up to 255. For example, 1.5 with darkest 0 gives i=1,
// f=0.5, so RGB(128, 255, 0). Sextants of 5 and above take the magenta-to-red branch.
TColor SpectrumColour(double sextant, int darkest) {
  const int i = static_cast<int>(sextant);
  const double f = sextant - i;
  auto c = [darkest](double v) { return static_cast<uint8_t>(std::lround(darkest + (255 - darkest) * v)); };
  switch (i) {
  case 0:
    return RGB(c(1), c(f), c(0));
  case 1:
    return RGB(c(1 - f), c(1), c(0));
  case 2:
    return RGB(c(0), c(1), c(f));
  case 3:
    return RGB(c(0), c(1 - f), c(1));
  case 4:
    return RGB(c(f), c(0), c(1));
  default:
    return RGB(c(1), c(0), c(1 - f));
  }
}

TColor HueColour(double hue) {
  // The second fmod wraps negative hues, e.g. -0.25 becomes 0.75, which is sextant 4.5.
  return SpectrumColour(std::fmod(std::fmod(hue, 1.0) + 1.0, 1.0) * 6, 0);
}

TSoftCanvas::TSoftCanvas(int width, int height, TRgbaF fill)
    : FWidth(width), FHeight(height), FPixels(static_cast<std::size_t>(width) * height, fill) {}

void TSoftCanvas::Fill(const std::function<double(double, double)>& inside,
                       const std::function<TRgbaF(double, double)>& colourAt) {
  for (int y = 0; y < FHeight; ++y)
    for (int x = 0; x < FWidth; ++x) {
      double px = x + 0.5, py = y + 0.5;
      // A pixel whose centre lies on the edge gets half coverage; it is fully covered half a pixel
      // inside and empty half a pixel outside.
      double cover = Clamp01(inside(px, py) + 0.5);
      if (cover <= 0) continue;
      TRgbaF src = colourAt(px, py);
      double a = src.A * cover;
      TRgbaF& dst = FPixels[Index(x, y)];
      // This is the "over" rule. The mix divides by outA so the stored colour stays unmultiplied
      // by alpha. The skip above avoids dividing by zero where both are transparent.
      double outA = a + dst.A * (1 - a);
      if (outA <= 0) continue;
      auto mix = [&](double s, double d) { return (s * a + d * dst.A * (1 - a)) / outA; };
      dst = {mix(src.R, dst.R), mix(src.G, dst.G), mix(src.B, dst.B), outA};
    }
}

void TSoftCanvas::Disc(double cx, double cy, double r, TRgbaF colour) {
  Fill([=](double x, double y) { return r - std::hypot(x - cx, y - cy); },
       [=](double, double) { return colour; });
}

void TSoftCanvas::Ring(double cx, double cy, double r, double halfWidth, TRgbaF colour) {
  Fill([=](double x, double y) { return halfWidth - std::abs(std::hypot(x - cx, y - cy) - r); },
       [=](double, double) { return colour; });
}

void TSoftCanvas::Ball(double cx, double cy, double r, TColor colour) {
  TRgbaF base = Rgba(colour);
  Fill([=](double x, double y) { return r - std::hypot(x - cx, y - cy); },
       [=](double x, double y) {
         // rr is capped below 1 so the normal's z stays real for edge pixels whose centres fall
         // just outside the disc.
         double u = (x - cx) / r, v = (y - cy) / r, rr = std::min(0.999, u * u + v * v);
         double nz = std::sqrt(1 - rr);
         const double lx = -0.53, ly = -0.58, lz = 0.62; // towards the light, top left
         double diffuse = std::max(0.0, u * lx + v * ly + nz * lz);
         double hx = lx, hy = ly, hz = lz + 1, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
         double highlight = std::pow(std::max(0.0, (u * hx + v * hy + nz * hz) / hl), 40.0);
         double d = r - std::hypot(x - cx, y - cy);
         // Darkens the ball within max(1.2, 0.18r) pixels of its edge, from 0.45 at the edge to 1.
         double rim = 0.45 + 0.55 * Clamp01(d / std::max(1.2, r * 0.18));
         double shade = (0.15 + 0.85 * diffuse) * rim;
         auto ch = [&](double c) { return Clamp01(c * shade + 0.9 * highlight); };
         return TRgbaF{ch(base.R), ch(base.G), ch(base.B), 1};
       });
}

TBitmap TSoftCanvas::ToBitmap(TColor background) const {
  TBitmap b(FWidth, FHeight, TPixelFormat::pf24bit);
  TRgbaF bg = Rgba(background);
  for (int y = 0; y < FHeight; ++y) {
    uint8_t* row = b.ScanLine(y);
    for (int x = 0; x < FWidth; ++x) {
      const TRgbaF& p = FPixels[Index(x, y)];
      // Scanlines are stored blue, green, red; each channel is blended over the background by the
      // pixel's alpha.
      row[3 * x + 0] = ToByte(p.B * p.A + bg.B * (1 - p.A));
      row[3 * x + 1] = ToByte(p.G * p.A + bg.G * (1 - p.A));
      row[3 * x + 2] = ToByte(p.R * p.A + bg.R * (1 - p.A));
    }
  }
  return b;
}

std::vector<uint8_t> TSoftCanvas::ToBgra() const {
  std::vector<uint8_t> out;
  out.reserve(FPixels.size() * 4);
  for (const TRgbaF& p : FPixels) {
    out.push_back(ToByte(p.B));
    out.push_back(ToByte(p.G));
    out.push_back(ToByte(p.R));
    out.push_back(ToByte(p.A));
  }
  return out;
}
