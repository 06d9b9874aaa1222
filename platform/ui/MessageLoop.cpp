/*
 * Turns backend events into window messages and runs the program's message queue. Pointer, wheel
 * and key events are dispatched to a window chosen from the shared window-system state (capture,
 * hover, active, focus, buttons down); desktop events update bounds, activation and show state.
 * Two queues feed ProcessNextMessage: posted messages, then input pushed locally or polled from
 * the backend, then painting and timers, one unit of work per call. WaitMessage blocks until new
 * input, the next timer or a deadline. Observers are told of presses, keys and the window under
 * the pointer.
 */
#include "platform/ui/MessageLoop.h"

#include "platform/rtl/Ticks.h"
#include "platform/ui/MessageViews.h"
#include "platform/ui/Paint.h"
#include "platform/ui/WindowSystem.h"

#include <algorithm>

namespace {

// ---- sending ----

bool LiveAndEnabledChain(HWND wnd) {
  // Each ancestor must be enabled and visible, so a hidden or disabled parent cuts its children
  // off from keys.
  for (HWND w = wnd; w; w = w->Parent)
    if (!w->Enabled || !w->Visible) return false;
  return true;
}

// The message numbers are taken to run press, release, double click in a row, so a release is down
// + 1 and a second or later click is down + 2.
UINT ButtonMessage(TBackendButton button, TBackendEventKind kind, int clicks) {
  const UINT down = button == TBackendButton::Left    ? WM_LBUTTONDOWN
                    : button == TBackendButton::Right ? WM_RBUTTONDOWN
                                                      : WM_MBUTTONDOWN;
  if (kind == TBackendEventKind::ButtonUp) return down + 1;
  return clicks >= 2 ? down + 2 : down;
}

WPARAM ButtonFlag(TBackendButton button) {
  return button == TBackendButton::Left    ? MK_LBUTTON
         : button == TBackendButton::Right ? MK_RBUTTON
                                           : MK_MBUTTON;
}

// The non-client message for a client mouse message.
UINT NonClientMessage(UINT clientMsg) {
  // The client and non-client mouse messages keep the same order at a fixed distance, so one
  // subtraction maps each client message to its non-client counterpart.
  return clientMsg - (WM_MOUSEMOVE - WM_NCMOUSEMOVE);
}

WPARAM KeyState(const TWindowSystem& ws, uint32_t modifiers) {
  // ButtonsDown holds the button flags, which HandlePointer updates before calling this, so a
  // press includes its own button and a release leaves it out.
  return ws.ButtonsDown | ((modifiers & kmShift) ? MK_SHIFT : 0) | ((modifiers & kmCtrl) ? MK_CONTROL : 0);
}

// Walks down from the top-level window, checking each level's children from last to first and
// taking the first visible, enabled one that contains the point; it stops when no child does. A
// point over a disabled child goes to that child's parent.
HWND ChildUnder(HWND top, TPoint screen) {
  HWND w = top;
  for (;;) {
    // Children's bounds are in their parent's client coordinates, so the screen point is converted
    // again at each level.
    const TPoint client = ScreenToClient(w, screen);
    HWND next = nullptr;
    for (auto it = w->Children.rbegin(); it != w->Children.rend(); ++it) {
      HWND c = *it;
      if (c->Visible && c->Enabled && c->Bounds.Contains(client)) {
        next = c;
        break;
      }
    }
    if (!next) return w;
    w = next;
  }
}

void SetHover(HWND wnd) {
  TWindowSystem& ws = WindowSystem();
  if (ws.Hover == wnd) return;
  HWND old = ws.Hover;
  ws.Hover = wnd;
  // Hover is changed before WM_MOUSELEAVE is sent, so the old window's handler already sees the
  // new hover; the old window may have been destroyed, hence the check.
  if (IsWindow(old)) SendMessage(old, WM_MOUSELEAVE);
}

void ObserveInput(HWND top, UINT msg, WPARAM key) {
  TWindowSystem& ws = WindowSystem();
  if (!ws.InputObserver || !IsWindow(top)) return;
  // Calling a copy lets the observer replace or clear itself while it runs.
  auto observer = ws.InputObserver;
  observer(top, msg, key);
}

void Observe(HWND wnd, TPoint screen) {
  TWindowSystem& ws = WindowSystem();
  if (ws.PointerObserver) {
    // A copy for the same reason as in ObserveInput.
    auto observer = ws.PointerObserver;
    observer(wnd, screen);
  }
}

// ---- pointer input ----

void HandlePointer(const TBackendEvent& e) {
  TWindowSystem& ws = WindowSystem();
  UINT clientMsg = WM_MOUSEMOVE;
  // Moves, presses and releases share one path; only presses and releases change ButtonsDown.
  if (e.Kind != TBackendEventKind::MouseMove) {
    clientMsg = ButtonMessage(e.Button, e.Kind, e.Clicks);
    if (e.Kind == TBackendEventKind::ButtonDown)
      ws.ButtonsDown |= ButtonFlag(e.Button);
    else
      ws.ButtonsDown &= ~ButtonFlag(e.Button);
  }
  const WPARAM keys = KeyState(ws, e.Modifiers);
  ws.MessagePos = e.Screen;
  if (e.Kind == TBackendEventKind::ButtonDown) {
    HWND pressed = ws.Capture ? GetTopLevel(ws.Capture) : ws.FindByBackend(e.Window);
    // Every press is reported as a single click on its top-level window, the capture holder's when
    // the pointer is captured.
    ObserveInput(pressed, ButtonMessage(e.Button, TBackendEventKind::ButtonDown, 1), 0);
  }

  if (ws.Capture) {
    // The window holding the capture gets the pointer wherever it is, in its client coordinates.
    HWND target = ws.Capture;
    SendMessage(target, clientMsg, keys, PointToLParam(ScreenToClient(target, e.Screen)));
    // The observer is told of the window really under the pointer, not of the capture holder.
    Observe(WindowFromPoint(e.Screen), e.Screen);
    return;
  }

  HWND top = ws.FindByBackend(e.Window);
  // Pointer events for a hidden window or outside its bounds go nowhere and clear the hover.
  if (!top || !top->Visible || !top->Bounds.Contains(e.Screen)) top = nullptr;
  // The region is in window coordinates: screen point (110, 205) over a window at (100, 200) is
  // tested as (10, 5).
  if (top && top->Region &&
      !top->Region->Contains(e.Screen.X - top->Bounds.Left, e.Screen.Y - top->Bounds.Top))
    top = nullptr; // outside the window's region no input arrives
  if (!top) {
    SetHover(nullptr);
    Observe(nullptr, e.Screen);
    return;
  }
  if (!top->Enabled) {
    // A window disabled by a modal one takes no input; a press brings the modal window forward.
    if (e.Kind == TBackendEventKind::ButtonDown)
      if (HWND modal = NextToActivate(top)) ChangeActivation(modal, false);
    Observe(nullptr, e.Screen);
    return;
  }
  // A press activates its window before the press is delivered; activation can hide or destroy it,
  // so it is checked again next.
  if (e.Kind == TBackendEventKind::ButtonDown && ws.Active != top)
    ChangeActivation(top, false, WA_CLICKACTIVE);
  if (!IsWindow(top) || !top->Visible) return;

  HWND target = ChildUnder(top, e.Screen);
  LRESULT hit = SendMessage(target, WM_NCHITTEST, 0, PointToLParam(e.Screen));
  // A window that answers HTTRANSPARENT passes the hit test to its parent, up to the first window
  // that claims the point or the top-level window.
  while (hit == HTTRANSPARENT && IsWindow(target) && target->Parent) {
    target = target->Parent;
    hit = SendMessage(target, WM_NCHITTEST, 0, PointToLParam(e.Screen));
  }
  if (!IsWindow(target)) return;
  SetHover(target);
  // WM_SETCURSOR carries the hit code in its low half and the mouse message in its high half.
  SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
              MAKELPARAM(static_cast<int>(hit), clientMsg));
  // The cursor handler may destroy the target.
  if (!IsWindow(target)) return;
  // Client hits get client coordinates and the key state; other hits go as non-client messages
  // with the hit code and the screen point.
  if (hit == HTCLIENT)
    SendMessage(target, clientMsg, keys, PointToLParam(ScreenToClient(target, e.Screen)));
  else
    SendMessage(target, NonClientMessage(clientMsg), static_cast<WPARAM>(hit), PointToLParam(e.Screen));
  Observe(IsWindow(target) ? target : nullptr, e.Screen);
}

