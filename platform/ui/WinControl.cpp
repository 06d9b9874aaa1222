/*
 * Gives a windowed control its native window, made on the first Handle() call from CreateParams,
 * and handles that window's messages. WndProc deals with painting, erasing, the cursor, bounds and
 * keys, and sends client-area mouse messages on to graphic children. FControls is ordered bottom
 * to top, so hit testing walks it backwards and painting walks it forwards, which keeps the child
 * drawn last also the first one hit.
 */
#include "platform/ui/WinControl.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageViews.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace {

// A windowed child gets its own messages and paints its own window, so mouse routing, painting of
// graphic children and, by default, hit testing skip it.
bool IsWindowed(const TControl* c) {
  return dynamic_cast<const TWinControl*>(c) != nullptr;
}

} // namespace

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  SetDestroying();
  // The window goes first, while every procedure that may be hooked on it is still alive; then the
  // owned components, while this control is still whole for the children among them.
  DestroyHandle();
  DestroyComponents();
  // Iterates a copy so the loop stays valid if detaching a child changes FControls.
  for (TControl* c : std::vector<TControl*>(FControls))
    c->SetParent(nullptr);
  // Freed after DestroyHandle, once the window that used it as its procedure is gone.
  FreeObjectInstance(FObjectInstance);
}

HWND TWinControl::Handle() {
  if (!FHandle) CreateWnd();
  return FHandle;
}

void TWinControl::CreateParams(TCreateParams& params) {
  params.Caption = Caption();
  params.Style = WS_CHILD | (Enabled() ? 0u : WS_DISABLED);
  params.Bounds = BoundsRect();
  // A control with no parent cannot make a child window, so Handle() throws here for it.
  if (!Parent()) throw Exception("Control '" + Name() + "' has no parent window");
  params.Parent = Parent()->Handle();
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  // Made once and kept across re-creation, e.g. after SetParent destroyed the window; it captures
  // this, so it is freed only in the destructor.
  if (!FObjectInstance) FObjectInstance = MakeObjectInstance([this](TMessage& m) { MainWndProc(m); });
  // The window starts hidden; it is shown at the end, after its windowed children have windows of
  // their own.
  FHandle = CreateWindowEx(params.ExStyle, params.Caption, params.Style & ~WS_VISIBLE, params.Bounds,
                           params.Parent, FObjectInstance, this, params.Kind);
  // Insets of FBorderWidth on each side make the system's client area match ClientRect.
  SetWindowInsets(FHandle, {FBorderWidth, FBorderWidth, FBorderWidth, FBorderWidth});
  // The children are made after FHandle is set, because their CreateParams asks this control's
  // Handle() for their parent window.
  for (TControl* c : std::vector<TControl*>(FControls))
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->HandleNeeded();
  if (Parent() && Visible()) ShowWindow(FHandle, SW_SHOWNA);
}

void TWinControl::DestroyHandle() {
  // FHandle is cleared here too, so the next Handle() makes a fresh window.
  if (FHandle) DestroyWindow(FHandle); // the window system calls WindowGone
  FHandle = nullptr;
}

void TWinControl::MainWndProc(TMessage& message) {
  try {
    WindowProc(message);
  } catch (...) {
    // Exceptions from message handling never pass into the window system.
    HandleApplicationException(std::current_exception());
  }
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount()) throw ERangeError();
  return FControls[static_cast<std::size_t>(index)];
}

TControl* TWinControl::ControlAtPos(TPoint client, bool allowDisabled, bool allowWinControls) const {
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    if (!c->Visible() || (!allowDisabled && !c->Enabled()) || (!allowWinControls && IsWindowed(c))) continue;
    // A child can refuse a point inside its bounds by answering CM_HITTEST with HTNOWHERE, and the
    // search goes on below it. The point is in the child's coordinates: client (30,20) over a
    // child at (10,5) becomes (20,15).
    if (c->BoundsRect().Contains(client) &&
        c->Perform(CM_HITTEST, 0, PointToLParam({client.X - c->Left(), client.Y - c->Top()})) != HTNOWHERE)
      return c;
  }
  return nullptr;
}

void TWinControl::SetBorderWidth(int width) {
  if (width == FBorderWidth) return;
  FBorderWidth = width;
  // Without a window the insets are applied later, in CreateWnd.
  if (FHandle) SetWindowInsets(FHandle, {width, width, width, width});
}

TRect TWinControl::ClientRect() const {
  // Width 100 with border 4 gives a client width of 92; a border over half the size clamps the
  // result to 0.
  return {0, 0, std::max(Width() - 2 * FBorderWidth, 0), std::max(Height() - 2 * FBorderWidth, 0)};
}

TPoint TWinControl::ClientOrigin() const {
  if (FHandle) return ::ClientToScreen(FHandle, {0, 0});
  // Without a window the origin is summed up the parents: a parent origin of (200,100), Left 10,
  // Top 6 and border 2 give (212,108).
  const TPoint outer = Parent() ? Parent()->ClientOrigin() : TPoint{};
  return {outer.X + Left() + FBorderWidth, outer.Y + Top() + FBorderWidth};
}

