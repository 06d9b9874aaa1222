#pragma once
// Painting: invalid regions, WM_PAINT with begin-paint and end-paint, device contexts on the
// backing picture of the top-level window, and presenting what changed.
//
// Every top-level window keeps a 32-bit backing picture of its size. A window's device context draws
// into that picture at the window's client origin, clipped to what of the window shows: its client
// area within its parents, less its visible child windows and the siblings above it, cut by the
// top-level window's region (and, in begin-paint, by the invalid region). What a paint or a released
// device context drew is presented at once, as the bounding rectangle of its clip.

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Region.h"
#include "platform/ui/Window.h"

// A device context is a canvas on the backing picture of the window's top-level window, with its
// origin at the window's client (0, 0) and its base clip set to what may be painted.
using HDC = TCanvas*;

struct TPaintStruct {
  HDC hdc = nullptr;
  bool fErase = false; // the background still needs erasing (WM_ERASEBKGND returned 0)
  TRect rcPaint;       // bounding box of the area to paint, client coordinates
};

HDC BeginPaint(HWND wnd, TPaintStruct& paint);
void EndPaint(HWND wnd, const TPaintStruct& paint);
// A device context on the whole visible client area, outside any paint.
HDC GetDC(HWND wnd);
int ReleaseDC(HWND wnd, HDC dc);
// A device context on the whole top-level window, non-client border included, with its origin at the
// window's top-left corner; area (window coordinates) narrows what it may paint.
HDC GetWindowDC(HWND wnd, const TRegion* area = nullptr);

// Ends a begin-paint however the painting ends. A paint message that brought its own device context
// (given) begins and ends nothing and paints with that one.
class TPaintGuard {
public:
  explicit TPaintGuard(HWND wnd, HDC given = nullptr) : FWnd(wnd) {
    FDC = given ? given : BeginPaint(wnd, FPaint);
  }
  ~TPaintGuard() {
    if (FPaint.hdc) EndPaint(FWnd, FPaint);
  }
  TPaintGuard(const TPaintGuard&) = delete;
  TPaintGuard& operator=(const TPaintGuard&) = delete;
  HDC DC() const { return FDC; }
  // True when this guard began the paint.
  bool Own() const { return FPaint.hdc != nullptr; }

private:
  HWND FWnd;
  TPaintStruct FPaint;
  HDC FDC = nullptr;
};

// Releases a device context from GetDC or GetWindowDC however the drawing ends.
class TDCScope {
public:
  TDCScope(HWND wnd, HDC dc) : FWnd(wnd), FDC(dc) {}
  ~TDCScope() { ReleaseDC(FWnd, FDC); }
  TDCScope(const TDCScope&) = delete;
  TDCScope& operator=(const TDCScope&) = delete;
  HDC DC() const { return FDC; }

private:
  HWND FWnd;
  HDC FDC;
};

// rect and region in client coordinates; none means the whole client area.
bool InvalidateRect(HWND wnd, const TRect* rect, bool erase);
bool InvalidateRgn(HWND wnd, const TRegion* region, bool erase);
bool ValidateRect(HWND wnd, const TRect* rect);
bool GetUpdateRect(HWND wnd, TRect& rect); // false when nothing is invalid
// Paints wnd now when part of it is invalid, without going through the queue.
bool UpdateWindow(HWND wnd);

constexpr uint32_t RDW_INVALIDATE = 0x0001;
constexpr uint32_t RDW_ERASE = 0x0004;
constexpr uint32_t RDW_VALIDATE = 0x0008;
constexpr uint32_t RDW_ALLCHILDREN = 0x0080;
constexpr uint32_t RDW_UPDATENOW = 0x0100;
constexpr uint32_t RDW_ERASENOW = 0x0200;
constexpr uint32_t RDW_FRAME = 0x0400;
bool RedrawWindow(HWND wnd, const TRect* rect, const TRegion* region, uint32_t flags);

// The part of wnd's client area that shows on the screen, in client coordinates.
TRegion VisibleClientRegion(HWND wnd);

// For the message loop: sends WM_PAINT to the first window that needs it; false when none does.
bool PaintNextWindow();
// Sends the given rectangles (window coordinates) of a top-level window's backing to the screen.
void PresentWindow(HWND top, const std::vector<TRect>& rects);

// Lends a device context to a control for one Paint call: the control's slot names the context and
// the font is selected while it paints; the slot and the canvas state are given back afterwards, also
// when Paint throws.
class TPaintScope {
public:
  TPaintScope(HDC& slot, HDC dc, const TFont& font) : FSlot(slot), FPrevious(slot), FState(*dc) {
    FSlot = dc;
    dc->SetFont(font); // the control draws with its own font unless it picks another
  }
  ~TPaintScope() { FSlot = FPrevious; }
  TPaintScope(const TPaintScope&) = delete;
  TPaintScope& operator=(const TPaintScope&) = delete;

private:
  HDC& FSlot;
  HDC FPrevious;
  TCanvasState FState;
};