// The wheel turns what lies under the pointer, whatever has the keyboard; a window disabled by a
// modal one, or the outside of a window's region, takes no turn.
void HandleWheel(const TBackendEvent& e) {
  TWindowSystem& ws = WindowSystem();
  HWND top = ws.FindByBackend(e.Window);
  if (!top || !top->Visible || !top->Enabled || !top->Bounds.Contains(e.Screen)) return;
  if (top->Region && !top->Region->Contains(e.Screen.X - top->Bounds.Left, e.Screen.Y - top->Bounds.Top))
    return;
  ws.MessagePos = e.Screen;
  // The wheel ignores capture and hit testing; each notch counts WHEEL_DELTA, and a negative count
  // turns the other way.
  SendMessage(ChildUnder(top, e.Screen), WM_MOUSEWHEEL,
              TWMMouseWheel::MakeWParam(KeyState(ws, e.Modifiers), e.Notches * WHEEL_DELTA),
              PointToLParam(e.Screen));
}

} // namespace

void LeaveHover(HWND wnd) {
  TWindowSystem& ws = WindowSystem();
  // Clears the hover only when it lies on wnd or one of its descendants.
  if (!ws.Hover || (ws.Hover != wnd && !IsChild(wnd, ws.Hover))) return;
  SetHover(nullptr);
  Observe(nullptr, ws.Backend.PointerPosition());
}

