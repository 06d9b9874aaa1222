#pragma once
// The window system's own state: window records, the stacking of top-level windows, the posted
// message queue, timers, activation, focus and capture. Private to platform/ui; everything else
// goes through Window.h, Paint.h and MessageLoop.h.

#include "platform/backend/Backend.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Region.h"
#include "platform/ui/Window.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

enum class TShowState { Normal, Minimized, Maximized };

struct TWnd {
  WNDPROC Proc = nullptr;
  HWND Parent = nullptr;
  std::vector<HWND> Children; // bottom of the stacking first
  TRect Bounds;               // screen coordinates for a top-level window, parent client ones for a child
  TRect Insets;               // non-client widths on each side
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  LONG_PTR UserData = 0;
  bool Visible = false;
  bool Enabled = true;
  bool Destroying = false;
  bool MessageOnly = false;
  WNDPROC OwnedProc = nullptr; // freed with the window (AllocateHWnd)
  std::string Text;
  TWinControl* Control = nullptr;
  std::optional<TRegion> Region; // window coordinates

  // What must be painted, in client coordinates, and whether the background is erased first.
  TRegion Invalid;
  bool Erase = false;
  bool NcInvalid = false; // the non-client border must be painted again

  // Top-level windows only.
  TBackendWindow Backend = 0;
  TBitmap Backing; // 32-bit, window-sized
  TShowState State = TShowState::Normal;
  TBackendWindowKind Kind = TBackendWindowKind::Normal;
  bool MaximizedBeforeMinimize = false;
  TRect RestoreBounds;

  bool IsTopLevel() const { return Parent == nullptr && !MessageOnly; }
  TSize ClientSize() const {
    return {Bounds.Width() - Insets.Left - Insets.Right, Bounds.Height() - Insets.Top - Insets.Bottom};
  }
};

struct TWndProcInstance {
  TWndProcFunc Func;
};

struct TPostedMessage {
  HWND Wnd;
  UINT Msg;
  WPARAM WParam;
  LPARAM LParam;
};

struct TTimerRecord {
  HWND Wnd;
  uintptr_t Id;
  uint32_t Interval;
  uint32_t Due;
};

class TWindowSystem {
public:
  explicit TWindowSystem(TBackend& backend) : Backend(backend) {}

  TBackend& Backend;
  std::vector<std::unique_ptr<TWnd>> Windows;
  std::vector<HWND> TopLevels; // stacking order, bottom first
  std::deque<TPostedMessage> Posted;
  std::deque<TBackendEvent> Input; // backend events taken while waiting, not yet handled
  std::vector<TTimerRecord> Timers;
  std::vector<HWND> ActivationHistory; // most recently active last
  HWND Active = nullptr;
  HWND Focus = nullptr;
  HWND Capture = nullptr;
  HWND Hover = nullptr; // the window the pointer was last over
  std::optional<TPoint> MessagePos;
  uint32_t ButtonsDown = 0;  // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON
  uint32_t KeyModifiers = 0; // kmShift, kmCtrl, kmAlt at the last keyboard event
  // The animated cursor's next frame: when it is due and what shows it.
  std::optional<uint32_t> CursorDue;
  std::function<void()> CursorFrame;
  std::function<void(HWND, TPoint)> PointerObserver;
  std::function<void(HWND, UINT, WPARAM)> InputObserver;
  bool QuitPosted = false;
  int ExitCode = 0;

  HWND FindByBackend(TBackendWindow window) const;
};

// The running window system; raises a logic error when none is started.
TWindowSystem& WindowSystem();
bool WindowSystemRunning();
void StartWindowSystem(TBackend& backend);
void StopWindowSystem();

// Internal helpers shared by the units of the window system.
TWnd& Rec(HWND wnd); // raises when wnd is not a live window
// The position of wnd's client origin in its top-level window's coordinates.
TPoint ClientOriginInTopLevel(HWND wnd);
// Moves the activation to wnd (or nowhere) and sends WM_ACTIVATE to both sides; the backend is told
// only when fromBackend is false.
void ChangeActivation(HWND wnd, bool fromBackend, WPARAM how = WA_ACTIVE);
// The most recently active window, other than leaving, that can take the activation now.
HWND NextToActivate(HWND leaving);
// The pointer stops hovering over wnd and its children (it was disabled, hidden behind a modal
// window): the control under it hears WM_MOUSELEAVE, and hints forget it.
void LeaveHover(HWND wnd);
// The desktop minimized, maximized or restored a top-level window on its own (a task bar, a window
// manager): the window hears of it as of a change the program made.
void DesktopChangedState(HWND wnd, TShowState state);
// Sends WM_WINDOWPOSCHANGED for a new position or size of wnd (already stored).
void NotifyPosChanged(HWND wnd, uint32_t flags);
// Forgets the cursor shown and the pointer's display count (the window system stops).
void ResetCursors();
// Marks all of wnd and its children invalid (erasing).
void InvalidateAll(HWND wnd);
