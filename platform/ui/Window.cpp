/*
 * Keeps one process-wide window system (made by StartWindowSystem, torn down by StopWindowSystem)
 * that owns every window record and tracks the top-level stacking, the activation history and the
 * active, focus, capture and hover windows. Every other call reaches it through WindowSystem,
 * which throws until StartWindowSystem has run. Each top-level window is mirrored by a backend
 * window and a backing bitmap. A child lives only in its parent's Children list, in the parent's
 * client coordinates. Bounds changes funnel through ApplyBounds and state changes through
 * EnterShowState or DesktopChangedState, so repainting, backend updates and WM_WINDOWPOSCHANGED
 * stay in step.
 */
#include "platform/ui/Window.h"

#include "platform/ui/WinControl.h"
#include "platform/ui/WindowSystem.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A function-local static holds the single running system: WindowSystem throws while it is empty,
// and WindowSystemRunning tests it without throwing.
std::unique_ptr<TWindowSystem>& Current() {
  static std::unique_ptr<TWindowSystem> system;
  return system;
}

// WS_CAPTION is two bits, so both must be set to count as decorated. An undecorated window always
// reports minimizable and maximizable; a decorated one follows its box bits. Example:
// WS_CAPTION|WS_MINIMIZEBOX gives Decorated, Minimizable, not Maximizable.
TBackendWindowStyle BackendStyle(uint32_t style, uint32_t exStyle, TBackendWindowKind kind) {
  const bool decorated = (style & WS_CAPTION) == WS_CAPTION;
  return {.Decorated = decorated,
          .TopMost = (exStyle & WS_EX_TOPMOST) != 0,
          .Resizable = (style & WS_THICKFRAME) != 0,
          .Minimizable = !decorated || (style & WS_MINIMIZEBOX) != 0,
          .Maximizable = !decorated || (style & WS_MAXIMIZEBOX) != 0,
          .Kind = kind};
}

// Negative extents are clamped to zero, so an inverted rectangle yields an empty bitmap rather
// than a negative size.
TBitmap NewBacking(const TRect& bounds) {
  return TBitmap(std::max(bounds.Width(), 0), std::max(bounds.Height(), 0), TPixelFormat::pf32bit);
}

// Keeps topmost windows above the others when a window moves within the stacking.
void PlaceInStack(HWND wnd, HWND insertAfter) {
  // TopLevels is bottom first. Once wnd is erased, firstTopMost marks where the topmost band
  // begins (or end). HWND_BOTTOM sends wnd to the bottom of its own band; any other value sends it
  // to the top of its band. Example: [A, B, T] with only T topmost; placing a normal C on top
  // gives [A, B, C, T].
  TWindowSystem& ws = WindowSystem();
  std::erase(ws.TopLevels, wnd);
  const bool topMost = (wnd->ExStyle & WS_EX_TOPMOST) != 0;
  auto firstTopMost = std::find_if(ws.TopLevels.begin(), ws.TopLevels.end(),
                                   [](HWND w) { return (w->ExStyle & WS_EX_TOPMOST) != 0; });
  if (insertAfter == HWND_BOTTOM)
    ws.TopLevels.insert(topMost ? firstTopMost : ws.TopLevels.begin(), wnd);
  else
    ws.TopLevels.insert(topMost ? ws.TopLevels.end() : firstTopMost, wnd);
}

// Leaving a minimized or maximized state first asks the backend to restore, so the desktop drops
// the old state before the new one is applied. An unchanged state causes no backend traffic.
void SetShowState(HWND wnd, TShowState state) {
  TWnd& w = Rec(wnd);
  if (w.State == state) return;
  if (w.State != TShowState::Normal && w.Backend) WindowSystem().Backend.RestoreWindow(w.Backend);
  w.State = state;
}

// tellDesktop is false where the desktop already has the bounds (it chose them, or will on its own).
void ApplyBounds(HWND wnd, const TRect& bounds, uint32_t flags, bool tellDesktop = true) {
  TWnd& w = Rec(wnd);
  const bool sized = bounds.Width() != w.Bounds.Width() || bounds.Height() != w.Bounds.Height();
  const bool moved = bounds.Left != w.Bounds.Left || bounds.Top != w.Bounds.Top;
  // Nothing happens unless the size or place changed, or SWP_STATECHANGED forces a notification
  // with the same bounds.
  if (!sized && !moved && !(flags & SWP_STATECHANGED)) return;
  if (!w.IsTopLevel() && w.Visible && w.Parent)
    InvalidateAll(w.Parent); // the old place shows the parent again
  w.Bounds = bounds;
  if (w.IsTopLevel()) {
    if (sized) {
      // The backing picture no longer fits: it is made anew and everything is painted again.
      w.Backing = NewBacking(bounds);
      InvalidateAll(wnd);
    }
    if (tellDesktop) WindowSystem().Backend.SetWindowBounds(w.Backend, bounds);
  } else if (sized || moved) {
    InvalidateAll(wnd);
  }
  // The flags are inverted from the change. A pure move from (0,0) to (10,0) sends SWP_NOSIZE; a
  // state change with unchanged bounds sends SWP_NOSIZE|SWP_NOMOVE|SWP_STATECHANGED.
  NotifyPosChanged(wnd, (sized ? 0u : SWP_NOSIZE) | (moved ? 0u : SWP_NOMOVE) | (flags & SWP_STATECHANGED));
}

