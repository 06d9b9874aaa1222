/*
 * Implements TControl. Every message passes Perform, then WindowProc, then WndProc, whose switch
 * calls the virtual handlers. Left presses take mouse capture and mark a pending click, which
 * Click completes only if the release lands in the client area. Colour, font and hint can follow
 * the parent until set directly. A control invalidates and repaints through its parent's window.
 * Two module-wide pointers hold the capturing control and the control under the pointer, and
 * TrackMouseControl moves the enter and leave notices.
 */
#include "platform/ui/Control.h"

#include "platform/ui/DrawText.h"
#include "platform/ui/MessageViews.h"
#include "platform/ui/Paint.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/WindowSystem.h"

namespace {

// Set by SetMouseCapture and cleared in the destructor, so no freed control stays here.
TControl* CaptureControl = nullptr;
TControl* MouseControl = nullptr; // the control the pointer is over, for enter and leave notices

// Any message not listed, the left-button ones included, counts as the left button.
TMouseButton ButtonOf(UINT msg) {
  switch (msg) {
  case WM_RBUTTONDOWN:
  case WM_RBUTTONUP:
  case WM_RBUTTONDBLCLK:
    return TMouseButton::mbRight;
  case WM_MBUTTONDOWN:
  case WM_MBUTTONUP:
  case WM_MBUTTONDBLCLK:
    return TMouseButton::mbMiddle;
  default:
    return TMouseButton::mbLeft;
  }
}

} // namespace

TShiftState KeyDataToShiftState(const TMessage& keyMessage) {
  // GetKeyState is negative while a key is held, e.g. Shift held gives ssShift together with any
  // Alt from the message.
  TShiftState s = TWMKey(keyMessage).AltDown ? ssAlt : 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  return s;
}

// For example, MK_SHIFT with MK_LBUTTON gives ssShift | ssLeft, which is 9.
TShiftState KeysToShiftState(WPARAM keys) {
  TShiftState s = 0;
  if (keys & MK_SHIFT) s |= ssShift;
  if (keys & MK_CONTROL) s |= ssCtrl;
  if (keys & MK_LBUTTON) s |= ssLeft;
  if (keys & MK_RBUTTON) s |= ssRight;
  if (keys & MK_MBUTTON) s |= ssMiddle;
  return s;
}

TControl* GetCaptureControl() {
  return CaptureControl;
}
void SetCaptureControl(TControl* control) {
  CaptureControl = control;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // By default, WindowProc leads straight to the control's own WndProc.
  WindowProc = [this](TMessage& m) { WndProc(m); };
  // Any change made to the font directly ends following the parent's font before CM_FONTCHANGED
  // goes out.
  FFont.OnChange = [this] {
    FParentFont = false;
    Perform(CM_FONTCHANGED);
  };
}

void TControl::SetParentFont(bool value) {
  FParentFont = value;
  if (value && FParent) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!FParentFont || !FParent) return;
  // Assign fires the font's OnChange, which clears FParentFont, so the next line sets it back.
  FFont.Assign(FParent->Font());
  FParentFont = true;
}

TControl::~TControl() {
  if (CaptureControl == this) CaptureControl = nullptr;
  if (MouseControl == this) MouseControl = nullptr;
  // Leaving the parent's list stops the parent from reaching a destroyed child.
  if (FParent) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  if (FParent) FParent->RemoveControl(this);
  if (parent) parent->InsertControl(this);
  // Colour and font are picked up again from the new parent when they follow it.
  if (FParentColor) ParentColorChanged();
  if (FParentFont) ParentFontChanged();
}

void TControl::SetBoundsFields(int left, int top, int width, int height) {
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Identical bounds return early, so nothing is repainted.
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  const bool showing = FParent && FVisible;
  // The old rectangle is invalidated before the fields change, e.g. moving from 0,0 to 20,0
  // repaints both places.
  if (showing) Invalidate(); // the old place
  SetBoundsFields(left, top, width, height);
  if (showing) Invalidate(); // the new place
}