void RecheckPointer() {
  TWindowSystem& ws = WindowSystem();
  const TPoint at = ws.Backend.PointerPosition();
  HWND under = WindowFromPoint(at);
  HWND top = under ? GetTopLevel(under) : nullptr;
  // A move at the current pointer position is queued so the usual pointer path works out the hover
  // and cursor again on the next round of input; with no window under the pointer the event names
  // no window.
  ws.Input.push_back({.Kind = TBackendEventKind::MouseMove, .Window = top ? top->Backend : 0, .Screen = at});
}

namespace {

// ---- keyboard input ----

// The character a key gives with Alt held (for WM_SYSCHAR), or 0: its own letter where the layout's
// is not ASCII (a Cyrillic one), else the one of its virtual key.
WPARAM AltCharacter(uint32_t key, uint32_t letter, uint32_t modifiers) {
  // A letter from the backend wins; otherwise Alt+F gives 'f' and Alt+Shift+F gives 'F', and
  // digits and space give their own codes.
  if (letter != 0) return letter;
  if (key == VK_SPACE || (key >= '0' && key <= '9')) return key;
  if (key >= 'A' && key <= 'Z') return (modifiers & kmShift) ? key : key - 'A' + 'a';
  return 0;
}

// Keys that type a control character of their own.
bool TypesControlCharacter(uint32_t key) {
  // For these keys HandleKey sends WM_CHAR itself, with the key code as the character.
  return key == VK_RETURN || key == VK_ESCAPE || key == VK_BACK || key == VK_TAB;
}

void HandleFocusGained(HWND top) {
  TWindowSystem& ws = WindowSystem();
  if (top->Enabled) {
    ChangeActivation(top, true);
    return;
  }
  // A window disabled by a modal one cannot be active: the modal window takes the activation back.
  HWND modal = ws.Active && ws.Active->Enabled ? ws.Active : NextToActivate(top);
  if (modal == ws.Active && modal)
    ws.Backend.ActivateWindow(modal->Backend);
  else if (modal)
    ChangeActivation(modal, false);
}

// A key goes to the window the desktop gave it to. That window has the keyboard from that moment,
// even when the news of its activation is still on its way: it is made active first, so no key is
// lost or sent to the window that had the keyboard before.
void HandleKey(const TBackendEvent& e) {
  TWindowSystem& ws = WindowSystem();
  // Char events leave the modifiers from the last key event in place.
  if (e.Kind != TBackendEventKind::Char) ws.KeyModifiers = e.Modifiers;
  if (HWND top = ws.FindByBackend(e.Window); top && top != ws.Active && top->Visible) HandleFocusGained(top);
  // Keys go to the focused window, or to the active window when none has focus.
  HWND target = ws.Focus ? ws.Focus : ws.Active;
  if (!IsWindow(target) || !LiveAndEnabledChain(target)) return;
  if (e.Kind == TBackendEventKind::KeyDown) {
    // The observer sees the press before the window does and may close it, hence the second check.
    ObserveInput(GetTopLevel(target), WM_KEYDOWN, e.Key);
    if (!IsWindow(target) || !LiveAndEnabledChain(target)) return;
  }
  const bool alt = (e.Modifiers & kmAlt) != 0;
  const LPARAM flags = alt ? KF_ALTDOWN_LPARAM : 0;
  switch (e.Kind) {
  case TBackendEventKind::KeyDown: {
    // F10 travels as a system key, as keys held with Alt do.
    SendMessage(target, alt || e.Key == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN, e.Key, flags);
    if (!IsWindow(target)) return;
    if (alt) {
      // Alt with a key also gives WM_SYSCHAR, which is how a message box button's marked letter
      // works with Alt.
      if (WPARAM c = AltCharacter(e.Key, e.Char, e.Modifiers)) SendMessage(target, WM_SYSCHAR, c, flags);
    } else if (!(e.Modifiers & kmCtrl) && TypesControlCharacter(e.Key)) {
      SendMessage(target, WM_CHAR, e.Key, 0);
    }
    break;
  }
  case TBackendEventKind::KeyUp:
    SendMessage(target, alt || e.Key == VK_F10 ? WM_SYSKEYUP : WM_KEYUP, e.Key, flags);
    break;
  case TBackendEventKind::Char:
    SendMessage(target, WM_CHAR, e.Char, 0);
    break;
  default:
    break;
  }
}

// ---- the desktop's own changes ----

void HandleDesktopBounds(HWND top, const TRect& bounds) {
  // Unchanged bounds are ignored, and a minimized window keeps the bounds it had.
  if (top->Bounds == bounds || top->State == TShowState::Minimized) return;
  const bool sized = bounds.Width() != top->Bounds.Width() || bounds.Height() != top->Bounds.Height();
  top->Bounds = bounds;
  if (sized) {
    // A new size needs a new backing bitmap, negative sizes clamped to 0, and a full repaint into
    // it; a move keeps the bitmap.
    top->Backing = TBitmap(std::max(bounds.Width(), 0), std::max(bounds.Height(), 0), TPixelFormat::pf32bit);
    InvalidateAll(top);
  }
  // A move alone reports SWP_NOSIZE.
  NotifyPosChanged(top, sized ? 0 : SWP_NOSIZE);
}

// ---- timers ----

std::optional<uint32_t> NextDue() {
  TWindowSystem& ws = WindowSystem();
  std::optional<uint32_t> due = ws.CursorDue;
  for (const TTimerRecord& t : ws.Timers)
    if (!due || static_cast<int32_t>(t.Due - *due) < 0) due = t.Due;
  return due;
}

bool FireDueTimer() {
  TWindowSystem& ws = WindowSystem();
  const uint32_t now = ws.Backend.Ticks();
  // The cursor frame goes before any timer, and only one of them fires per call.
  if (ws.CursorDue && TickReached(now, *ws.CursorDue)) {
    ws.CursorDue.reset();
    if (ws.CursorFrame) {
      auto frame = ws.CursorFrame;
      frame();
    }
    return true;
  }
  // The timer that has waited longest goes first, so one busy timer cannot starve the others.
  auto due = ws.Timers.end();
  for (auto it = ws.Timers.begin(); it != ws.Timers.end(); ++it)
    if (TickReached(now, it->Due) && (due == ws.Timers.end() || static_cast<int32_t>(it->Due - due->Due) < 0))
      due = it;
  if (due == ws.Timers.end()) return false;
  // The next due time counts from now, not from the missed one, so a late timer fires once instead
  // of in a burst. It is set before sending, and the window and id are copied, because the handler
  // may set or kill timers and change the list.
  due->Due = now + due->Interval;
  const HWND wnd = due->Wnd;
  const uintptr_t id = due->Id;
  SendMessage(wnd, WM_TIMER, id, 0);
  return true;
}

} // namespace

