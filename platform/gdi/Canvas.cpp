/*
 * Draws into a target bitmap, writing each pixel as blue, green, red bytes. Each call adds FOrigin
 * to its logical coordinates and is limited by DeviceClip. DeviceClip is a region built on demand
 * from the bitmap bounds, the base clip and the painting clip, and cached until a clip setter, a
 * resize or a format change drops it. Because DeviceClip may first turn an 8-bit target into
 * 24-bit, drawing code fetches the clip before reading the target's bytes per pixel. Bitmaps are
 * drawn through StretchPixels, with a callback deciding each written pixel, and text through
 * DrawLayout. TCanvasState snapshots and restores origin, clip, font and colours.
 */
#include "platform/gdi/Canvas.h"

#include "platform/gdi/FontEngine.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// Fields in the same order as a pixel's bytes in the bitmap.
struct TRgbPixel {
  uint8_t B, G, R;
};

TRgbPixel ToPixel(TColor rgb) {
  return {GetBValue(rgb), GetGValue(rgb), GetRValue(rgb)};
}

void Put(uint8_t* p, TRgbPixel c) {
  p[0] = c.B;
  p[1] = c.G;
  p[2] = c.R;
}

// Rounds to nearest: alpha 128 of 255 over 0 gives (32640 + 127) / 255 = 128; alpha 255 gives the
// source exactly.
void Blend(uint8_t* p, TRgbPixel c, unsigned alpha) {
  auto mix = [alpha](uint8_t d, uint8_t s) {
    return static_cast<uint8_t>((d * (255 - alpha) + s * alpha + 127) / 255);
  };
  p[0] = mix(p[0], c.B);
  p[1] = mix(p[1], c.G);
  p[2] = mix(p[2], c.R);
}

// Reads a source bitmap's pixels as RGB, whatever its format.
class TPixelReader {
public:
  // For 8-bit sources the palette is resolved once into FLookup: an empty palette reads as gray
  // levels and indices past its end as black. Other formats read the first three bytes of each
  // pixel.
  explicit TPixelReader(const TBitmap& source) : FSource(source), FBpp(BytesPerPixel(source.PixelFormat())) {
    if (source.PixelFormat() == TPixelFormat::pf8bit)
      for (int i = 0; i < 256; ++i) {
        const auto& palette = source.Palette();
        const TColor c = palette.empty()
                             ? RGB(uint8_t(i), uint8_t(i), uint8_t(i))
                             : (static_cast<std::size_t>(i) < palette.size() ? palette[i] : clBlack);
        FLookup[i] = ToPixel(c);
      }
  }
  TRgbPixel At(const uint8_t* row, int x) const {
    if (FBpp == 1) return FLookup[row[x]];
    const uint8_t* p = row + static_cast<std::size_t>(x) * FBpp;
    return {p[0], p[1], p[2]};
  }
  const uint8_t* Row(int y) const { return FSource.ScanLine(y); }
  bool Is32() const { return FBpp == 4; }

private:
  // Held by reference: the source bitmap must outlive the reader.
  const TBitmap& FSource;
  int FBpp;
  std::array<TRgbPixel, 256> FLookup{};
};

bool SamePixel(TRgbPixel a, TRgbPixel b) {
  return a.R == b.R && a.G == b.G && a.B == b.B;
}

} // namespace

TCanvas::TCanvas(TBitmap& target) : FTarget(target) {}

// The region is taken as bitmap coordinates, unaffected by the origin.
void TCanvas::SetBaseClip(std::optional<TRegion> deviceRegion) {
  FBaseClip = std::move(deviceRegion);
  InvalidateClip();
}

void TCanvas::SetClipRegion(const TRegion& region) {
  // Converted to bitmap coordinates now, so a later origin change does not move a clip already
  // set.
  TRegion device = region.Clone();
  device.Offset(FOrigin.X, FOrigin.Y);
  FClip = std::move(device);
  InvalidateClip();
}

void TCanvas::IntersectClipRegion(const TRegion& region) {
  TRegion device = region.Clone();
  device.Offset(FOrigin.X, FOrigin.Y);
  if (FClip)
    FClip->CombineWith(device, TCombineMode::And);
  else
    FClip = std::move(device);
  InvalidateClip();
}

void TCanvas::IntersectClipRect(const TRect& rect) {
  IntersectClipRegion(TRegion::Rect(rect));
}

void TCanvas::ClearClipRegion() {
  FClip.reset();
  InvalidateClip();
}

