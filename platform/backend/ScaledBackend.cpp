/*
 * Multiplies outgoing rectangles and points by FScale, divides incoming positions with ScaleDown,
 * and shrinks device rectangles that are reported back to the game pixels they wholly contain.
 * Cursor and icon pictures go to the inner backend as enlarged copies, while window contents are
 * not copied and only the present scale is multiplied.
 */
#include "platform/backend/ScaledBackend.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Enlarge.h"
#include "platform/gdi/Region.h"

#include <algorithm>
#include <stdexcept>

// Division in C++ truncates toward zero, so a negative remainder means one step too high: -1 / 2
// gives 0 with remainder -1, and the result is -1.
int ScaleDown(int value, int scale) {
  const int quotient = value / scale;
  return value % scale < 0 ? quotient - 1 : quotient;
}

namespace {

// Rounds up: 5 at scale 2 gives -ScaleDown(-5, 2) = -(-3) = 3.
int ScaleUpRounded(int value, int scale) {
  return -ScaleDown(-value, scale);
}

} // namespace

TScaledBackend::TScaledBackend(std::unique_ptr<TBackend> inner, int scale)
    : FInner(std::move(inner)), FScale(scale) {
  if (!FInner || scale < 1)
    throw std::invalid_argument("scaled backend: needs a backend and a scale of at least 1");
}

TRect TScaledBackend::Up(const TRect& r) const {
  return {r.Left * FScale, r.Top * FScale, r.Right * FScale, r.Bottom * FScale};
}

TRect TScaledBackend::Inside(const TRect& r) const {
  // Left and top round up and right and bottom round down, so device 1..6 at scale 2 gives game
  // pixels 1..3, whose blocks cover device 2..5.
  return {ScaleUpRounded(r.Left, FScale), ScaleUpRounded(r.Top, FScale), ScaleDown(r.Right, FScale),
          ScaleDown(r.Bottom, FScale)};
}

TBackendWindow TScaledBackend::CreateWindow(const TRect& bounds, const TBackendWindowStyle& style,
                                            const std::string& title) {
  return FInner->CreateWindow(Up(bounds), style, title);
}

void TScaledBackend::SetWindowBounds(TBackendWindow window, const TRect& bounds) {
  FInner->SetWindowBounds(window, Up(bounds));
}

void TScaledBackend::SetWindowShape(TBackendWindow window, const TRegion* shape) {
  if (!shape) {
    FInner->SetWindowShape(window, nullptr);
    return;
  }
  // The shape is rebuilt from its rectangles, each one multiplied, so its outline stays on block
  // boundaries.
  std::vector<TRect> rects = shape->Rects();
  for (TRect& r : rects)
    r = Up(r);
  const TRegion enlarged = TRegion::FromRects(rects);
  FInner->SetWindowShape(window, &enlarged);
}

void TScaledBackend::Present(TBackendWindow window, const TBitmap& pixels, const std::vector<TRect>& rects,
                             int scale) {
  // The inner backend does the enlarging: a caller's scale 1 with FScale 2 shows each pixel as a 2
  // × 2 block.
  FInner->Present(window, pixels, rects, scale * FScale);
}

// A 32-bit picture with each pixel a factor × factor block, its opacity byte kept.
TBitmap TScaledBackend::Enlarged(const TBitmap& image) const {
  // Works on a clone so that changing the pixel format leaves the caller's picture as it was.
  TBitmap source = image.Clone();
  source.SetPixelFormat(TPixelFormat::pf32bit);
  TBitmap enlarged(source.Width() * FScale, source.Height() * FScale, TPixelFormat::pf32bit);
  // An empty picture has no rows to read, so the enlarged picture is returned as sized.
  if (!source.Empty())
    EnlargePixels(source.ScanLine(0), source.RowBytes(), source.Width(), source.Height(), FScale,
                  enlarged.ScanLine(0), enlarged.RowBytes());
  return enlarged;
}

TBackendCursor TScaledBackend::CreateCursor(const TBitmap& image, TPoint hotSpot) {
  // The hot spot lands on the top-left device pixel of its game pixel's block.
  return FInner->CreateCursor(Enlarged(image), {hotSpot.X * FScale, hotSpot.Y * FScale});
}

void TScaledBackend::SetWindowIcon(TBackendWindow window, const std::vector<const TBitmap*>& sizes) {
  std::vector<TBitmap> enlarged;
  // The pointers are taken only after every push_back, so no later growth of the vector can move
  // the pictures they point at; they stay alive until the inner call returns.
  enlarged.reserve(sizes.size());
  for (const TBitmap* size : sizes)
    enlarged.push_back(Enlarged(*size));
  std::vector<const TBitmap*> pointers;
  for (const TBitmap& size : enlarged)
    pointers.push_back(&size);
  FInner->SetWindowIcon(window, pointers);
}

bool TScaledBackend::PollEvent(TBackendEvent& event) {
  return Translate(FInner->PollEvent(event), event);
}

bool TScaledBackend::WaitEvent(TBackendEvent& event, std::optional<uint32_t> deadline) {
  return Translate(FInner->WaitEvent(event, deadline), event);
}

// Events come up in game pixels: the pointer's place, and the bounds the desktop gave a window.
bool TScaledBackend::Translate(bool got, TBackendEvent& event) const {
  // Without an event there is nothing to translate.
  if (!got) return false;
  // Screen is divided for every kind of event, including those that carry no position.
  event.Screen = Down(event.Screen);
  if (event.Kind == TBackendEventKind::Moved || event.Kind == TBackendEventKind::Resized) {
    // The corner rounds toward minus infinity while the size is divided with truncation: width 7
    // at scale 2 becomes 3.
    const TPoint topLeft = Down({event.Bounds.Left, event.Bounds.Top});
    event.Bounds = {topLeft.X, topLeft.Y, topLeft.X + event.Bounds.Width() / FScale,
                    topLeft.Y + event.Bounds.Height() / FScale};
  }
  return true;
}
