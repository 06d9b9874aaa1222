#pragma once
// Windows and window procedures: the window system the controls stand on.
//
// Top-level windows are backend windows; child windows are lightweight windows inside them, with
// their own procedure, bounds, invalid region, enabled state and visibility. A top-level window's
// bounds are screen coordinates, a child's are its parent's client coordinates. The client area of a
// window is its bounds less its non-client insets (the border width of a form).
//
// A window procedure is a WNDPROC value: GetWindowLong(GWL_WNDPROC) reads it, SetWindowLong replaces
// it, CallWindowProc calls one, and MakeObjectInstance binds a method taking the message record. The
// window's procedure is looked up anew for every message, so a replacement takes effect at once.

#include "platform/backend/Backend.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Messages.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TRegion;
class TWinControl;
struct TWnd;
using HWND = TWnd*;
struct TWndProcInstance;
using WNDPROC = TWndProcInstance*;
using LONG_PTR = intptr_t;

// A method that handles a message record (the form of a control's window procedure).
using TWndMethod = std::function<void(TMessage&)>;
// A plain window procedure.
using TWndProcFunc = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// Window styles.
constexpr uint32_t WS_CHILD = 0x40000000;
constexpr uint32_t WS_POPUP = 0x80000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_DISABLED = 0x08000000;
constexpr uint32_t WS_CAPTION = 0x00C00000; // decorated by the desktop
constexpr uint32_t WS_SYSMENU = 0x00080000;
constexpr uint32_t WS_THICKFRAME = 0x00040000;
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;
constexpr uint32_t WS_EX_TOPMOST = 0x00000008;
constexpr uint32_t WS_EX_TOOLWINDOW = 0x00000080;

constexpr int GWL_WNDPROC = -4;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_USERDATA = -21;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// SetWindowPos flags and stacking places.
constexpr uint32_t SWP_NOSIZE = 0x0001;
constexpr uint32_t SWP_NOMOVE = 0x0002;
constexpr uint32_t SWP_NOZORDER = 0x0004;
constexpr uint32_t SWP_NOACTIVATE = 0x0010;
constexpr uint32_t SWP_SHOWWINDOW = 0x0040;
constexpr uint32_t SWP_HIDEWINDOW = 0x0080;
constexpr uint32_t SWP_STATECHANGED = 0x8000;
inline const HWND HWND_TOP = nullptr;
// As the parent of CreateWindowEx: a window that only receives messages (timers, posted notices).
inline const HWND HWND_MESSAGE = reinterpret_cast<HWND>(-3);
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

// The LParam of WM_WINDOWPOSCHANGED points to this: the window's new bounds.
struct WINDOWPOS {
  HWND hwnd = nullptr;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  uint32_t flags = 0;
};