// Builds bitmap ∩ base clip ∩ painting clip on first use after any invalidation.
const TRegion& TCanvas::DeviceClip() const {
  // Drawing writes RGB pixels: an 8-bit target becomes a 24-bit one with the same colours first.
  if (FTarget.PixelFormat() == TPixelFormat::pf8bit) {
    // Converting here means every drawing call that fetches the clip first sees an RGB target; the
    // cached clip is dropped with it.
    FTarget.SetPixelFormat(TPixelFormat::pf24bit);
    FDeviceClip.reset();
  }
  // The bitmap may have been resized since the clip was made.
  if (FDeviceClip && FClipSize != TSize{FTarget.Width(), FTarget.Height()}) FDeviceClip.reset();
  if (!FDeviceClip) {
    FClipSize = {FTarget.Width(), FTarget.Height()};
    TRegion clip = TRegion::Rect(0, 0, FTarget.Width(), FTarget.Height());
    if (FBaseClip) clip.CombineWith(*FBaseClip, TCombineMode::And);
    if (FClip) clip.CombineWith(*FClip, TCombineMode::And);
    FDeviceClip = std::move(clip);
  }
  return *FDeviceClip;
}

TRect TCanvas::ClipBox() const {
  const TRect box = DeviceClip().BoundingBox();
  // An empty clip reports the empty rectangle instead of a translated empty one.
  return box.IsEmpty() ? TRect{} : box.Translated(-FOrigin.X, -FOrigin.Y);
}

// Only the font's attributes and colour are copied; later changes to font do not reach the canvas.
void TCanvas::SetFont(const TFont& font) {
  FFont = font.LogFont();
  FTextColor = font.Color();
}

// Calls paint with each piece of a bitmap-coordinate rectangle that lies inside the clip.
template <typename F> static void ForEachVisible(const TRegion& clip, const TRect& deviceRect, F paint) {
  // Empty rectangles return before a region is built.
  if (deviceRect.IsEmpty()) return;
  const TRegion visible = TRegion::Combine(clip, TRegion::Rect(deviceRect), TCombineMode::And);
  for (const TRect& r : visible.Rects())
    paint(r);
}

void TCanvas::FillRgn(const TRegion& region, TColor color) {
  // clNone paints nothing.
  if (color == clNone) return;
  const TRgbPixel pixel = ToPixel(ColorToRGB(color));
  TRegion device = region.Clone();
  device.Offset(FOrigin.X, FOrigin.Y);
  // DeviceClip is fetched before bpp below, since it may change the target from 8-bit to 24-bit.
  device.CombineWith(DeviceClip(), TCombineMode::And);
  const int bpp = BytesPerPixel(FTarget.PixelFormat());
  for (const TRect& r : device.Rects())
    for (int y = r.Top; y < r.Bottom; ++y) {
      uint8_t* p = FTarget.ScanLine(y) + static_cast<std::size_t>(r.Left) * bpp;
      for (int x = r.Left; x < r.Right; ++x, p += bpp)
        Put(p, pixel);
    }
}

void TCanvas::FillRect(const TRect& rect, TColor color) {
  FillRgn(TRegion::Rect(rect), color);
}

// Four one-pixel strips; the corners lie in two strips each, and each strip is clipped by
// FillRect.
void TCanvas::FrameRect(const TRect& r, TColor color) {
  if (r.IsEmpty()) return;
  FillRect({r.Left, r.Top, r.Right, r.Top + 1}, color);
  FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, color);
  FillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, color);
  FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, color);
}

// Integer line stepping with one error term that moves x, y or both. From (0,0) to (3,1): dx 3, dy
// -1, error 2; pixels (0,0), (1,0), (2,1) are set, then the loop reaches b and stops. When a
// equals b nothing is drawn.
void TCanvas::DrawLine(TPoint a, TPoint b, TColor color) {
  const int dx = std::abs(b.X - a.X), dy = -std::abs(b.Y - a.Y);
  const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
  int error = dx + dy;
  TPoint p = a;
  while (p.X != b.X || p.Y != b.Y) {
    SetPixel(p.X, p.Y, color);
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      p.X += sx;
    }
    if (e2 <= dx) {
      error += dx;
      p.Y += sy;
    }
  }
}

