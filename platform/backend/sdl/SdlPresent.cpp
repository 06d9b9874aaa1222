/*
 * Copies rectangles of a 32-bit picture onto an SDL window surface, each pixel enlarged to a scale
 * × scale block. PresentPixels clips each rectangle to what both picture and surface hold. When
 * the surface's layout matches, it enlarges straight into the surface; otherwise it converts row
 * by row through one scratch row. On a window with opacity it then clears what lies outside the
 * shape, and it shows every touched rectangle in one update.
 */
#include "platform/backend/sdl/SdlPresent.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Enlarge.h"

#include <algorithm>
#include <cstdint>

namespace {

// A surface with the usual 32-bit layout (an opacity byte or not) takes the picture's pixels as they are.
bool TakesPixelsAsTheyAre(const SDL_PixelFormat& format) {
  return format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 && format.Gmask == 0xFF00 &&
         format.Bmask == 0xFF;
}

// Any other surface gets them converted, row by row, through one enlarged row.
void ConvertEnlarged(const TBitmap& pixels, const TRect& c, int scale, const SDL_PixelFormat& format,
                     uint8_t* dst, int pitch, std::vector<uint8_t>& row) {
  // One enlarged row of 4-byte pixels, and the buffer holds scale of them: width 10 at scale 2
  // gives 80 bytes a row, 160 in all.
  const int rowBytes = c.Width() * scale * 4;
  row.resize(static_cast<std::size_t>(rowBytes) * scale);
  // Each picture row becomes scale surface rows, so dst steps by pitch times scale.
  for (int y = c.Top; y < c.Bottom; ++y, dst += pitch * scale) {
    EnlargePixels(pixels.ScanLine(y) + c.Left * 4, 0, c.Width(), 1, scale, row.data(), rowBytes);
    SDL_ConvertPixels(c.Width() * scale, scale, SDL_PIXELFORMAT_RGB888, row.data(), rowBytes, format.format,
                      dst, pitch);
  }
}

} // namespace

// Enlarges straight into the window surface, with no picture in between.
void PresentPixels(const TSdlWindow& w, const TBitmap& pixels, const std::vector<TRect>& rects, int scale) {
  // An empty picture or a scale below 1 presents nothing.
  SDL_Surface* surface = !pixels.Empty() && scale >= 1 ? SDL_GetWindowSurface(w.Window) : nullptr;
  if (!surface) return;
  const SDL_PixelFormat& format = *surface->format;
  const bool direct = TakesPixelsAsTheyAre(format);
  // The surface size is divided by scale to get picture coordinates: an 801-wide surface at scale
  // 2 takes 400 columns, so no block runs past the surface's edge.
  const TRect whole{0, 0, std::min(pixels.Width(), surface->w / scale),
                    std::min(pixels.Height(), surface->h / scale)};
  std::vector<uint8_t> row;
  std::vector<SDL_Rect> updated;
  for (const TRect& r : rects) {
    const TRect c = r.Intersected(whole);
    if (c.IsEmpty()) continue;
    auto* dst = static_cast<uint8_t*>(surface->pixels) + c.Top * scale * surface->pitch +
                c.Left * scale * format.BytesPerPixel;
    if (direct)
      EnlargePixels(pixels.ScanLine(c.Top) + c.Left * 4, pixels.RowBytes(), c.Width(), c.Height(), scale, dst,
                    surface->pitch, format.Amask);
    else
      ConvertEnlarged(pixels, c, scale, format, dst, surface->pitch, row);
    const TRect enlarged{c.Left * scale, c.Top * scale, c.Right * scale, c.Bottom * scale};
    // The clearing comes after the copy, which has just written over those pixels.
    if (w.Transparent) ClearOutsideShape(w, *surface, enlarged);
    updated.push_back({enlarged.Left, enlarged.Top, enlarged.Width(), enlarged.Height()});
  }
  if (!updated.empty())
    SDL_UpdateWindowSurfaceRects(w.Window, updated.data(), static_cast<int>(updated.size()));
}

void ClearOutsideShape(const TSdlWindow& w, SDL_Surface& surface, const TRect& area) {
  if (!w.Shape) return;
  TRegion outside = TRegion::Rect(area.Left, area.Top, area.Right, area.Bottom);
  outside.CombineWith(*w.Shape, TCombineMode::Diff);
  for (const TRect& r : outside.Rects()) {
    SDL_Rect cut{r.Left, r.Top, r.Width(), r.Height()};
    SDL_FillRect(&surface, &cut, 0);
  }
}