TPoint TControl::ClientOrigin() const {
  // Origins add up the parent chain, e.g. parent origin 100,50 and Left 10, Top 5 give 110,55.
  if (!FParent) return {FLeft, FTop};
  const TPoint p = FParent->ClientOrigin();
  return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint p) const {
  const TPoint o = ClientOrigin();
  return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
  const TPoint o = ClientOrigin();
  return {p.X - o.X, p.Y - o.Y};
}

void TControl::SetVisible(bool visible) {
  if (visible == FVisible) return;
  // Invalidation is done before hiding, because Invalidate returns early once FVisible is false.
  if (FVisible) Invalidate();
  FVisible = visible;
  Perform(CM_VISIBLECHANGED, visible ? 1 : 0);
  if (FVisible) Invalidate();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->FParent)
    if (!c->FVisible) return false;
  return true;
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  Perform(CM_ENABLEDCHANGED);
}

bool TControl::ShowHint() const {
  // The hint setting follows the parent up the chain while ParentShowHint stays on.
  if (FParentShowHint && FParent) return FParent->ShowHint();
  return FShowHint;
}

void TControl::SetShowHint(bool show) {
  FShowHint = show;
  // Setting it directly stops following the parent.
  FParentShowHint = false;
}

void TControl::SetColor(TColor color) {
  if (color == FColor) return;
  FColor = color;
  FParentColor = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
  FParentColor = value;
  if (value && FParent) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  // Nothing is sent when the parent's colour already matches.
  if (FParentColor && FParent && FParent->Color() != FColor) {
    FColor = FParent->Color();
    Perform(CM_COLORCHANGED);
    FParentColor = true;
  }
}

void TControl::SetCaption(const std::string& text) {
  if (text == FText) return;
  FText = text;
  Perform(CM_TEXTCHANGED);
}

bool TControl::MouseCapture() const {
  return CaptureControl == this;
}

void TControl::SetMouseCapture(bool capture) {
  if (capture == MouseCapture()) return;
  if (capture) {
    // A graphic control captures through its parent's window, which must be taken before
    // CaptureControl changes.
    HWND wnd = PaintHandle();
    CaptureControl = this;
    if (wnd) ::SetCapture(wnd);
  } else {
    CaptureControl = nullptr;
    ::ReleaseCapture();
  }
}

HWND TControl::PaintHandle() const {
  // With no parent or no window allocated yet, there is no handle.
  return FParent && FParent->HandleAllocated() ? const_cast<TWinControl*>(FParent)->Handle() : nullptr;
}

void TControl::Invalidate() {
  if (!FParent || !FParent->HandleAllocated() || !FVisible) return;
  const TRect r = BoundsRect();
  // The last argument asks for the background to be erased unless the control paints its whole
  // area.
  InvalidateRect(FParent->Handle(), &r, !(FControlStyle & csOpaque));
}

void TControl::Update() {
  if (FParent) FParent->Update();
}

void TControl::Repaint() {
  // Unlike Invalidate, Repaint needs every parent visible too.
  if (!FParent || !FParent->HandleAllocated() || !Showing()) return;
  const TRect r = BoundsRect();
  const uint32_t erase = (FControlStyle & csOpaque) ? 0 : RDW_ERASE;
  RedrawWindow(FParent->Handle(), &r, nullptr, RDW_INVALIDATE | erase | RDW_UPDATENOW);
}

void TControl::BringToFront() {
  if (FParent) FParent->MoveControl(this, true);
}

void TControl::SendToBack() {
  if (FParent) FParent->MoveControl(this, false);
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Result starts at zero, which is what an unhandled message returns.
  TMessage message{msg, wParam, lParam, 0};
  WindowProc(message);
  return message.Result;
}