TColor TCanvas::GetPixel(int x, int y) const {
  x += FOrigin.X;
  y += FOrigin.Y;
  // A point outside the clip reads as CLR_INVALID; fetching the clip may convert an 8-bit target
  // to 24-bit even though this only reads.
  if (!DeviceClip().Contains(x, y)) return CLR_INVALID;
  return FTarget.GetPixel(x, y);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  if (color == clNone) return;
  x += FOrigin.X;
  y += FOrigin.Y;
  // Clip first, then bytes per pixel, for the same reason as in FillRgn.
  if (DeviceClip().Contains(x, y))
    Put(FTarget.ScanLine(y) + static_cast<std::size_t>(x) * BytesPerPixel(FTarget.PixelFormat()),
        ToPixel(ColorToRGB(color)));
}

// The one loop behind every bitmap draw: destination pixels map to source pixels by nearest neighbour,
// and write decides, pixel by pixel, what lands.
template <typename W>
static void StretchPixels(const TRegion& clip, TBitmap& target, const TRect& dest, const TBitmap& source,
                          const TRect& sourceRect, W write) {
  // Nearest-neighbour mapping by pixel centres: with dest height 4 and source height 2, rows 0..3
  // give (1, 3, 5, 7) * 2 / 8 = 0, 0, 1, 1. The caller passes the clip already fetched, so bpp
  // below is read after any format change.
  if (dest.IsEmpty() || sourceRect.IsEmpty() || source.Empty()) return;
  // Built once per draw, so an 8-bit source's palette is resolved once.
  const TPixelReader reader(source);
  const int bpp = BytesPerPixel(target.PixelFormat());
  const int64_t dw = dest.Width(), dh = dest.Height(), sw = sourceRect.Width(), sh = sourceRect.Height();
  ForEachVisible(clip, dest, [&](const TRect& r) {
    for (int y = r.Top; y < r.Bottom; ++y) {
      const int64_t sy = sourceRect.Top + (2 * (y - dest.Top) + 1) * sh / (2 * dh);
      // Source rows outside the bitmap are skipped, leaving those destination pixels unchanged.
      if (sy < 0 || sy >= source.Height()) continue;
      const uint8_t* srcRow = reader.Row(static_cast<int>(sy));
      uint8_t* p = target.ScanLine(y) + static_cast<std::size_t>(r.Left) * bpp;
      for (int x = r.Left; x < r.Right; ++x, p += bpp) {
        const int64_t sx = sourceRect.Left + (2 * (x - dest.Left) + 1) * sw / (2 * dw);
        if (sx >= 0 && sx < source.Width()) write(p, srcRow, static_cast<int>(sx), reader);
      }
    }
  });
}

// Only the destination is shifted by the origin; sourceRect stays in the source bitmap's own
// coordinates.
void TCanvas::CopyRect(const TRect& dest, const TBitmap& source, const TRect& sourceRect) {
  StretchPixels(
      DeviceClip(), FTarget, dest.Translated(FOrigin.X, FOrigin.Y), source, sourceRect,
      [](uint8_t* p, const uint8_t* row, int sx, const TPixelReader& reader) { Put(p, reader.At(row, sx)); });
}

void TCanvas::Draw(int x, int y, const TBitmap& source) {
  CopyRect(Bounds(x, y, source.Width(), source.Height()), source, {0, 0, source.Width(), source.Height()});
}

void TCanvas::DrawTransparent(int x, int y, const TBitmap& source, TColor transparentColor) {
  const TRgbPixel key = ToPixel(ColorToRGB(transparentColor));
  // The colour key is compared with resolved RGB values, so an 8-bit source is compared through
  // its palette.
  StretchPixels(DeviceClip(), FTarget, Bounds(x + FOrigin.X, y + FOrigin.Y, source.Width(), source.Height()),
                source, {0, 0, source.Width(), source.Height()},
                [key](uint8_t* p, const uint8_t* row, int sx, const TPixelReader& reader) {
                  const TRgbPixel c = reader.At(row, sx);
                  if (!SamePixel(c, key)) Put(p, c);
                });
}