// The window a dialog belongs to: the one that was active when it opened.
TBackendWindow DialogOwner(HWND dialog) {
  TWindowSystem& ws = WindowSystem();
  // When nothing is active, or the dialog itself is, the most recently active eligible window
  // other than the dialog is used. With none, the backend owner is 0.
  HWND owner = ws.Active && ws.Active != dialog ? ws.Active : NextToActivate(dialog);
  return owner ? owner->Backend : 0;
}

} // namespace

// ChangeActivation pushes to the back of ActivationHistory, so the walk runs newest first. Windows
// that are hidden, disabled, minimized or leaving are skipped; nullptr means there is no
// candidate.
HWND NextToActivate(HWND leaving) {
  TWindowSystem& ws = WindowSystem();
  for (auto it = ws.ActivationHistory.rbegin(); it != ws.ActivationHistory.rend(); ++it) {
    HWND w = *it;
    if (w != leaving && w->Visible && w->Enabled && w->State != TShowState::Minimized) return w;
  }
  return nullptr;
}

// ---- the system ----

TWindowSystem& WindowSystem() {
  if (!Current()) throw std::logic_error("no window system is running");
  return *Current();
}

bool WindowSystemRunning() {
  return Current() != nullptr;
}

void StartWindowSystem(TBackend& backend) {
  // Only one system can run at a time; stop the current one before starting another.
  if (Current()) throw std::logic_error("a window system is already running");
  Current() = std::make_unique<TWindowSystem>(backend);
}

void StopWindowSystem() {
  if (!Current()) return;
  // Top-level windows go first, from the top of the stack down, each taking its children with it.
  // The second loop catches what remains in Windows, such as message-only windows. ResetCursors
  // runs while the system still exists.
  while (!Current()->TopLevels.empty())
    DestroyWindow(Current()->TopLevels.back());
  while (!Current()->Windows.empty())
    DestroyWindow(Current()->Windows.back().get());
  ResetCursors();
  Current().reset();
}

// Only top-level windows are searched, since children have no backend window.
HWND TWindowSystem::FindByBackend(TBackendWindow window) const {
  for (HWND w : TopLevels)
    if (w->Backend == window) return w;
  return nullptr;
}

TWnd& Rec(HWND wnd) {
  // Every call built on Rec therefore throws for null, destroyed or foreign handles instead of
  // touching them.
  if (!IsWindow(wnd)) throw std::logic_error("not a window");
  return *wnd;
}

bool IsWindow(HWND wnd) {
  if (!wnd || !WindowSystemRunning()) return false;
  const auto& all = WindowSystem().Windows;
  // Handles are compared by address against the owned records, so a stale pointer is never
  // dereferenced here; the cost is linear in the number of windows.
  return std::any_of(all.begin(), all.end(), [wnd](const auto& p) { return p.get() == wnd; });
}

// ---- procedures ----

LRESULT CallWindowProc(WNDPROC proc, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A null procedure, or one with an empty function, answers 0 without a call.
  if (!proc || !proc->Func) return 0;
  // The function object is copied so that a procedure replaced or freed while it runs stays whole.
  TWndProcFunc func = proc->Func;
  return func(wnd, msg, wParam, lParam);
}

WNDPROC MakeObjectInstance(TWndMethod method) {
  // The HWND argument is ignored. The record starts with Result 0, and whatever the method stores
  // there becomes the return value.
  return new TWndProcInstance{[method = std::move(method)](HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage message{msg, wParam, lParam, 0};
    method(message);
    return message.Result;
  }};
}

WNDPROC MakeProcInstance(TWndProcFunc func) {
  return new TWndProcInstance{std::move(func)};
}

void FreeObjectInstance(WNDPROC proc) {
  delete proc;
}

WNDPROC DefWindowProcInstance() {
  // A static instance shared by every caller; it is not heap-owned, so it is not for
  // FreeObjectInstance.
  static TWndProcInstance instance{DefWindowProc};
  return &instance;
}