// ---- sending and posting ----

LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A message to a null or destroyed window is dropped and answers 0.
  if (!IsWindow(wnd)) return 0;
  return CallWindowProc(wnd->Proc, wnd, msg, wParam, lParam);
}

bool PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(wnd)) return false;
  // Posted messages wait for ProcessNextMessage; a window destroyed meanwhile gets nothing, since
  // sending checks again.
  WindowSystem().Posted.push_back({wnd, msg, wParam, lParam});
  return true;
}

void PostQuitMessage(int exitCode) {
  TWindowSystem& ws = WindowSystem();
  // Only a flag is set; the loops that check QuitRequested end themselves.
  ws.QuitPosted = true;
  ws.ExitCode = exitCode;
}

bool QuitRequested() {
  return WindowSystemRunning() && WindowSystem().QuitPosted;
}
int QuitExitCode() {
  return WindowSystem().ExitCode;
}
void ClearQuit() {
  WindowSystem().QuitPosted = false;
}

void SetPointerObserver(std::function<void(HWND, TPoint)> observer) {
  WindowSystem().PointerObserver = std::move(observer);
}

void SetInputObserver(std::function<void(HWND, UINT, WPARAM)> observer) {
  // Ignored while the window system is not running.
  if (WindowSystemRunning()) WindowSystem().InputObserver = std::move(observer);
}