// An empty icon draws nothing; other icons are stretched to width x height.
void TCanvas::DrawIcon(int x, int y, const TBitmap& icon, int width, int height) {
  if (icon.Empty()) return;
  const TRect dest = Bounds(x + FOrigin.X, y + FOrigin.Y, width, height);
  const TRect all{0, 0, icon.Width(), icon.Height()};
  if (icon.PixelFormat() == TPixelFormat::pf32bit) {
    StretchPixels(DeviceClip(), FTarget, dest, icon, all,
                  [](uint8_t* p, const uint8_t* row, int sx, const TPixelReader& reader) {
                    // The opacity is read straight from the source's fourth byte; 0 leaves the
                    // pixel, 255 copies the source.
                    const unsigned alpha = row[static_cast<std::size_t>(sx) * 4 + 3];
                    if (alpha != 0) Blend(p, reader.At(row, sx), alpha);
                  });
    return;
  }
  // The key is the icon's lower-left pixel.
  const TRgbPixel key = ToPixel(icon.GetPixel(0, icon.Height() - 1));
  StretchPixels(DeviceClip(), FTarget, dest, icon, all,
                [key](uint8_t* p, const uint8_t* row, int sx, const TPixelReader& reader) {
                  const TRgbPixel c = reader.At(row, sx);
                  if (!SamePixel(c, key)) Put(p, c);
                });
}

void TCanvas::FloodFill(int x, int y, TColor color, TColor fillColor, TFillStyle style) {
  if (fillColor == clNone) return;
  x += FOrigin.X;
  y += FOrigin.Y;
  // The seed must be inside the clip; outside it nothing is filled.
  const TRegion& clip = DeviceClip();
  if (!clip.Contains(x, y)) return;
  const int width = FTarget.Width(), height = FTarget.Height();
  const TRgbPixel reference = ToPixel(ColorToRGB(color));
  const TRgbPixel fill = ToPixel(ColorToRGB(fillColor));
  const int bpp = BytesPerPixel(FTarget.PixelFormat());
  // Which pixels may be filled: inside the clip, and of the surface colour (or not of the border colour).
  std::vector<uint8_t> open(static_cast<std::size_t>(width) * height, 0);
  for (const TRect& r : clip.Rects())
    for (int py = r.Top; py < r.Bottom; ++py) {
      const uint8_t* p = FTarget.ScanLine(py) + static_cast<std::size_t>(r.Left) * bpp;
      for (int px = r.Left; px < r.Right; ++px, p += bpp) {
        const bool same = SamePixel({p[0], p[1], p[2]}, reference);
        open[static_cast<std::size_t>(py) * width + px] = style == TFillStyle::fsSurface ? same : !same;
      }
    }
  std::vector<TPoint> stack;
  auto push = [&](int px, int py) {
    if (px < 0 || py < 0 || px >= width || py >= height) return;
    uint8_t& cell = open[static_cast<std::size_t>(py) * width + px];
    if (cell) {
      cell = 0; // taken: filled exactly once, even when the fill colour is the surface colour
      stack.push_back({px, py});
    }
  };
  // A seed whose cell is not open fills nothing, as with fsSurface on a pixel of another colour.
  push(x, y);
  // An explicit stack instead of recursion, so a fill of a very large area does not deepen the
  // call stack.
  while (!stack.empty()) {
    const TPoint p = stack.back();
    stack.pop_back();
    Put(FTarget.ScanLine(p.Y) + static_cast<std::size_t>(p.X) * bpp, fill);
    push(p.X - 1, p.Y);
    push(p.X + 1, p.Y);
    push(p.X, p.Y - 1);
    push(p.X, p.Y + 1);
  }
}