void TWinControl::SetFocus() {
  ::SetFocus(Handle());
}
bool TWinControl::Focused() const {
  return FHandle && GetFocus() == FHandle;
}
bool TWinControl::CanFocus() const {
  return Showing() && Enabled();
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  // Without a window only the stored bounds change.
  if (!FHandle) {
    TControl::SetBounds(left, top, width, height);
    return;
  }
  // The window reports its new bounds back through WM_WINDOWPOSCHANGED, before WM_SIZE.
  SetWindowPos(FHandle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::UpdateBoundsFromWindow() {
  if (!FHandle) return;
  TRect r = GetWindowRect(FHandle);
  if (HWND parent = GetParent(FHandle)) {
    // GetWindowRect is in screen coordinates, so a child's rect is moved into its parent's client
    // coordinates.
    const TPoint p = ::ScreenToClient(parent, r.TopLeft());
    r = Bounds(p.X, p.Y, r.Width(), r.Height());
  }
  SetBoundsFields(r.Left, r.Top, r.Width(), r.Height());
}

void TWinControl::SetVisible(bool visible) {
  if (visible == Visible()) return;
  TControl::SetVisible(visible);
  // A control with no parent is not shown or hidden here; SW_SHOWNA shows without activating.
  if (FHandle && Parent()) ShowWindow(FHandle, visible ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::SetEnabled(bool enabled) {
  TControl::SetEnabled(enabled);
}

void TWinControl::EnabledChanged() {
  // The window's enabled state follows the control's.
  if (FHandle) EnableWindow(FHandle, Enabled());
  TControl::EnabledChanged();
}

void TWinControl::ColorChanged() {
  // Each child hears of the change before this control's own ColorChanged runs; the copy guards
  // against the list changing meanwhile.
  for (TControl* c : std::vector<TControl*>(FControls))
    c->Perform(CM_PARENTCOLORCHANGED);
  TControl::ColorChanged();
}

void TWinControl::FontChanged() {
  for (TControl* c : std::vector<TControl*>(FControls))
    c->Perform(CM_PARENTFONTCHANGED);
  TControl::FontChanged();
}

void TWinControl::Invalidate() {
  if (FHandle) InvalidateRect(FHandle, nullptr, !(ControlStyle() & csOpaque));
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
  if (!FHandle || !Showing()) return;
  const uint32_t erase = (ControlStyle() & csOpaque) ? 0 : RDW_ERASE;
  RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | erase | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TWinControl::SetParent(TWinControl* parent) {
  if (parent == Parent()) return;
  // Top-level forms keep their window; a child window is made again through Handle() under the new
  // parent.
  if (FHandle && !IsTopLevelForm()) DestroyHandle(); // a child window belongs to its parent's window
  TControl::SetParent(parent);
}

void TWinControl::InsertControl(TControl* control) {
  FControls.push_back(control);
  control->FParent = this;
  // With no parent window yet, the child's window is made later, by this control's CreateWnd.
  if (auto* w = dynamic_cast<TWinControl*>(control); w && FHandle) w->HandleNeeded();
  control->Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
  auto it = std::find(FControls.begin(), FControls.end(), control);
  if (it == FControls.end()) return;
  control->Invalidate();
  // A removed control must not keep the mouse capture.
  if (GetCaptureControl() == control) control->SetMouseCapture(false);
  FControls.erase(it);
  control->FParent = nullptr;
}

void TWinControl::MoveControl(TControl* control, bool toFront) {
  auto it = std::find(FControls.begin(), FControls.end(), control);
  if (it == FControls.end()) return;
  FControls.erase(it);
  // The end of FControls is the front, drawn last and hit first.
  if (toFront)
    FControls.push_back(control);
  else
    FControls.insert(FControls.begin(), control);
  control->Invalidate();
}

// ---- messages ----

void TWinControl::WndProc(TMessage& m) {
  switch (m.Msg) {
  case WM_PAINT:
    PaintHandler(m);
    return;
  case WM_ERASEBKGND:
    EraseBackground(m);
    return;
  case WM_NCPAINT:
    // After the border is drawn, the message still goes on to TControl::WndProc.
    if (FBorderWidth > 0 && IsTopLevelForm()) PaintBorder();
    break;
  case WM_SETCURSOR:
    if (SetCursorFromControl(m)) return;
    break;
  case WM_WINDOWPOSCHANGED:
    UpdateBoundsFromWindow();
    break;
  case WM_CAPTURECHANGED:
    // The capture moved elsewhere, so a graphic child of this control that held it loses it.
    if (TControl* c = GetCaptureControl(); c && c->Parent() == this && !IsWindowed(c))
      SetCaptureControl(nullptr);
    break;
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN: {
    WPARAM key = m.WParam;
    // A handler sets key to 0 to take the keystroke; m.WParam itself is left unchanged.
    KeyDown(key, KeyDataToShiftState(m));
    if (key == 0) return;
    break;
  }
  case WM_KEYUP:
  case WM_SYSKEYUP: {
    WPARAM key = m.WParam;
    KeyUp(key, KeyDataToShiftState(m));
    if (key == 0) return;
    break;
  }
  case WM_CHAR: {
    // A character past ASCII comes to KeyPress as its UTF-8 bytes one after another, so text typed
    // into a box stays whole.
    bool taken = false;
    // e.g. U+00E9 reaches KeyPress as the two bytes 0xC3 and 0xA9; the message stops if a handler
    // zeroed any byte.
    for (char byte : Utf8Text(static_cast<char32_t>(m.WParam))) {
      KeyPress(byte);
      taken = taken || byte == 0;
    }
    if (taken) return;
    break;
  }
  default:
    // A mouse message taken by a graphic child goes no further.
    if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST && RouteMouseToGraphicChild(m)) return;
    break;
  }
  TControl::WndProc(m);
}

void TWinControl::DefaultHandler(TMessage& m) {
  // With no window, m.Result is left as it is.
  if (FHandle) m.Result = CallWindowProc(FDefWndProc, FHandle, m.Msg, m.WParam, m.LParam);
}

bool TWinControl::RouteMouseToGraphicChild(TMessage& m) {
  const TPoint p = LParamToPoint(m.LParam);
  TControl* capture = GetCaptureControl();
  TControl* target = nullptr;
  // A graphic child holding the capture gets the mouse even outside its bounds; when this control
  // holds the capture itself, no child is a target.
  if (capture && capture->Parent() == this && !IsWindowed(capture))
    target = capture;
  else if (capture != this)
    target = ControlAtPos(p);
  if (!target) return false;
  m.Result = target->Perform(m.Msg, m.WParam, PointToLParam({p.X - target->Left(), p.Y - target->Top()}));
  return true;
}

bool TWinControl::SetCursorFromControl(TMessage& m) {
  const TWMSetCursor sc(m);
  if (sc.HitTest != HTCLIENT || sc.Window != FHandle || !Screen) return false;
  TCursor cursor = Screen->Cursor();
  // A screen-wide cursor wins; otherwise the child under the pointer, then this control's own
  // cursor. A final crDefault returns false, leaving the message to the default handling.
  if (cursor == crDefault) {
    TControl* c = ControlAtPos(ScreenToClient(GetMessagePos()));
    cursor = c && c->Cursor() != crDefault ? c->Cursor() : Cursor();
  }
  if (cursor == crDefault) return false;
  ::SetCursor(Screen->Cursors(cursor));
  m.Result = 1;
  return true;
}

void TWinControl::PaintHandler(TMessage& m) {
  TPaintGuard paint(FHandle, TWMPaint(m).DC);
  // The children paint after the control itself, so they appear on top of it.
  PaintWindow(paint.DC());
  PaintControls(paint.DC());
}

void TWinControl::PaintBorder() {
  // A form's border is non-client: it shows the form's colour around the client area.
  const TRect window{0, 0, Width(), Height()};
  // The window rect minus the client rect leaves a frame FBorderWidth wide, which is the region
  // handed to GetWindowDC.
  TRegion border = TRegion::Rect(window);
  border.CombineWith(TRegion::Rect(window.Left + FBorderWidth, window.Top + FBorderWidth,
                                   window.Right - FBorderWidth, window.Bottom - FBorderWidth),
                     TCombineMode::Diff);
  const TDCScope dc(FHandle, GetWindowDC(FHandle, &border));
  dc.DC()->FillRect(window, Color());
}

void TWinControl::PaintControls(HDC dc) {
  for (TControl* c : std::vector<TControl*>(FControls)) {
    if (IsWindowed(c) || !c->Visible()) continue;
    const TRect r = c->BoundsRect();
    // TCanvasState, scoped to one iteration, keeps each child's origin shift and clip to that
    // child.
    TCanvasState state(*dc);
    // The child paints in its own coordinates, from (0,0).
    dc->MoveOrigin(r.Left, r.Top);
    dc->IntersectClipRect({0, 0, r.Width(), r.Height()});
    // A child wholly outside the clip is skipped without a paint message.
    if (dc->ClipBox().IsEmpty()) continue;
    c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
  }
}

void TWinControl::EraseBackground(TMessage& m) {
  // An opaque control covers its whole area itself, so nothing is filled; either way Result 1
  // reports the background as erased.
  if (!(ControlStyle() & csOpaque)) TWMPaint(m).DC->FillRect(ClientRect(), Color());
  m.Result = 1;
}

bool TWinControl::DialogChar(char32_t letter) {
  // A hidden or disabled container asks none of its children.
  if (!Visible() || !Enabled()) return false;
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
    if ((*it)->DialogChar(letter)) return true;
  return false;
}

void TWinControl::KeyDown(WPARAM& key, TShiftState shift) {
  // The handler may change key, or set it to 0 to take it.
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WPARAM& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

HWND TWinControl::PaintHandle() const {
  return FHandle;
}