// Window procedures.
LRESULT CallWindowProc(WNDPROC proc, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
// An owned procedure that calls method with a message record; free it with FreeObjectInstance.
WNDPROC MakeObjectInstance(TWndMethod method);
// An owned procedure from a plain function; free it with FreeObjectInstance.
WNDPROC MakeProcInstance(TWndProcFunc func);
void FreeObjectInstance(WNDPROC proc);
// The system's default handling of every message, as a function and as a procedure value.
LRESULT DefWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
WNDPROC DefWindowProcInstance();
LONG_PTR GetWindowLong(HWND wnd, int index);
LONG_PTR SetWindowLong(HWND wnd, int index, LONG_PTR value); // returns the previous value

// Creation and lifetime. A child window needs a parent; a top-level window gets a backend window.
// control, when given, is the control the window belongs to (FindControl); kind tells the desktop
// what a top-level window is.
HWND CreateWindowEx(uint32_t exStyle, const std::string& text, uint32_t style, const TRect& bounds,
                    HWND parent, WNDPROC proc, TWinControl* control = nullptr,
                    TBackendWindowKind kind = TBackendWindowKind::Normal);
// Sends WM_DESTROY to the window and its children, then removes them.
bool DestroyWindow(HWND wnd);
bool IsWindow(HWND wnd);
// A message-only window whose procedure calls method; free it with DeallocateHWnd.
HWND AllocateHWnd(TWndMethod method);
void DeallocateHWnd(HWND wnd);
TWinControl* FindControl(HWND wnd);
HWND GetParent(HWND wnd);
HWND GetTopLevel(HWND wnd); // the top-level window that holds wnd (wnd itself when it is one)
// The backend's window behind a top-level window (for tests and the backend's own tools).
uint32_t GetBackendWindow(HWND wnd);
bool IsChild(HWND parent, HWND wnd);

// Messages.
LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
bool PostMessage(HWND wnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
void PostQuitMessage(int exitCode);

// Visibility, placement and state.
bool ShowWindow(HWND wnd, int command);
bool IsWindowVisible(HWND wnd); // the window and all its parents are visible
bool IsIconic(HWND wnd);
// Tells the desktop that a top-level window is modal: its owner cannot be used meanwhile.
void SetWindowModal(HWND wnd, bool modal);
// The pictures the desktop shows for a top-level window (32-bit, the fourth byte the opacity).
void SetWindowIcon(HWND wnd, const std::vector<TBitmap>& sizes);
bool IsZoomed(HWND wnd);
bool SetWindowPos(HWND wnd, HWND insertAfter, int x, int y, int cx, int cy, uint32_t flags);
bool MoveWindow(HWND wnd, int x, int y, int width, int height, bool repaint = true);
TRect GetWindowRect(HWND wnd); // screen coordinates
TRect GetClientRect(HWND wnd); // (0, 0, client width, client height)
// The bounds a maximized or minimized window goes back to.
TRect GetRestoreBounds(HWND wnd);
// A minimized window comes back from its icon maximized, whatever state it had before.
void RestoreToMaximized(HWND wnd);
// Sets the widths of the non-client border on each side (the client area shrinks by them).
void SetWindowInsets(HWND wnd, const TRect& insets);
TPoint ClientToScreen(HWND wnd, TPoint p);
TPoint ScreenToClient(HWND wnd, TPoint p);
void SetWindowText(HWND wnd, const std::string& text);
std::string GetWindowText(HWND wnd);
// The topmost visible, enabled child window of the top-level windows' hierarchy at a screen point,
// with the window regions of top-level windows taken into account.
HWND WindowFromPoint(TPoint screen);
// The screen position of the pointer event being handled (the pointer's position when none is).
TPoint GetMessagePos();
// Whether a modifier key (VK_SHIFT, VK_CONTROL, VK_MENU) was held at the keyboard event being
// handled or, between events, at the last one: negative when it was. Other keys answer 0.
int16_t GetKeyState(int virtualKey);
// Stacking of top-level windows, bottom first (visible or not).
std::vector<HWND> TopLevelWindows();

// Window regions. The window owns the region from now on (window coordinates); none removes it.
int SetWindowRgn(HWND wnd, std::optional<TRegion> region, bool redraw);
const TRegion* GetWindowRgn(HWND wnd);

// Enabled state, activation, keyboard focus and mouse capture.
bool EnableWindow(HWND wnd, bool enable); // returns whether it was disabled before
bool IsWindowEnabled(HWND wnd);
HWND GetActiveWindow();
HWND SetActiveWindow(HWND wnd);
HWND GetForegroundWindow();
bool SetForegroundWindow(HWND wnd);
HWND GetFocus();
HWND SetFocus(HWND wnd);
HWND GetCapture();
HWND SetCapture(HWND wnd);
bool ReleaseCapture();

// Timers: WM_TIMER to the window every elapse milliseconds, with the id in WParam.
uintptr_t SetTimer(HWND wnd, uintptr_t id, uint32_t elapse);
bool KillTimer(HWND wnd, uintptr_t id);