// Draws a laid-out text with its reference point at device (x, y): the background box when opaque, the
// glyphs blended in the text colour, then underline and strike-out.
static void DrawLayout(TCanvas& canvas, const TRegion& clip, TBitmap& target, const TTextLayout& layout,
                       int x, int y, TColor textColor, TBkMode mode, TColor bkColor,
                       const std::vector<TRect>& extraLines) {
  // Drawing positions arrive in device coordinates while FillRgn takes logical ones, hence the
  // origin is kept for converting back.
  const TPoint origin = canvas.Origin();
  auto fillBox = [&](const TRect& textRect, TColor color) {
    if (textRect.IsEmpty() || color == clNone) return;
    // The box may be rotated by the font's escapement, so it becomes a polygon through its device
    // corners, moved back to logical coordinates because FillRgn adds the origin again.
    TRegion box = TRegion::Polygon(layout.DeviceCorners(textRect, x, y), TFillMode::Winding);
    box.Offset(-origin.X, -origin.Y);
    canvas.FillRgn(box, color);
  };
  // The background box spans the layout's width and the font's line height.
  if (mode == TBkMode::Opaque) fillBox({0, 0, layout.Width(), layout.Metric().Height}, bkColor);
  if (textColor == clNone) return;
  const TRgbPixel pixel = ToPixel(ColorToRGB(textColor));
  const int bpp = BytesPerPixel(target.PixelFormat());
  layout.Render(x, y, TGlyphRender::Gray, [&](const TRenderedGlyph& g) {
    ForEachVisible(clip, Bounds(g.Left, g.Top, g.Width, g.Rows), [&](const TRect& r) {
      for (int py = r.Top; py < r.Bottom; ++py) {
        // Each glyph row is found through its own Pitch, which may differ from its width.
        const uint8_t* coverage = g.Buffer + static_cast<std::ptrdiff_t>(py - g.Top) * g.Pitch;
        uint8_t* p = target.ScanLine(py) + static_cast<std::size_t>(r.Left) * bpp;
        for (int px = r.Left; px < r.Right; ++px, p += bpp) {
          // Full coverage is written directly, partial coverage blended, zero coverage left alone.
          const unsigned alpha = coverage[px - g.Left];
          if (alpha == 255)
            Put(p, pixel);
          else if (alpha != 0)
            Blend(p, pixel, alpha);
        }
      }
    });
  });
  // Underline, strike-out and the extra lines are filled after the glyphs, so they lie on top.
  fillBox(layout.UnderlineRect(), textColor);
  fillBox(layout.StrikeOutRect(), textColor);
  for (const TRect& line : extraLines)
    fillBox(line, textColor);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  // An empty text draws nothing, not even its background.
  if (text.empty()) return;
  const TTextLayout layout(FFont, text);
  DrawLayout(*this, DeviceClip(), FTarget, layout, x + FOrigin.X, y + FOrigin.Y, FTextColor, FBkMode,
             FBkColor, {});
}

TSize TCanvas::TextExtent(const std::string& text) const {
  return GetTextExtent(FFont, text);
}

void TCanvas::DrawCaption(const TRect& box, const std::string& caption) {
  // "&" marks the next character as underlined and is dropped; "&&" stands for one "&".
  std::string shown;
  std::vector<std::size_t> marked; // byte positions in shown of underlined characters
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      shown += caption[i];
      continue;
    }
    // A lone "&" at the end is dropped.
    if (i + 1 >= caption.size()) break;
    if (caption[i + 1] == '&') {
      shown += '&';
      ++i;
    } else {
      // The position of the next character in shown, which is the marked one.
      marked.push_back(shown.size());
    }
  }
  TLogFont font = FFont;
  font.Escapement = 0;
  const TTextLayout layout(font, shown);
  std::vector<TRect> underlines;
  for (std::size_t position : marked) {
    // Converts the byte position to a character index by decoding the prefix, so a multi-byte
    // character counts once.
    const std::size_t index = DecodeText(shown.substr(0, position)).size();
    // Only indices with a following boundary are underlined; the two boundaries are used as the
    // marked character's edges.
    if (index + 1 < layout.Boundaries().size())
      underlines.push_back(
          layout.UnderlineBetween(layout.Boundaries()[index], layout.Boundaries()[index + 1]));
  }
  // Centred in the box; a text wider than the box starts left of it by half the excess.
  const int x = box.Left + (box.Width() - layout.Width()) / 2;
  const int y = box.Top + (box.Height() - layout.Metric().Height) / 2;
  DrawLayout(*this, DeviceClip(), FTarget, layout, x + FOrigin.X, y + FOrigin.Y, FTextColor, FBkMode,
             FBkColor, underlines);
}

// The clip is cloned, so narrowing the canvas clip later does not change the saved one; the base
// clip and the cached device clip are not saved.
TCanvasState::TCanvasState(TCanvas& canvas)
    : FCanvas(canvas), FOrigin(canvas.FOrigin), FFont(canvas.FFont), FTextColor(canvas.FTextColor),
      FBkColor(canvas.FBkColor), FBkMode(canvas.FBkMode) {
  if (canvas.FClip) FClip = canvas.FClip->Clone();
}

TCanvasState::~TCanvasState() {
  FCanvas.FOrigin = FOrigin;
  FCanvas.FClip = std::move(FClip);
  FCanvas.FFont = std::move(FFont);
  FCanvas.FTextColor = FTextColor;
  FCanvas.FBkColor = FBkColor;
  FCanvas.FBkMode = FBkMode;
  // The restored clip requires the cached device clip to be rebuilt.
  FCanvas.InvalidateClip();
}
