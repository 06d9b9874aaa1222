#pragma once
// The one interface between the platform layer and a desktop: top-level windows showing a 32-bit
// backing picture and cut by a shape, pointer and keyboard input, cursors, the tick counter and the
// wait for the next event. Two implementations: sdl/ (the real desktop) and headless/ (tests and
// tools), and one decorator, TScaledBackend, that enlarges either for dense screens. Nothing here names
// an SDL or X11 type.
//
// Coordinates: window bounds and pointer positions are screen pixels; a window's shape and the
// rectangles it presents are in window pixels, (0, 0) being the window's top-left corner. Right and
// bottom edges are exclusive.

#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TBitmap;
class TRegion;

using TBackendWindow = uint32_t; // 0: no window
using TBackendCursor = uint32_t; // 0: no cursor

enum class TBackendButton { Left, Right, Middle };

// Modifier keys held during an input event.
constexpr uint32_t kmShift = 1;
constexpr uint32_t kmCtrl = 2;
constexpr uint32_t kmAlt = 4;

enum class TBackendEventKind {
  MouseMove,    // Screen
  ButtonDown,   // Screen, Button, Clicks (2 for the second press of a double click)
  ButtonUp,     // Screen, Button
  Wheel,        // Screen, Notches: the wheel turned, away from the user (up) for positive notches
  PointerLeft,  // the pointer left Window
  KeyDown,      // Key (virtual-key code), Modifiers
  KeyUp,        // Key, Modifiers
  Char,         // Char (a Unicode code point typed as text)
  CloseRequest, // the user asked the desktop to close Window
  FocusGained,  // Window became the desktop's active window
  FocusLost,    // Window stopped being the active window
  Exposed,      // Window's pixels must be presented again
  Moved,        // the desktop moved Window; Bounds holds its new bounds
  Resized,      // the desktop resized Window; Bounds holds its new bounds
  Minimized,    // the desktop iconified Window (a task bar, a window manager's button)
  Maximized,    // the desktop maximized Window; its bounds follow as Moved and Resized
  Restored,     // the desktop brought Window back from minimized or maximized to its normal state
  Quit,         // the desktop session asks the program to end
};

struct TBackendEvent {
  TBackendEventKind Kind = TBackendEventKind::MouseMove;
  TBackendWindow Window = 0;
  TPoint Screen{};
  TBackendButton Button = TBackendButton::Left;
  int Clicks = 1;
  int Notches = 0;
  uint32_t Key = 0;  // KeyDown and KeyUp: the virtual key
  uint32_t Char = 0; // Char: the character typed; KeyDown: the key's letter where it is not ASCII, or 0
  uint32_t Modifiers = 0;
  TRect Bounds{};
};

// What a top-level window is to the desktop, which treats each kind its own way.
enum class TBackendWindowKind {
  Normal,       // an application window with a place in the task bar
  Dialog,       // belongs to its owner window; no task-bar entry of its own
  Popup,        // a popup menu: never managed by a window manager, never given the keyboard
  Hint,         // a hint: never managed, never given the keyboard
  Notification, // stays on top, out of the task bar and pager, never given the keyboard
};

struct TBackendWindowStyle {
  bool Decorated = false; // a frame and title bar from the desktop; false: borderless
  bool TopMost = false;   // stays above normal windows
  bool Resizable = false; // the desktop's frame may resize it
  bool Minimizable = true;
  bool Maximizable = true;
  TBackendWindowKind Kind = TBackendWindowKind::Normal;
};

enum class TStandardCursor {
  Arrow,
  IBeam,
  Wait,
  Cross,
  SizeNWSE,
  SizeNESW,
  SizeWE,
  SizeNS,
  SizeAll,
  No,
  Hand
};

class TBackend {
public:
  virtual ~TBackend() = default;

  // Top-level windows. A new window is hidden.
  virtual TBackendWindow CreateWindow(const TRect& bounds, const TBackendWindowStyle& style,
                                      const std::string& title) = 0;
  virtual void DestroyWindow(TBackendWindow window) = 0;
  virtual void SetWindowVisible(TBackendWindow window, bool visible) = 0;
  virtual void SetWindowBounds(TBackendWindow window, const TRect& bounds) = 0;
  virtual void SetWindowTitle(TBackendWindow window, const std::string& title) = 0;
  virtual void SetWindowTopMost(TBackendWindow window, bool topMost) = 0;
  // Iconifies the window; without a window manager to keep an icon the window is simply hidden.
  virtual void MinimizeWindow(TBackendWindow window) = 0;
  // Asks the desktop to maximize the window and returns the bounds it is expected to get (the work
  // area). A window manager may decide otherwise; it then reports Moved and Resized.
  virtual TRect MaximizeWindow(TBackendWindow window) = 0;
  // Brings a minimized or maximized window back to its normal state.
  virtual void RestoreWindow(TBackendWindow window) = 0;
  // The window a dialog belongs to (0: none); the desktop keeps a dialog above its owner.
  virtual void SetWindowOwner(TBackendWindow window, TBackendWindow owner) = 0;
  // While modal, the desktop keeps the owner from being used (a window manager's own controls).
  virtual void SetWindowModal(TBackendWindow window, bool modal) = 0;
  // The picture the desktop shows for the window (task bar, switcher), in as many sizes as given;
  // 32-bit pictures whose fourth byte is the opacity.
  virtual void SetWindowIcon(TBackendWindow window, const std::vector<const TBitmap*>& sizes) = 0;
  // Raises the window above the others and gives it the keyboard.
  virtual void ActivateWindow(TBackendWindow window) = 0;
  // Cuts the window to the region (window coordinates); no region makes it rectangular again.
  virtual void SetWindowShape(TBackendWindow window, const TRegion* shape) = 0;
  // Copies the given rectangles (picture coordinates) of the 32-bit picture to the screen. The window is
  // scale times the picture's size, and each picture pixel is shown as a scale × scale block, with no
  // smoothing: 1 for a window-sized picture, more for dense screens.
  virtual void Present(TBackendWindow window, const TBitmap& pixels, const std::vector<TRect>& rects,
                       int scale) = 0;

  // The pointer.
  virtual TPoint PointerPosition() = 0;
  virtual void SetStandardCursor(TStandardCursor cursor) = 0;
  // A cursor from a 32-bit picture whose fourth byte is the opacity (0 transparent, 255 opaque).
  virtual TBackendCursor CreateCursor(const TBitmap& image, TPoint hotSpot) = 0;
  virtual void SetCursor(TBackendCursor cursor) = 0;
  virtual void DestroyCursor(TBackendCursor cursor) = 0;
  virtual void SetPointerVisible(bool visible) = 0;
  // While captured, pointer events keep arriving when the pointer leaves the program's windows.
  virtual void SetPointerCapture(bool captured) = 0;

  // Events and time. PollEvent never waits. WaitEvent sleeps until an event arrives or the tick
  // counter reaches the deadline (none: no limit); it returns false when it returns without an
  // event. The tick counter is in milliseconds and wraps at 32 bits.
  virtual bool PollEvent(TBackendEvent& event) = 0;
  virtual bool WaitEvent(TBackendEvent& event, std::optional<uint32_t> deadline) = 0;
  virtual uint32_t Ticks() = 0;

  // The desktop: the whole screen and the part of it that windows may fill (without panels).
  virtual TRect ScreenRect() = 0;
  virtual TRect WorkArea() = 0;
};
