/*
 * Keeps each window's painting state and turns it into painting. Each window has an Invalid region
 * and an Erase flag: InvalidateRgn grows them, and ValidateRect or ValidateAll shrink them.
 * PaintIfInvalid sends WM_NCPAINT and WM_PAINT to a window whose Invalid region is not empty, and
 * PaintNextWindow and RedrawWindow choose which windows it visits. BeginPaint, GetDC and
 * GetWindowDC each allocate a TWindowDC, which EndPaint or ReleaseDC presents and deletes. Each
 * context must therefore be given back once, through the matching call.
 */
#include "platform/ui/Paint.h"

#include "platform/ui/WindowSystem.h"

#include <algorithm>

namespace {

TRect ClientRectOf(HWND wnd) {
  return GetClientRect(wnd);
}

// A window counts as showing when it is visible and its top-level window is not minimised.
bool Showing(HWND wnd) {
  if (!IsWindowVisible(wnd)) return false;
  return GetTopLevel(wnd)->State != TShowState::Minimized;
}

// Where the window's client (0, 0) lies in its parent's client coordinates.
TPoint OffsetInParent(HWND wnd) {
  return {wnd->Bounds.Left + wnd->Insets.Left, wnd->Bounds.Top + wnd->Insets.Top};
}

// The area a device context may paint, in the top-level window's coordinates: it is what gets
// presented when the context is released.
struct TWindowDC : TCanvas {
  // Area is in top-level coordinates; the canvas clips to a copy of it, and the original is kept
  // for presenting.
  TWindowDC(HWND wnd, TRegion area, TPoint origin)
      : TCanvas(GetTopLevel(wnd)->Backing), Wnd(wnd), Area(std::move(area)) {
    SetOrigin(origin);
    SetBaseClip(Area.Clone());
  }
  HWND Wnd;
  TRegion Area;
};

void PresentArea(HWND wnd, const TRegion& area) {
  // Nothing is presented for an empty area, or for a window that is gone, hidden or minimised,
  // even though the backing was drawn into.
  if (area.IsEmpty() || !IsWindow(wnd) || !Showing(wnd)) return;
  // A few rectangles go as they are; a ragged area (an ellipse) goes as its bounding box.
  std::vector<TRect> rects = area.Rects();
  if (rects.size() > 16) rects = {area.BoundingBox()};
  PresentWindow(GetTopLevel(wnd), rects);
}

HDC NewDC(HWND wnd, TRegion clientArea) {
  const TPoint origin = ClientOriginInTopLevel(wnd);
  // Shifts the client region into top-level coordinates: with the client origin at (10, 30), a
  // client rectangle (0, 0, 50, 20) becomes (10, 30, 60, 50). The canvas origin takes the same
  // shift, so callers keep drawing in client coordinates.
  clientArea.Offset(origin.X, origin.Y);
  return new TWindowDC(wnd, std::move(clientArea), origin);
}

// Windows in painting order: each top-level window, then its children, parents before children.
void CollectPaintOrder(HWND wnd, std::vector<HWND>& out) {
  out.push_back(wnd);
  for (HWND c : wnd->Children)
    CollectPaintOrder(c, out);
}

void ValidateAll(HWND wnd) {
  // Clears only the client's invalid state; NcInvalid is left for PaintIfInvalid.
  wnd->Invalid = TRegion();
  wnd->Erase = false;
}

} // namespace

// ---- device contexts ----