LONG_PTR GetWindowLong(HWND wnd, int index) {
  TWnd& w = Rec(wnd);
  switch (index) {
  case GWL_WNDPROC:
    return reinterpret_cast<LONG_PTR>(w.Proc);
  case GWL_STYLE:
    // Style is stored without WS_VISIBLE and WS_DISABLED, so both are rebuilt from the Visible and
    // Enabled fields.
    return static_cast<LONG_PTR>(w.Style | (w.Visible ? WS_VISIBLE : 0u) | (w.Enabled ? 0u : WS_DISABLED));
  case GWL_EXSTYLE:
    return static_cast<LONG_PTR>(w.ExStyle);
  case GWL_USERDATA:
    return w.UserData;
  default:
    return 0;
  }
}

LONG_PTR SetWindowLong(HWND wnd, int index, LONG_PTR value) {
  TWnd& w = Rec(wnd);
  // The old value is read before the switch, so for GWL_STYLE it includes the rebuilt visible and
  // disabled bits.
  const LONG_PTR old = GetWindowLong(wnd, index);
  switch (index) {
  case GWL_WNDPROC:
    // The previous procedure is not freed here; only OwnedProc is freed, and that happens at
    // destruction.
    w.Proc = reinterpret_cast<WNDPROC>(value);
    break;
  case GWL_STYLE:
    // Visible and disabled bits passed here are dropped: ShowWindow and EnableWindow are the only
    // ways to change them.
    w.Style = static_cast<uint32_t>(value) & ~(WS_VISIBLE | WS_DISABLED);
    break;
  case GWL_EXSTYLE:
    w.ExStyle = static_cast<uint32_t>(value);
    if (w.IsTopLevel()) WindowSystem().Backend.SetWindowTopMost(w.Backend, (w.ExStyle & WS_EX_TOPMOST) != 0);
    break;
  case GWL_USERDATA:
    w.UserData = value;
    break;
  }
  return old;
}

// ---- creation ----

HWND CreateWindowEx(uint32_t exStyle, const std::string& text, uint32_t style, const TRect& bounds,
                    HWND parent, WNDPROC proc, TWinControl* control, TBackendWindowKind kind) {
  TWindowSystem& ws = WindowSystem();
  // The parent check runs before any record is made, so a failed creation leaves nothing behind.
  if ((style & WS_CHILD) && parent != HWND_MESSAGE && !IsWindow(parent))
    throw std::logic_error("a child window needs a parent window");
  auto record = std::make_unique<TWnd>();
  HWND wnd = record.get();
  wnd->Proc = proc;
  wnd->Style = style & ~(WS_VISIBLE | WS_DISABLED);
  wnd->ExStyle = exStyle;
  wnd->Enabled = !(style & WS_DISABLED);
  wnd->Text = text;
  wnd->Bounds = bounds;
  wnd->Control = control;
  // Three kinds of window. HWND_MESSAGE gives a message-only window with no screen presence.
  // WS_CHILD appends to the parent's Children, where the last entry is on top. Otherwise a
  // top-level window gets a backend window and a backing bitmap, and is put on top of its stacking
  // band.
  if (parent == HWND_MESSAGE) {
    wnd->MessageOnly = true;
  } else if (style & WS_CHILD) {
    wnd->Parent = parent;
    parent->Children.push_back(wnd);
  } else {
    wnd->Backend = ws.Backend.CreateWindow(bounds, BackendStyle(style, exStyle, kind), text);
    wnd->Kind = kind;
    wnd->Backing = NewBacking(bounds);
    wnd->RestoreBounds = bounds;
    PlaceInStack(wnd, HWND_TOP);
  }
  // Registration comes before ShowWindow because Rec, which ShowWindow and its message handlers
  // use, rejects unregistered windows. SW_SHOWNA keeps creation from activating the window.
  ws.Windows.push_back(std::move(record));
  if ((style & WS_VISIBLE) && !wnd->MessageOnly) ShowWindow(wnd, SW_SHOWNA);
  return wnd;
}

HWND AllocateHWnd(TWndMethod method) {
  WNDPROC proc = MakeObjectInstance(std::move(method));
  HWND wnd = CreateWindowEx(0, "", 0, {}, HWND_MESSAGE, proc);
  // Recording the procedure as owned makes DestroyWindow free it along with the window.
  wnd->OwnedProc = proc;
  return wnd;
}

void DeallocateHWnd(HWND wnd) {
  DestroyWindow(wnd);
}