uintptr_t SetTimer(HWND wnd, uintptr_t id, uint32_t elapse) {
  TWindowSystem& ws = WindowSystem();
  if (!IsWindow(wnd)) return 0;
  // An elapse of 0 becomes 1 tick.
  const uint32_t interval = std::max<uint32_t>(elapse, 1);
  const uint32_t due = ws.Backend.Ticks() + interval;
  // Setting a timer again for the same window and id replaces its interval and restarts it, so no
  // duplicate record is made.
  for (TTimerRecord& t : ws.Timers)
    if (t.Wnd == wnd && t.Id == id) {
      t.Interval = interval;
      t.Due = due;
      return id;
    }
  ws.Timers.push_back({wnd, id, interval, due});
  return id;
}

bool KillTimer(HWND wnd, uintptr_t id) {
  TWindowSystem& ws = WindowSystem();
  // True when a timer was removed.
  return std::erase_if(ws.Timers, [&](const TTimerRecord& t) { return t.Wnd == wnd && t.Id == id; }) > 0;
}

// ---- the loop ----

void HandleBackendEvent(const TBackendEvent& e) {
  TWindowSystem& ws = WindowSystem();
  // Pointer, wheel, key and quit events find their own windows; the rest need the top-level window
  // the backend named.
  switch (e.Kind) {
  case TBackendEventKind::MouseMove:
  case TBackendEventKind::ButtonDown:
  case TBackendEventKind::ButtonUp:
    HandlePointer(e);
    return;
  case TBackendEventKind::Wheel:
    HandleWheel(e);
    return;
  case TBackendEventKind::KeyDown:
  case TBackendEventKind::KeyUp:
  case TBackendEventKind::Char:
    HandleKey(e);
    return;
  case TBackendEventKind::Quit:
    PostQuitMessage(0);
    return;
  default:
    break;
  }
  HWND top = ws.FindByBackend(e.Window);
  if (!top) return;
  switch (e.Kind) {
  case TBackendEventKind::PointerLeft:
    // While the pointer is captured leaving is ignored; otherwise the hover clears only if it was
    // in this window.
    if (!ws.Capture && ws.Hover && GetTopLevel(ws.Hover) == top) {
      SetHover(nullptr);
      Observe(nullptr, e.Screen);
    }
    break;
  case TBackendEventKind::CloseRequest:
    // A window disabled by a modal one ignores close requests.
    if (top->Enabled) SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    break;
  case TBackendEventKind::FocusGained:
    HandleFocusGained(top);
    break;
  case TBackendEventKind::FocusLost:
    if (ws.Active == top) ChangeActivation(nullptr, true);
    break;
  case TBackendEventKind::Exposed:
    // The whole window is presented again from its backing, in window-relative coordinates.
    PresentWindow(top, {GetWindowRect(top).Translated(-top->Bounds.Left, -top->Bounds.Top)});
    break;
  case TBackendEventKind::Moved:
  case TBackendEventKind::Resized:
    HandleDesktopBounds(top, e.Bounds);
    break;
  case TBackendEventKind::Minimized:
    DesktopChangedState(top, TShowState::Minimized);
    break;
  case TBackendEventKind::Maximized:
    DesktopChangedState(top, TShowState::Maximized);
    break;
  case TBackendEventKind::Restored:
    DesktopChangedState(top, TShowState::Normal);
    break;
  default:
    break;
  }
}

