// The system's default handling of messages: hit testing, the move loop that drags a window by its
// caption, system commands, closing, and the size and move notices inside a position change.

#include "platform/ui/Cursor.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Paint.h"
#include "platform/ui/WindowSystem.h"

namespace {

LRESULT HitTest(HWND wnd, TPoint screen) {
  const TRect window = GetWindowRect(wnd);
  if (!window.Contains(screen)) return HTNOWHERE;
  const TPoint client = ScreenToClient(wnd, screen);
  if (GetClientRect(wnd).Contains(client)) return HTCLIENT;
  return HTBORDER;
}

// Drags a top-level window with the pointer until the left button goes up; Escape puts it back.
// The loop reads the input itself and lets posted messages, paints and timers run meanwhile, so
// animations go on while the window moves.
void MoveLoop(HWND wnd, TPoint start) {
  if (!wnd->IsTopLevel() || IsZoomed(wnd) || IsIconic(wnd)) return;
  TWindowSystem& ws = WindowSystem();
  if (!(ws.ButtonsDown & MK_LBUTTON)) return; // the button is already up: nothing to drag
  const TRect origin = wnd->Bounds;
  ws.Backend.SetPointerCapture(true);
  SendMessage(wnd, WM_ENTERSIZEMOVE);
  bool tracking = true;
  while (tracking && IsWindow(wnd)) {
    TBackendEvent e;
    if (!TakeInput(e)) {
      if (!ProcessNextMessage(false)) WaitMessage();
      continue;
    }
    switch (e.Kind) {
    case TBackendEventKind::MouseMove:
      SetWindowPos(wnd, nullptr, origin.Left + e.Screen.X - start.X, origin.Top + e.Screen.Y - start.Y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case TBackendEventKind::ButtonUp:
      if (e.Button == TBackendButton::Left) {
        ws.ButtonsDown &= ~MK_LBUTTON;
        tracking = false;
      }
      break;
    case TBackendEventKind::KeyDown:
      if (e.Key == VK_ESCAPE) {
        SetWindowPos(wnd, nullptr, origin.Left, origin.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        tracking = false;
      }
      break;
    case TBackendEventKind::ButtonDown:
    case TBackendEventKind::KeyUp:
    case TBackendEventKind::Char:
    case TBackendEventKind::PointerLeft:
      break; // input other than the drag is dropped while the window moves
    default:
      HandleBackendEvent(e);
      break;
    }
  }
  ws.Backend.SetPointerCapture(ws.Capture != nullptr);
  if (IsWindow(wnd)) SendMessage(wnd, WM_EXITSIZEMOVE);
}

LRESULT SysCommand(HWND wnd, WPARAM command, LPARAM lParam) {
  switch (command & 0xFFF0) {
  case SC_MOVE:
    MoveLoop(wnd,
             (command & 0x000F) == static_cast<WPARAM>(HTCAPTION) ? LParamToPoint(lParam) : GetCursorPos());
    break;
  case SC_MINIMIZE:
    ShowWindow(wnd, SW_MINIMIZE);
    break;
  case SC_MAXIMIZE:
    ShowWindow(wnd, SW_MAXIMIZE);
    break;
  case SC_RESTORE:
    ShowWindow(wnd, SW_RESTORE);
    break;
  case SC_CLOSE:
    SendMessage(wnd, WM_CLOSE);
    break;
  default:
    break;
  }
  return 0;
}

void PositionChanged(HWND wnd, const WINDOWPOS& pos) {
  if (!(pos.flags & SWP_NOMOVE)) SendMessage(wnd, WM_MOVE, 0, PointToLParam(ClientToScreen(wnd, {0, 0})));
  if (!(pos.flags & SWP_NOSIZE) || (pos.flags & SWP_STATECHANGED)) {
    const WPARAM kind = IsIconic(wnd) ? SIZE_MINIMIZED : IsZoomed(wnd) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    const TRect client = GetClientRect(wnd);
    SendMessage(wnd, WM_SIZE, kind, IsIconic(wnd) ? 0 : MAKELPARAM(client.Width(), client.Height()));
  }
}

} // namespace

LRESULT DefWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(wnd)) return 0;
  switch (msg) {
  case WM_NCHITTEST:
    return HitTest(wnd, LParamToPoint(lParam));
  case WM_MOUSEWHEEL:
    // A window that does not scroll hands the wheel to the one it lies in.
    return wnd->Parent ? SendMessage(wnd->Parent, msg, wParam, lParam) : 0;
  case WM_SETCURSOR:
    // The parent may decide the cursor for its children; otherwise the client area shows the arrow.
    if (wnd->Parent && SendMessage(wnd->Parent, WM_SETCURSOR, wParam, lParam)) return 1;
    if (static_cast<int16_t>(LoWord(static_cast<uintptr_t>(lParam))) == HTCLIENT) {
      SetCursor(LoadStandardCursor(TStandardCursor::Arrow));
      return 1;
    }
    return 0;
  case WM_NCLBUTTONDOWN:
    if (static_cast<LRESULT>(wParam) == HTCAPTION)
      SendMessage(wnd, WM_SYSCOMMAND, SC_MOVE | static_cast<WPARAM>(HTCAPTION), lParam);
    return 0;
  case WM_NCLBUTTONDBLCLK:
    if (static_cast<LRESULT>(wParam) == HTCAPTION && (wnd->Style & WS_MAXIMIZEBOX))
      SendMessage(wnd, WM_SYSCOMMAND, IsZoomed(wnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
    return 0;
  case WM_SYSCOMMAND:
    return SysCommand(wnd, wParam, lParam);
  case WM_SYSKEYDOWN:
    if (wParam == 0x73 && (lParam & KF_ALTDOWN_LPARAM)) // Alt+F4
      SendMessage(GetTopLevel(wnd), WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
  case WM_CLOSE:
    DestroyWindow(wnd);
    return 0;
  case WM_WINDOWPOSCHANGED:
    if (lParam) PositionChanged(wnd, *reinterpret_cast<const WINDOWPOS*>(lParam));
    return 0;
  case WM_ACTIVATE:
    if (LoWord(wParam) != WA_INACTIVE && (!GetFocus() || GetTopLevel(GetFocus()) != wnd)) SetFocus(wnd);
    return 0;
  case WM_PAINT: {
    TPaintStruct ps;
    BeginPaint(wnd, ps);
    EndPaint(wnd, ps);
    return 0;
  }
  default:
    return 0;
  }
}