bool DestroyWindow(HWND wnd) {
  // The Destroying flag stops re-entry from WM_DESTROY handlers or a nested destroy of the same
  // window.
  if (!IsWindow(wnd) || wnd->Destroying) return false;
  TWindowSystem& ws = WindowSystem();
  wnd->Destroying = true;
  // Hiding first lets ShowWindow release capture and hand activation on while the record is still
  // intact.
  if (wnd->Visible && wnd->IsTopLevel()) ShowWindow(wnd, SW_HIDE);
  // The window hears WM_DESTROY before its children are torn down.
  SendMessage(wnd, WM_DESTROY);
  // A child that is destroyed here removes itself from Children. One already being destroyed
  // returns false and is erased by hand, so the loop always shrinks the list.
  while (!wnd->Children.empty()) {
    HWND child = wnd->Children.back();
    if (!DestroyWindow(child)) // a child already on its way out is removed here
      std::erase(wnd->Children, child);
  }
  // Global handles that point at the window are cleared so none outlive the record.
  if (ws.Capture == wnd) ReleaseCapture();
  if (ws.Active == wnd) ws.Active = nullptr;
  if (ws.Focus == wnd) ws.Focus = nullptr;
  if (ws.Hover == wnd) ws.Hover = nullptr;
  std::erase(ws.ActivationHistory, wnd);
  std::erase_if(ws.Posted, [wnd](const TPostedMessage& m) { return m.Wnd == wnd; });
  std::erase_if(ws.Timers, [wnd](const TTimerRecord& t) { return t.Wnd == wnd; });
  if (wnd->MessageOnly) {
    // nothing on the screen
  } else if (wnd->Parent) {
    std::erase(wnd->Parent->Children, wnd);
    if (wnd->Visible) InvalidateAll(wnd->Parent);
  } else {
    std::erase(ws.TopLevels, wnd);
    ws.Backend.DestroyWindow(wnd->Backend);
  }
  // The control is told while the record is still in Windows, so IsWindow still answers true
  // inside WindowGone.
  if (wnd->Control) wnd->Control->WindowGone();
  // OwnedProc is read before the record is erased and freed. Deleting a null OwnedProc does
  // nothing.
  WNDPROC owned = wnd->OwnedProc;
  std::erase_if(ws.Windows, [wnd](const auto& p) { return p.get() == wnd; });
  FreeObjectInstance(owned);
  return true;
}

TWinControl* FindControl(HWND wnd) {
  return IsWindow(wnd) ? wnd->Control : nullptr;
}

HWND GetParent(HWND wnd) {
  return IsWindow(wnd) ? wnd->Parent : nullptr;
}

HWND GetTopLevel(HWND wnd) {
  // No validity check: only Parent pointers are walked, and top-level or message-only windows
  // return themselves.
  HWND w = wnd;
  while (w && w->Parent)
    w = w->Parent;
  return w;
}

uint32_t GetBackendWindow(HWND wnd) {
  HWND top = GetTopLevel(wnd);
  return IsWindow(top) ? top->Backend : 0;
}

bool IsChild(HWND parent, HWND wnd) {
  // The walk starts at wnd's parent, so a window is never its own child; an invalid wnd yields a
  // null parent and false.
  for (HWND w = GetParent(wnd); w; w = w->Parent)
    if (w == parent) return true;
  return false;
}

// ---- visibility and placement ----

namespace {

// Takes a top-level window to a state and tells the desktop.
void EnterShowState(HWND wnd, TShowState target) {
  TWnd& w = Rec(wnd);
  TWindowSystem& ws = WindowSystem();
  if (target == w.State) return;
  const TShowState from = w.State;
  // RestoreBounds is captured only when leaving Normal, so going from Maximized to Minimized keeps
  // the size the window had before it was maximized.
  if (from == TShowState::Normal) w.RestoreBounds = w.Bounds;
  SetShowState(wnd, target);
  // Minimizing remembers whether the window was maximized (for SW_RESTORE), hands activation on
  // and notifies with unchanged bounds.
  if (target == TShowState::Minimized) {
    w.MaximizedBeforeMinimize = from == TShowState::Maximized;
    ws.Backend.MinimizeWindow(w.Backend);
    if (ws.Active == wnd) ChangeActivation(NextToActivate(wnd), false);
    NotifyPosChanged(wnd, SWP_NOMOVE | SWP_NOSIZE | SWP_STATECHANGED);
    return;
  }
  if (target == TShowState::Maximized)
    // The desktop maximizes the window (a window manager records it, and may give other bounds
    // later); the size it is expected to take is known at once.
    ApplyBounds(wnd, ws.Backend.MaximizeWindow(w.Backend), SWP_STATECHANGED, false);
  else
    ApplyBounds(wnd, w.RestoreBounds, SWP_STATECHANGED);
  // The window is repainted after any state change, even when its bounds stayed the same.
  InvalidateAll(wnd);
}

} // namespace