void TControl::WndProc(TMessage& m) {
  const bool mouse = m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST;
  // A disabled control drops mouse messages before the switch.
  if (mouse && !FEnabled) return; // a disabled control takes no mouse input
  switch (m.Msg) {
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
  case WM_MBUTTONDOWN:
    ButtonDown(m, ButtonOf(m.Msg), false);
    break;
  case WM_LBUTTONDBLCLK:
  case WM_RBUTTONDBLCLK:
  case WM_MBUTTONDBLCLK:
    // Without csDoubleClicks, a double click is a plain press: no DblClick and no ssDouble.
    ButtonDown(m, ButtonOf(m.Msg), (FControlStyle & csDoubleClicks) != 0);
    break;
  case WM_LBUTTONUP:
  case WM_RBUTTONUP:
  case WM_MBUTTONUP:
    ButtonUp(m, ButtonOf(m.Msg));
    break;
  case WM_MOUSEMOVE: {
    const TWMMouse mm(m);
    MouseMove(KeysToShiftState(mm.Keys), mm.Pos.X, mm.Pos.Y);
    break;
  }
  case WM_MOUSEWHEEL: {
    const TWMMouseWheel wheel(m);
    // True scrolled and sets the result to 1; otherwise DefaultHandler gets the wheel.
    if (FEnabled && MouseWheel(KeysToShiftState(wheel.Keys), wheel.WheelDelta, wheel.Pos))
      m.Result = 1;
    else
      DefaultHandler(m);
    break;
  }
  case CM_MOUSEENTER:
    MouseEnter();
    break;
  case CM_MOUSELEAVE:
    MouseLeave();
    break;
  case CM_ENABLEDCHANGED:
    EnabledChanged();
    break;
  case CM_VISIBLECHANGED:
    VisibleChanged();
    break;
  case CM_TEXTCHANGED:
    TextChanged();
    break;
  case CM_COLORCHANGED:
    ColorChanged();
    break;
  case CM_FONTCHANGED:
    FontChanged();
    break;
  case CM_PARENTCOLORCHANGED:
    ParentColorChanged();
    break;
  case CM_PARENTFONTCHANGED:
    ParentFontChanged();
    break;
  case CM_HITTEST:
    // The whole control is client area for hit tests.
    m.Result = HTCLIENT;
    break;
  default:
    DefaultHandler(m);
    break;
  }
}

void TControl::ButtonDown(TMessage& m, TMouseButton button, bool doubleClick) {
  const TWMMouse mm(m);
  if (button == TMouseButton::mbLeft) {
    // Only the left button takes capture and starts a click, and only under those styles.
    if (FControlStyle & csCaptureMouse) SetMouseCapture(true);
    if (FControlStyle & csClickEvents) FClicked = true;
  }
  // DblClick fires before MouseDown for the same press.
  if (doubleClick) DblClick();
  MouseDown(button, KeysToShiftState(mm.Keys) | (doubleClick ? ssDouble : 0), mm.Pos.X, mm.Pos.Y);
}

void TControl::ButtonUp(TMessage& m, TMouseButton button) {
  const TWMMouse mm(m);
  if (button == TMouseButton::mbLeft) {
    if (FControlStyle & csCaptureMouse) SetMouseCapture(false);
    if (FClicked) {
      FClicked = false;
      // A press dragged off and released outside ClientRect clears the pending click without
      // calling Click.
      if (ClientRect().Contains(mm.Pos)) Click();
    }
  }
  MouseUp(button, KeysToShiftState(mm.Keys), mm.Pos.X, mm.Pos.Y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

bool TControl::ClickOnAccelerator(char32_t letter) {
  // The caption's accelerator must equal letter, and the control must be visible and enabled.
  if (!Visible() || !Enabled() || AcceleratorKey(Caption()) != letter) return false;
  Click();
  return true;
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

// ---- the control under the pointer ----

TControl* FindControlAtScreen(TPoint screen) {
  if (!WindowSystemRunning()) return nullptr;
  HWND wnd = WindowFromPoint(screen);
  TWinControl* win = FindControl(wnd);
  if (!win) return nullptr;
  // A graphic child under the point is preferred over the windowed control that holds it.
  if (TControl* child = win->ControlAtPos(win->ScreenToClient(screen), true)) return child;
  return win;
}

void TrackMouseControl(TControl* control) {
  // Repeated calls for the same control send nothing.
  if (control == MouseControl) return;
  TControl* old = MouseControl;
  // The new control is recorded before the leave notice, so the leave handler already sees it.
  MouseControl = control;
  if (old) old->Perform(CM_MOUSELEAVE);
  // If the leave handler moved tracking to another control, the enter notice is skipped.
  if (control && MouseControl == control) control->Perform(CM_MOUSEENTER);
}