bool TakeInput(TBackendEvent& event) {
  TWindowSystem& ws = WindowSystem();
  // Events queued here by RecheckPointer and WaitMessage come before anything new from the
  // backend.
  if (!ws.Input.empty()) {
    event = ws.Input.front();
    ws.Input.pop_front();
    return true;
  }
  return ws.Backend.PollEvent(event);
}

bool ProcessNextMessage(bool input) {
  TWindowSystem& ws = WindowSystem();
  // The order is posted messages, input, painting, timers, one unit per call; false means there
  // was nothing to do. With input false, user input waits while the rest still runs.
  if (!ws.Posted.empty()) {
    const TPostedMessage m = ws.Posted.front();
    ws.Posted.pop_front();
    SendMessage(m.Wnd, m.Msg, m.WParam, m.LParam);
    return true;
  }
  if (input) {
    TBackendEvent event;
    if (TakeInput(event)) {
      HandleBackendEvent(event);
      return true;
    }
  }
  if (PaintNextWindow()) return true;
  return FireDueTimer();
}

void WaitMessage(std::optional<uint32_t> deadline) {
  TWindowSystem& ws = WindowSystem();
  // Queued work needs no wait.
  if (!ws.Input.empty() || !ws.Posted.empty()) return;
  std::optional<uint32_t> due = NextDue();
  // A deadline earlier than the next timer becomes the time to wake.
  if (deadline && (!due || static_cast<int32_t>(*deadline - *due) < 0)) due = deadline;
  // Something is already due, so there is no wait.
  if (due && TickReached(ws.Backend.Ticks(), *due)) return;
  TBackendEvent event;
  // A received event is queued for TakeInput; a timeout queues nothing.
  if (ws.Backend.WaitEvent(event, due)) ws.Input.push_back(event);
}