bool ShowWindow(HWND wnd, int command) {
  TWnd& w = Rec(wnd);
  TWindowSystem& ws = WindowSystem();
  const bool wasVisible = w.Visible;
  // WM_SHOWWINDOW 0 is sent while the window is still visible. A top-level window then releases
  // capture held by it or any of its descendants and passes activation on.
  if (command == SW_HIDE) {
    if (!w.Visible) return false;
    SendMessage(wnd, WM_SHOWWINDOW, 0);
    w.Visible = false;
    if (w.IsTopLevel()) {
      ws.Backend.SetWindowVisible(w.Backend, false);
      if (ws.Capture && GetTopLevel(ws.Capture) == wnd) ReleaseCapture();
      if (ws.Active == wnd) ChangeActivation(NextToActivate(wnd), false);
    } else if (w.Parent) {
      InvalidateAll(w.Parent);
    }
    return wasVisible;
  }
  // A child ignores show-state commands: any command other than SW_HIDE just shows it, without
  // activation.
  if (!w.IsTopLevel()) {
    if (!w.Visible) {
      SendMessage(wnd, WM_SHOWWINDOW, 1);
      w.Visible = true;
      InvalidateAll(wnd);
    }
    return wasVisible;
  }

  // The target defaults to the current state, so SW_SHOW, SW_SHOWNA and SW_SHOWNOACTIVATE keep it.
  // SW_RESTORE goes back to Maximized only from a minimized window that was maximized before;
  // otherwise it goes to Normal, even from Maximized.
  TShowState target = w.State;
  switch (command) {
  case SW_SHOWNORMAL:
    target = TShowState::Normal;
    break;
  case SW_RESTORE:
    target = w.State == TShowState::Minimized && w.MaximizedBeforeMinimize ? TShowState::Maximized
                                                                           : TShowState::Normal;
    break;
  case SW_MAXIMIZE:
    target = TShowState::Maximized;
    break;
  case SW_MINIMIZE:
  case SW_SHOWMINIMIZED:
    target = TShowState::Minimized;
    break;
  default:
    break;
  }
  const bool appears = !w.Visible;
  if (appears) {
    SendMessage(wnd, WM_SHOWWINDOW, 1);
    w.Visible = true;
    // The dialog's owner is set before the window is mapped.
    if (w.Kind == TBackendWindowKind::Dialog) ws.Backend.SetWindowOwner(w.Backend, DialogOwner(wnd));
  }
  // A window shown maximized appears at its full size: were it mapped at its normal size first, the
  // player would see it jump, and a click in that moment would land where its controls no longer are.
  const bool stateFirst = target == TShowState::Maximized;
  if (stateFirst) EnterShowState(wnd, target);
  if (appears) {
    ws.Backend.SetWindowVisible(w.Backend, true);
    InvalidateAll(wnd);
  }
  if (!stateFirst) EnterShowState(wnd, target);
  // Example: SW_RESTORE of an enabled minimized window activates it, SW_SHOWNA never does, and a
  // disabled window is never activated here.
  const bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_MINIMIZE &&
                        command != SW_SHOWMINIMIZED && w.State != TShowState::Minimized;
  if (activate && w.Enabled) ChangeActivation(wnd, false);
  return wasVisible;
}

void DesktopChangedState(HWND wnd, TShowState state) {
  TWnd& w = Rec(wnd);
  // Reports a state the desktop itself chose. Children, hidden windows and unchanged states are
  // ignored. State is set directly, without SetShowState's backend restore, since the desktop has
  // already changed the window.
  if (!w.IsTopLevel() || !w.Visible || w.State == state) return;
  const TShowState from = w.State;
  if (state == TShowState::Minimized) {
    w.MaximizedBeforeMinimize = from == TShowState::Maximized;
    if (from == TShowState::Normal) w.RestoreBounds = w.Bounds;
    w.State = state;
    if (WindowSystem().Active == wnd) ChangeActivation(NextToActivate(wnd), false);
    NotifyPosChanged(wnd, SWP_NOMOVE | SWP_NOSIZE | SWP_STATECHANGED);
    return;
  }
  // Back from an icon, the window has the bounds it had before: maximized again if it was. Some
  // window managers bring an icon back at its normal size whatever it was (a task bar's activation
  // under openbox and metacity), so the desktop is asked to maximize it again.
  const bool maximizeAgain =
      from == TShowState::Minimized && state == TShowState::Normal && w.MaximizedBeforeMinimize;
  if (maximizeAgain) state = TShowState::Maximized;
  if (from == TShowState::Normal) w.RestoreBounds = w.Bounds;
  w.State = state;
  if (maximizeAgain)
    ApplyBounds(wnd, WindowSystem().Backend.MaximizeWindow(w.Backend), SWP_STATECHANGED, false);
  else
    NotifyPosChanged(wnd, SWP_NOMOVE | SWP_NOSIZE | SWP_STATECHANGED);
  // Handlers reached through NotifyPosChanged may have destroyed the window, so it is checked
  // before it is used again.
  if (!IsWindow(wnd)) return;
  InvalidateAll(wnd);
  // A window brought back from its icon is the one the player wants to use.
  if (from == TShowState::Minimized && wnd->Enabled) ChangeActivation(wnd, false);
}