TRegion VisibleClientRegion(HWND wnd) {
  TRegion visible = TRegion::Rect(ClientRectOf(wnd));
  // Clip to every parent's client area, walking up with an offset that maps into wnd's coordinates.
  TPoint offset{0, 0};
  // Take wnd at (5, 5) in a parent with a 100 by 100 client and no insets. The offset becomes (-5,
  // -5), and the parent clips to (-5, -5, 95, 95). For a top-level window the loop does not run.
  for (HWND w = wnd; w->Parent; w = w->Parent) {
    const TPoint o = OffsetInParent(w);
    offset.X -= o.X;
    offset.Y -= o.Y;
    TRegion parentArea = TRegion::Rect(ClientRectOf(w->Parent));
    parentArea.Offset(offset.X, offset.Y);
    visible.CombineWith(parentArea, TCombineMode::And);
    // Siblings above w hide it.
    auto it = std::find(w->Parent->Children.begin(), w->Parent->Children.end(), w);
    // Children later in the parent's list count as above w. Their bounds are in the parent's
    // client coordinates, so they take the same offset.
    for (++it; it != w->Parent->Children.end(); ++it) {
      if (!(*it)->Visible) continue;
      visible.CombineWith(TRegion::Rect((*it)->Bounds.Translated(offset.X, offset.Y)), TCombineMode::Diff);
    }
  }
  // The bounds of wnd's own children are already in its client coordinates, so they are cut out
  // unshifted.
  for (HWND c : wnd->Children)
    if (c->Visible) visible.CombineWith(TRegion::Rect(c->Bounds), TCombineMode::Diff);
  HWND top = GetTopLevel(wnd);
  // The top-level region is in top-level coordinates and is moved back by the client origin.
  if (top->Region) {
    const TPoint origin = ClientOriginInTopLevel(wnd);
    TRegion shape = top->Region->Clone();
    shape.Offset(-origin.X, -origin.Y);
    visible.CombineWith(shape, TCombineMode::And);
  }
  return visible;
}

HDC BeginPaint(HWND wnd, TPaintStruct& paint) {
  TWnd& w = Rec(wnd);
  // Only the invalid part that also shows is painted. The window is validated before WM_ERASEBKGND
  // and the caller's drawing run, so anything invalidated during the paint stays for the next
  // round.
  TRegion area = TRegion::Combine(w.Invalid, VisibleClientRegion(wnd), TCombineMode::And);
  const bool erase = w.Erase;
  ValidateAll(wnd);
  // rcPaint is taken before NewDC shifts the area, so it is in client coordinates.
  paint.rcPaint = area.BoundingBox();
  HDC dc = NewDC(wnd, std::move(area));
  paint.hdc = dc;
  // fErase stays true only when an erase was pending and the WM_ERASEBKGND handler returned 0.
  paint.fErase = erase && SendMessage(wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc)) == 0;
  return dc;
}

void EndPaint(HWND wnd, const TPaintStruct& paint) {
  if (!paint.hdc) return;
  // The cast relies on each context from BeginPaint being a TWindowDC made by NewDC.
  auto* dc = static_cast<TWindowDC*>(paint.hdc);
  PresentArea(wnd, dc->Area);
  delete dc;
}

HDC GetDC(HWND wnd) {
  return NewDC(wnd, VisibleClientRegion(wnd));
}

// A null context returns 0 and does nothing; otherwise its area is presented, the context is
// deleted and 1 is returned.
int ReleaseDC(HWND wnd, HDC dc) {
  if (!dc) return 0;
  auto* windowDC = static_cast<TWindowDC*>(dc);
  PresentArea(wnd, windowDC->Area);
  delete windowDC;
  return 1;
}

// Always draws on the top-level window, even when wnd is a child. It ignores child windows and
// covers the non-client border, cut by the window's region and by area.
HDC GetWindowDC(HWND wnd, const TRegion* area) {
  HWND top = GetTopLevel(wnd);
  TRegion visible = TRegion::Rect(0, 0, top->Bounds.Width(), top->Bounds.Height());
  if (top->Region) visible.CombineWith(*top->Region, TCombineMode::And);
  if (area) visible.CombineWith(*area, TCombineMode::And);
  return new TWindowDC(top, std::move(visible), {0, 0});
}

// ---- invalid regions ----

bool InvalidateRgn(HWND wnd, const TRegion* region, bool erase) {
  // The region is first clipped to the client rectangle, so an area outside it changes nothing.
  // The erase request is sticky: once set, it stays until the window is validated.
  if (!IsWindow(wnd)) return false;
  TRegion area = TRegion::Rect(ClientRectOf(wnd));
  if (region) area.CombineWith(*region, TCombineMode::And);
  if (area.IsEmpty()) return true;
  wnd->Invalid.CombineWith(area, TCombineMode::Or);
  wnd->Erase = wnd->Erase || erase;
  return true;
}

