/*
 * Paints the two button skins as four stacked bands of 25 rows each. The golden skin uses smooth,
 * blended fills on a soft canvas and is then flattened onto the window grey. The default skin sets
 * 8-bit palette indices pixel by pixel. Both shape their corners with the same rounded-rectangle
 * distance.
 */
#include "content/ButtonSkins.h"

#include "content/SoftCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int BandHeight = 25;
constexpr TColor WindowGrey = RGB(192, 192, 192);

// Signed distance inside a rounded rectangle (positive inside).
double InsideRoundRect(double x, double y, double left, double top, double right, double bottom,
                       double radius) {
  // The point is clamped to the rectangle shrunk by the radius. Along a straight side, the result
  // is the distance to the nearest edge; in a corner, it is the radius minus the distance to that
  // corner's centre. With radius 7 on 0..66 x 0..25, the point (1, 1) gives 7 - hypot(6, 6) ≈
  // -1.49, which is outside.
  double cx = std::clamp(x, left + radius, right - radius), cy = std::clamp(y, top + radius, bottom - radius);
  double dx = x - cx, dy = y - cy;
  double outside = std::hypot(dx, dy);
  if ((x > left + radius && x < right - radius) || (y > top + radius && y < bottom - radius))
    return std::min({x - left, right - x, y - top, bottom - y});
  return radius - outside;
}

struct TBandLook {
  TColor Top, Bottom, Outline;
  double Gloss;  // strength of the light line under the top edge
  double Sunken; // depth of the shadow under the top edge
};

TColor Mix(TColor a, TColor b, double t) {
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return RGB(m(GetRValue(a), GetRValue(b)), m(GetGValue(a), GetGValue(b)), m(GetBValue(a), GetBValue(b)));
}

void PaintBand(TSoftCanvas& c, int band, const TBandLook& look) {
  // Half-pixel offsets put the edges on pixel centres, and bottom is top + 24, so each shape stays
  // within its own 25 rows.
  double top = band * BandHeight + 0.5, bottom = top + BandHeight - 1, left = 0.5, right = c.Width() - 0.5;
  const double radius = 7;
  // The outline, then the face one pixel inside it.
  c.Fill([=](double x, double y) { return InsideRoundRect(x, y, left, top, right, bottom, radius); },
         [=](double, double) { return Rgba(look.Outline); });
  c.Fill(
      [=](double x, double y) {
        return InsideRoundRect(x, y, left + 1, top + 1, right - 1, bottom - 1, radius - 1);
      },
      [=](double x, double y) {
        // t runs from 0 at the face's top row to 1 at its bottom, giving a vertical gradient.
        // Gloss fades out over the first 2.5 rows and the sunken shadow over 4. With Gloss 0.7,
        // the row at below = 1 mixes in 0.7 × 0.6 = 0.42 white.
        double t = (y - top - 1) / (bottom - top - 2);
        TColor face = Mix(look.Top, look.Bottom, std::clamp(t, 0.0, 1.0));
        double below = y - top - 1;
        if (look.Gloss > 0 && below < 2.5)
          face = Mix(face, RGB(255, 255, 255), look.Gloss * (1 - below / 2.5));
        if (look.Sunken > 0 && below < 4) face = Mix(face, look.Outline, look.Sunken * (1 - below / 4));
        return Rgba(face);
      });
}

} // namespace

TBitmap PaintButtonSkin() {
  TSoftCanvas c(66, 4 * BandHeight);
  const TBandLook bands[4] = {
      {RGB(250, 240, 210), RGB(212, 184, 122), RGB(104, 78, 36), 0.7, 0},   // normal
      {RGB(255, 250, 228), RGB(240, 204, 108), RGB(160, 100, 16), 0.9, 0},  // hot: warmer and brighter
      {RGB(186, 160, 104), RGB(226, 206, 156), RGB(84, 60, 26), 0, 0.6},    // pressed: sunken
      {RGB(224, 222, 216), RGB(200, 198, 192), RGB(150, 150, 146), 0.4, 0}, // disabled: pale
  };
  for (int band = 0; band < 4; ++band)
    PaintBand(c, band, bands[band]);
  return c.ToBitmap(WindowGrey);
}

TBitmap PaintDefaultSkin() {
  // Palette indices of the built-in skin.
  enum : uint8_t { Key, Outline, Black, Face, Highlight, Shadow, Sunken, Pale, PaleOutline, Count };
  TBitmap b(62, 4 * BandHeight, TPixelFormat::pf8bit);
  b.Palette() = {WindowGrey,         RGB(128, 128, 128), RGB(0, 0, 0),
                 RGB(224, 224, 224), RGB(255, 255, 255), RGB(160, 160, 160),
                 RGB(170, 170, 170), RGB(236, 236, 236), RGB(176, 176, 176)};
  for (int band = 0; band < 4; ++band) {
    // The hot and pressed bands share the black outline; only the face and bevel tell them apart.
    uint8_t outline = band == 1 || band == 2 ? Black : band == 3 ? PaleOutline : Outline;
    uint8_t face = band == 2 ? Sunken : band == 3 ? Pale : Face;
    for (int y = 0; y < BandHeight; ++y) {
      uint8_t* row = b.ScanLine(band * BandHeight + y);
      for (int x = 0; x < 62; ++x) {
        // Corners cut by a radius of 4, decided at pixel centres.
        double inside = InsideRoundRect(x + 0.5, y + 0.5, 0, 0, 62, BandHeight, 4);
        uint8_t v = Key;
        if (inside > 1)
          v = face;
        else if (inside > 0)
          v = outline;
        // The pixel ring just inside the outline is the bevel. The top and left edges are light
        // and the rest dark, while the pressed band shades only its upper edge. The disabled band
        // stays flat.
        if (inside > 1 && inside <= 2) {
          bool upper = y <= 2 || x <= 2;
          if (band == 2)
            v = upper ? uint8_t(Shadow) : face;
          else if (band != 3)
            v = upper ? Highlight : Shadow;
        }
        row[x] = v;
      }
    }
  }
  return b;
}