void SetWindowModal(HWND wnd, bool modal) {
  TWnd& w = Rec(wnd);
  if (w.IsTopLevel()) WindowSystem().Backend.SetWindowModal(w.Backend, modal);
}

void SetWindowIcon(HWND wnd, const std::vector<TBitmap>& sizes) {
  TWnd& w = Rec(wnd);
  if (!w.IsTopLevel()) return;
  // The backend gets pointers into sizes, which stay valid only for the duration of this call.
  std::vector<const TBitmap*> pictures;
  for (const TBitmap& picture : sizes)
    pictures.push_back(&picture);
  WindowSystem().Backend.SetWindowIcon(w.Backend, pictures);
}

bool IsWindowVisible(HWND wnd) {
  if (!IsWindow(wnd)) return false;
  // A minimized window still counts as visible; only the Visible flags of the window and its
  // ancestors matter.
  for (HWND w = wnd; w; w = w->Parent)
    if (!w->Visible) return false;
  return true;
}

bool IsIconic(HWND wnd) {
  return IsWindow(wnd) && wnd->State == TShowState::Minimized;
}
bool IsZoomed(HWND wnd) {
  return IsWindow(wnd) && wnd->State == TShowState::Maximized;
}

void RestoreToMaximized(HWND wnd) {
  // Only a minimized window is affected; for any other window this does nothing.
  if (IsIconic(wnd)) Rec(wnd).MaximizedBeforeMinimize = true;
}

bool SetWindowPos(HWND wnd, HWND insertAfter, int x, int y, int cx, int cy, uint32_t flags) {
  TWnd& w = Rec(wnd);
  // Only top-level windows are restacked. HWND_TOPMOST and HWND_NOTOPMOST change the extended
  // style before PlaceInStack, so the window lands in its new band.
  if (!(flags & SWP_NOZORDER) && w.IsTopLevel()) {
    if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
      const bool topMost = insertAfter == HWND_TOPMOST;
      w.ExStyle = topMost ? (w.ExStyle | WS_EX_TOPMOST) : (w.ExStyle & ~WS_EX_TOPMOST);
      WindowSystem().Backend.SetWindowTopMost(w.Backend, topMost);
    }
    PlaceInStack(wnd, insertAfter);
  }
  TRect bounds = w.Bounds;
  // A move keeps the size. Example: bounds (10,10,110,60) moved to x=20, y=30 become
  // (20,30,120,80); cx=-5, cy=50 then give (20,30,20,80).
  if (!(flags & SWP_NOMOVE)) bounds = bounds.Translated(x - bounds.Left, y - bounds.Top);
  if (!(flags & SWP_NOSIZE)) {
    bounds.Right = bounds.Left + std::max(cx, 0);
    bounds.Bottom = bounds.Top + std::max(cy, 0);
  }
  if (w.IsTopLevel() && w.State == TShowState::Minimized)
    w.RestoreBounds = bounds; // a minimized window keeps its place for the restore
  else
    ApplyBounds(wnd, bounds, 0);
  // Showing and hiding come after placement; with both flags set, the window ends hidden. The
  // result is always true.
  if (flags & SWP_SHOWWINDOW) ShowWindow(wnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(wnd, SW_HIDE);
  return true;
}