bool InvalidateRect(HWND wnd, const TRect* rect, bool erase) {
  if (!rect) return InvalidateRgn(wnd, nullptr, erase);
  const TRegion area = TRegion::Rect(*rect);
  return InvalidateRgn(wnd, &area, erase);
}

bool ValidateRect(HWND wnd, const TRect* rect) {
  if (!IsWindow(wnd)) return false;
  // With a rectangle, only that part leaves the invalid region and a pending erase stays; without
  // one, everything is validated.
  if (!rect)
    ValidateAll(wnd);
  else
    wnd->Invalid.CombineWith(TRegion::Rect(*rect), TCombineMode::Diff);
  return true;
}

bool GetUpdateRect(HWND wnd, TRect& rect) {
  if (!IsWindow(wnd)) return false;
  // The rectangle is written even when nothing is invalid.
  rect = wnd->Invalid.BoundingBox();
  return !wnd->Invalid.IsEmpty();
}

void InvalidateAll(HWND wnd) {
  // Only top-level windows get their frame repainted, and the assignment also clears a pending
  // frame paint on child windows.
  wnd->NcInvalid = wnd->IsTopLevel();
  InvalidateRgn(wnd, nullptr, true);
  for (HWND c : wnd->Children)
    InvalidateAll(c);
}

static bool PaintIfInvalid(HWND wnd) {
  // The frame is repainted only together with a client paint. The window is checked again after
  // each send, because a handler may destroy it.
  if (!IsWindow(wnd) || wnd->Invalid.IsEmpty() || !Showing(wnd)) return false;
  if (wnd->NcInvalid) {
    wnd->NcInvalid = false;
    SendMessage(wnd, WM_NCPAINT, 1);
    if (!IsWindow(wnd)) return true;
  }
  SendMessage(wnd, WM_PAINT);
  // A window that does not paint is taken as painted, or it would be asked again for ever.
  if (IsWindow(wnd)) ValidateAll(wnd);
  return true;
}

bool UpdateWindow(HWND wnd) {
  PaintIfInvalid(wnd);
  return true;
}

bool RedrawWindow(HWND wnd, const TRect* rect, const TRegion* region, uint32_t flags) {
  if (!IsWindow(wnd)) return false;
  std::vector<HWND> windows;
  if (flags & RDW_ALLCHILDREN)
    CollectPaintOrder(wnd, windows);
  else
    windows.push_back(wnd);
  for (HWND w : windows) {
    if (flags & RDW_INVALIDATE) {
      // rect or region narrow only wnd itself, and with RDW_ALLCHILDREN every child is invalidated
      // whole. RDW_VALIDATE runs after RDW_INVALIDATE on the same window, so both together leave
      // it valid. With RDW_UPDATENOW, painting waits until every window has been marked.
      if (w == wnd && region)
        InvalidateRgn(w, region, flags & RDW_ERASE);
      else if (w == wnd && rect)
        InvalidateRect(w, rect, flags & RDW_ERASE);
      else
        InvalidateRgn(w, nullptr, flags & RDW_ERASE);
    }
    if (flags & RDW_VALIDATE) ValidateAll(w);
  }
  if (flags & RDW_UPDATENOW)
    for (HWND w : windows)
      PaintIfInvalid(w);
  return true;
}

// Paints at most one window per call: the first invalid one, in top-level order with parents
// before children. PaintIfInvalid validates it, so repeated calls move on to the next one.
bool PaintNextWindow() {
  std::vector<HWND> order;
  for (HWND top : WindowSystem().TopLevels)
    CollectPaintOrder(top, order);
  for (HWND w : order)
    if (PaintIfInvalid(w)) return true;
  return false;
}

void PresentWindow(HWND top, const std::vector<TRect>& rects) {
  if (!IsWindow(top) || !top->Visible || top->State == TShowState::Minimized) return;
  WindowSystem().Backend.Present(top->Backend, top->Backing, rects, 1);
}

void NotifyPosChanged(HWND wnd, uint32_t flags) {
  const TRect r = Rec(wnd).Bounds;
  // pos lives on the stack, so handlers can read it only while SendMessage runs.
  WINDOWPOS pos{wnd, r.Left, r.Top, r.Width(), r.Height(), flags};
  SendMessage(wnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}
