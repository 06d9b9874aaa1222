#pragma once
// A backend for dense screens: wraps another backend and enlarges everything by an integer factor, so
// that everything above it keeps working in the game's own pixels. Positions, sizes and shape
// rectangles go down multiplied; pointer positions, the screen and the work area come back divided;
// pictures and cursors are shown with each pixel as a factor × factor block.

#include "platform/backend/Backend.h"
#include "platform/gdi/Bitmap.h"

#include <memory>

// value / scale rounded toward minus infinity: a device pixel belongs to the game pixel whose block
// holds it, also left of and above the screen's origin.
int ScaleDown(int value, int scale);

class TScaledBackend : public TBackend {
public:
  // scale: 1 or more.
  TScaledBackend(std::unique_ptr<TBackend> inner, int scale);

  int Scale() const { return FScale; }
  TBackend& Inner() { return *FInner; }

  TBackendWindow CreateWindow(const TRect& bounds, const TBackendWindowStyle& style,
                              const std::string& title) override;
  void DestroyWindow(TBackendWindow window) override { FInner->DestroyWindow(window); }
  void SetWindowVisible(TBackendWindow window, bool visible) override {
    FInner->SetWindowVisible(window, visible);
  }
  void SetWindowBounds(TBackendWindow window, const TRect& bounds) override;
  void SetWindowTitle(TBackendWindow window, const std::string& title) override {
    FInner->SetWindowTitle(window, title);
  }
  void SetWindowTopMost(TBackendWindow window, bool topMost) override {
    FInner->SetWindowTopMost(window, topMost);
  }
  void MinimizeWindow(TBackendWindow window) override { FInner->MinimizeWindow(window); }
  TRect MaximizeWindow(TBackendWindow window) override { return Inside(FInner->MaximizeWindow(window)); }
  void RestoreWindow(TBackendWindow window) override { FInner->RestoreWindow(window); }
  void SetWindowOwner(TBackendWindow window, TBackendWindow owner) override {
    FInner->SetWindowOwner(window, owner);
  }
  void SetWindowModal(TBackendWindow window, bool modal) override { FInner->SetWindowModal(window, modal); }
  void SetWindowIcon(TBackendWindow window, const std::vector<const TBitmap*>& sizes) override;
  void ActivateWindow(TBackendWindow window) override { FInner->ActivateWindow(window); }
  void SetWindowShape(TBackendWindow window, const TRegion* shape) override;
  void Present(TBackendWindow window, const TBitmap& pixels, const std::vector<TRect>& rects,
               int scale) override;

  TPoint PointerPosition() override { return Down(FInner->PointerPosition()); }
  void SetStandardCursor(TStandardCursor cursor) override { FInner->SetStandardCursor(cursor); }
  TBackendCursor CreateCursor(const TBitmap& image, TPoint hotSpot) override;
  void SetCursor(TBackendCursor cursor) override { FInner->SetCursor(cursor); }
  void DestroyCursor(TBackendCursor cursor) override { FInner->DestroyCursor(cursor); }
  void SetPointerVisible(bool visible) override { FInner->SetPointerVisible(visible); }
  void SetPointerCapture(bool captured) override { FInner->SetPointerCapture(captured); }

  bool PollEvent(TBackendEvent& event) override;
  bool WaitEvent(TBackendEvent& event, std::optional<uint32_t> deadline) override;
  uint32_t Ticks() override { return FInner->Ticks(); }

  TRect ScreenRect() override { return Inside(FInner->ScreenRect()); }
  TRect WorkArea() override { return Inside(FInner->WorkArea()); }

private:
  TRect Up(const TRect& r) const;
  TPoint Down(TPoint p) const { return {ScaleDown(p.X, FScale), ScaleDown(p.Y, FScale)}; }
  // The game pixels wholly inside a rectangle of device pixels.
  TRect Inside(const TRect& r) const;
  TBitmap Enlarged(const TBitmap& image) const;
  bool Translate(bool got, TBackendEvent& event) const;

  std::unique_ptr<TBackend> FInner;
  int FScale = 1;
};