bool MoveWindow(HWND wnd, int x, int y, int width, int height, bool) {
  // The repaint argument is ignored, and the stacking is left unchanged.
  return SetWindowPos(wnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

TRect GetWindowRect(HWND wnd) {
  TWnd& w = Rec(wnd);
  if (w.IsTopLevel()) return w.Bounds;
  // A child's Bounds are in its parent's client coordinates, so the parent's client origin on the
  // screen is added.
  const TPoint origin = ClientToScreen(w.Parent, w.Bounds.TopLeft());
  return Bounds(origin.X, origin.Y, w.Bounds.Width(), w.Bounds.Height());
}

TRect GetClientRect(HWND wnd) {
  const TSize size = Rec(wnd).ClientSize();
  // The client size is clamped at zero when the insets are larger than the bounds.
  return {0, 0, std::max(size.Width, 0), std::max(size.Height, 0)};
}

TRect GetRestoreBounds(HWND wnd) {
  TWnd& w = Rec(wnd);
  // A normal window's current bounds are its restore bounds; in the other states the saved ones
  // apply.
  return w.State == TShowState::Normal ? w.Bounds : w.RestoreBounds;
}

void SetWindowInsets(HWND wnd, const TRect& insets) {
  TWnd& w = Rec(wnd);
  if (w.Insets == insets) return;
  w.Insets = insets;
  InvalidateAll(wnd);
}

TPoint ClientOriginInTopLevel(HWND wnd) {
  TWnd& w = Rec(wnd);
  // The result starts from the window's own insets, then adds each ancestor's child offset and
  // that parent's insets. Example: top-level insets (4,20) and a child at (10,5) with insets (1,1)
  // give (1+10+4, 1+5+20) = (15,26).
  TPoint p{w.Insets.Left, w.Insets.Top};
  for (HWND c = wnd; c->Parent; c = c->Parent) {
    p.X += c->Bounds.Left + c->Parent->Insets.Left;
    p.Y += c->Bounds.Top + c->Parent->Insets.Top;
  }
  return p;
}

TPoint ClientToScreen(HWND wnd, TPoint p) {
  const TPoint origin = ClientOriginInTopLevel(wnd);
  const TRect top = GetTopLevel(wnd)->Bounds;
  // The top-level window's screen position is added last; Bounds of a top-level window are already
  // screen coordinates.
  return {p.X + origin.X + top.Left, p.Y + origin.Y + top.Top};
}

TPoint ScreenToClient(HWND wnd, TPoint p) {
  // Inverts ClientToScreen by subtracting the screen position of the client origin.
  const TPoint zero = ClientToScreen(wnd, {0, 0});
  return {p.X - zero.X, p.Y - zero.Y};
}

void SetWindowText(HWND wnd, const std::string& text) {
  TWnd& w = Rec(wnd);
  w.Text = text;
  if (w.IsTopLevel()) WindowSystem().Backend.SetWindowTitle(w.Backend, text);
}

std::string GetWindowText(HWND wnd) {
  return Rec(wnd).Text;
}

TPoint GetMessagePos() {
  TWindowSystem& ws = WindowSystem();
  // MessagePos is set while a pointer event is being handled; otherwise the backend is asked for
  // the live pointer position.
  return ws.MessagePos ? *ws.MessagePos : ws.Backend.PointerPosition();
}

int16_t GetKeyState(int virtualKey) {
  const uint32_t held = WindowSystem().KeyModifiers;
  const uint32_t modifier = virtualKey == int(VK_SHIFT)     ? kmShift
                            : virtualKey == int(VK_CONTROL) ? kmCtrl
                            : virtualKey == int(VK_MENU)    ? kmAlt
                                                            : 0;
  // Only three modifiers are tracked. A held one sets the high bit (-32768); any other key, or a
  // released modifier, gives 0.
  return (held & modifier) != 0 ? int16_t(-0x8000) : int16_t(0);
}

std::vector<HWND> TopLevelWindows() {
  // Returns a copy, so callers may destroy windows while they iterate over it.
  return WindowSystem().TopLevels;
}

static HWND ChildAt(HWND wnd, TPoint client) {
  // The last child is on top, so children are searched from last to first. The point is converted
  // into the hit child's client coordinates and the search recurses. Hidden or disabled children
  // let the point fall through to the parent, which is returned when no child contains it.
  for (auto it = wnd->Children.rbegin(); it != wnd->Children.rend(); ++it) {
    HWND c = *it;
    if (c->Visible && c->Enabled && c->Bounds.Contains(client)) {
      const TPoint inner{client.X - c->Bounds.Left - c->Insets.Left,
                         client.Y - c->Bounds.Top - c->Insets.Top};
      return ChildAt(c, inner);
    }
  }
  return wnd;
}

HWND WindowFromPoint(TPoint screen) {
  const std::vector<HWND>& stack = WindowSystem().TopLevels;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    HWND w = *it;
    // Top-level windows are searched from the top of the stack down. A point outside a window's
    // region falls through to the windows below it.
    if (!w->Visible || w->State == TShowState::Minimized || !w->Bounds.Contains(screen)) continue;
    const TPoint local{screen.X - w->Bounds.Left, screen.Y - w->Bounds.Top};
    if (w->Region && !w->Region->Contains(local)) continue;
    return ChildAt(w, {local.X - w->Insets.Left, local.Y - w->Insets.Top});
  }
  return nullptr;
}

// ---- regions ----

int SetWindowRgn(HWND wnd, std::optional<TRegion> region, bool redraw) {
  TWnd& w = Rec(wnd);
  w.Region = std::move(region);
  // Only a top-level window's region reaches the backend; a child's region is stored, but
  // WindowFromPoint does not consult it. The result is always 1.
  if (w.IsTopLevel()) WindowSystem().Backend.SetWindowShape(w.Backend, w.Region ? &*w.Region : nullptr);
  if (redraw && IsWindowVisible(wnd)) InvalidateAll(wnd);
  return 1;
}

const TRegion* GetWindowRgn(HWND wnd) {
  TWnd& w = Rec(wnd);
  // The pointer is into the window record and lasts until the region is replaced or the window is
  // destroyed.
  return w.Region ? &*w.Region : nullptr;
}

// ---- enabled state, activation, focus, capture ----

bool EnableWindow(HWND wnd, bool enable) {
  TWnd& w = Rec(wnd);
  const bool wasDisabled = !w.Enabled;
  // The previous disabled state is returned even when nothing changes.
  if (w.Enabled == enable) return wasDisabled;
  w.Enabled = enable;
  TWindowSystem& ws = WindowSystem();
  if (!enable) {
    // Disabling releases capture held in the subtree and moves focus out of it: to the top-level
    // window when wnd is a child, to nothing when wnd is itself top-level.
    if (ws.Capture && (ws.Capture == wnd || IsChild(wnd, ws.Capture))) ReleaseCapture();
    if (ws.Focus && (ws.Focus == wnd || IsChild(wnd, ws.Focus)))
      ws.Focus = GetTopLevel(wnd) == wnd ? nullptr : GetTopLevel(wnd);
    LeaveHover(wnd);
  }
  // WM_ENABLE is sent after the state and side effects are in place.
  SendMessage(wnd, WM_ENABLE, enable ? 1 : 0);
  return wasDisabled;
}

bool IsWindowEnabled(HWND wnd) {
  return IsWindow(wnd) && wnd->Enabled;
}

HWND GetActiveWindow() {
  return WindowSystemRunning() ? WindowSystem().Active : nullptr;
}

void ChangeActivation(HWND wnd, bool fromBackend, WPARAM how) {
  TWindowSystem& ws = WindowSystem();
  HWND old = ws.Active;
  if (old == wnd) return;
  ws.Active = wnd;
  if (wnd) {
    // The window moves to the back of the history, so NextToActivate finds it first. The backend
    // is told only when it did not start the change, and focus moves into the window unless it is
    // already inside.
    std::erase(ws.ActivationHistory, wnd);
    ws.ActivationHistory.push_back(wnd);
    if (!fromBackend) ws.Backend.ActivateWindow(wnd->Backend);
    PlaceInStack(wnd, HWND_TOP);
    if (!ws.Focus || GetTopLevel(ws.Focus) != wnd) ws.Focus = wnd;
  } else if (ws.Focus && GetTopLevel(ws.Focus) == old) {
    ws.Focus = nullptr;
  }
  // The window losing activation hears of it first, then the one gaining it.
  if (IsWindow(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(wnd));
  // A WM_ACTIVATE handler of the old window may change activation, in which case the new one is
  // not told. The high word is set when the new window is minimized.
  if (IsWindow(wnd) && ws.Active == wnd)
    SendMessage(wnd, WM_ACTIVATE, how | (IsIconic(wnd) ? 0x10000 : 0), reinterpret_cast<LPARAM>(old));
}

HWND SetActiveWindow(HWND wnd) {
  HWND old = GetActiveWindow();
  HWND top = GetTopLevel(wnd);
  // Any window resolves to its top-level window; hidden or disabled top-level windows are ignored.
  // The previous active window is returned in every case.
  if (IsWindow(top) && top->Enabled && top->Visible) ChangeActivation(top, false);
  return old;
}

HWND GetForegroundWindow() {
  return GetActiveWindow();
}
bool SetForegroundWindow(HWND wnd) {
  SetActiveWindow(wnd);
  // Success means activation really reached wnd's top-level window.
  return GetActiveWindow() == GetTopLevel(wnd);
}

HWND GetFocus() {
  return WindowSystemRunning() ? WindowSystem().Focus : nullptr;
}

HWND SetFocus(HWND wnd) {
  TWindowSystem& ws = WindowSystem();
  HWND old = ws.Focus;
  if (!IsWindow(wnd) || !wnd->Enabled || old == wnd) return old;
  // Activating another top-level window resets Focus to that window; it is then overwritten with
  // wnd.
  if (GetTopLevel(wnd) != ws.Active) SetActiveWindow(wnd);
  ws.Focus = wnd;
  if (IsWindow(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(wnd));
  // WM_SETFOCUS is skipped if the WM_KILLFOCUS handler moved focus elsewhere.
  if (IsWindow(wnd) && ws.Focus == wnd) SendMessage(wnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old));
  return old;
}

HWND GetCapture() {
  return WindowSystemRunning() ? WindowSystem().Capture : nullptr;
}

HWND SetCapture(HWND wnd) {
  TWindowSystem& ws = WindowSystem();
  HWND old = ws.Capture;
  if (old == wnd || !IsWindow(wnd)) return old;
  ws.Capture = wnd;
  // Pointer capture is turned on at the backend; the previous owner learns the new one through
  // LParam.
  ws.Backend.SetPointerCapture(true);
  if (IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(wnd));
  return old;
}

bool ReleaseCapture() {
  TWindowSystem& ws = WindowSystem();
  HWND old = ws.Capture;
  // With nothing captured this still reports success, and the backend is not called.
  if (!old) return true;
  ws.Capture = nullptr;
  ws.Backend.SetPointerCapture(false);
  if (IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return true;
}
