#pragma once
// A desktop in memory, for tests and tools: windows with their pixels and shapes, a stacking order,
// input queued by the test, a virtual clock and snapshots.
//
// The clock starts at a fixed value and moves only when the program waits: a wait with a deadline
// and no input pending jumps the clock straight to the deadline, so animations run instantly and the
// same way every time. A wait with no deadline and no input can never end; the backend then calls
// OnIdle (which may queue input) and, when that queues nothing, raises EBackendStalled.
//
// Pointer input goes where a desktop would send it: to the topmost visible window whose shape
// contains the pointer, or, while the pointer is captured, to the window that took the press. A press
// on another window than the active one activates it first (focus events), as click-to-focus
// desktops do.

#include "platform/backend/Backend.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Region.h"

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

// The program waited for input that can never come.
class EBackendStalled : public std::logic_error {
public:
  EBackendStalled() : std::logic_error("the program waits for input but none is queued") {}
};

class THeadlessBackend : public TBackend {
public:
  explicit THeadlessBackend(TSize screen = {1024, 768});

  // TBackend
  TBackendWindow CreateWindow(const TRect& bounds, const TBackendWindowStyle& style,
                              const std::string& title) override;
  void DestroyWindow(TBackendWindow window) override;
  void SetWindowVisible(TBackendWindow window, bool visible) override;
  void SetWindowBounds(TBackendWindow window, const TRect& bounds) override;
  void SetWindowTitle(TBackendWindow window, const std::string& title) override;
  void SetWindowTopMost(TBackendWindow window, bool topMost) override;
  void MinimizeWindow(TBackendWindow window) override;
  TRect MaximizeWindow(TBackendWindow window) override;
  void RestoreWindow(TBackendWindow window) override;
  void SetWindowOwner(TBackendWindow window, TBackendWindow owner) override { State(window).Owner = owner; }
  void SetWindowModal(TBackendWindow window, bool modal) override { State(window).Modal = modal; }
  void SetWindowIcon(TBackendWindow window, const std::vector<const TBitmap*>& sizes) override;
  void ActivateWindow(TBackendWindow window) override;
  void SetWindowShape(TBackendWindow window, const TRegion* shape) override;
  void Present(TBackendWindow window, const TBitmap& pixels, const std::vector<TRect>& rects,
               int scale) override;
  TPoint PointerPosition() override { return FPointer; }
  void SetStandardCursor(TStandardCursor cursor) override;
  TBackendCursor CreateCursor(const TBitmap& image, TPoint hotSpot) override;
  void SetCursor(TBackendCursor cursor) override { FCursor = cursor; }
  void DestroyCursor(TBackendCursor cursor) override;
  void SetPointerVisible(bool visible) override { FPointerVisible = visible; }
  void SetPointerCapture(bool captured) override { FCaptured = captured; }
  bool PollEvent(TBackendEvent& event) override;
  bool WaitEvent(TBackendEvent& event, std::optional<uint32_t> deadline) override;
  uint32_t Ticks() override { return FNow; }
  TRect ScreenRect() override { return {0, 0, FScreen.Width, FScreen.Height}; }
  TRect WorkArea() override { return FWorkArea; }

  // Synthetic input, queued in order.
  void MoveMouse(TPoint screen);
  void MoveMouse(int x, int y) { MoveMouse(TPoint{x, y}); }
  void Press(TBackendButton button = TBackendButton::Left, int clicks = 1);
  void Release(TBackendButton button = TBackendButton::Left);
  void Click(TBackendButton button = TBackendButton::Left);
  // Two clicks, the second press reported as a double click.
  void DoubleClick(TBackendButton button = TBackendButton::Left);
  // Turns the wheel under the pointer: positive notches away from the user (up), negative towards.
  void Wheel(int notches);
  // letter: the key's letter in the layout where it is not ASCII (a Cyrillic one), else 0.
  void KeyDown(uint32_t key, uint32_t modifiers = 0, uint32_t letter = 0);
  void KeyUp(uint32_t key, uint32_t modifiers = 0);
  void TypeText(const std::string& ascii);
  void RequestClose(TBackendWindow window);
  // The user activates a window (as with a click on its frame).
  void Activate(TBackendWindow window);
  // The desktop changes a window's state on its own, as a task bar or a window manager does.
  void DesktopMinimize(TBackendWindow window);
  void DesktopMaximize(TBackendWindow window);
  void DesktopRestore(TBackendWindow window);
  void QueueEvent(const TBackendEvent& event) { FQueue.push_back(event); }
  bool HasPendingInput() const { return !FQueue.empty(); }
  std::function<void()> OnIdle;

  // The virtual clock.
  void AdvanceClock(uint32_t milliseconds) { FNow += milliseconds; }
  void SetWorkArea(const TRect& area) { FWorkArea = area; }

  // What the desktop shows.
  struct TWindowState {
    TRect Bounds;
    TBackendWindowStyle Style;
    std::string Title;
    bool Visible = false;
    TRect ShownAt; // the bounds the window had when it last became visible
    bool Minimized = false;
    bool Maximized = false;
    TRect NormalBounds; // where a window manager puts a maximized window back
    TBackendWindow Owner = 0;
    bool Modal = false;
    std::vector<TSize> IconSizes;
    std::optional<TRegion> Shape;
    TBitmap Screen; // the presented pixels, 32-bit, window-sized
    int PresentCount = 0;
    std::vector<TRect> LastPresented; // window pixels
  };
  const TWindowState& Window(TBackendWindow window) const;
  bool Exists(TBackendWindow window) const { return FWindows.count(window) != 0; }
  TBackendWindow ActiveWindow() const { return FActive; }
  // Visible windows from the bottom of the stack to the top.
  std::vector<TBackendWindow> StackingOrder() const;
  // The window the pointer would reach at a screen point, or 0.
  TBackendWindow WindowAt(TPoint screen) const;
  bool PointerVisible() const { return FPointerVisible; }
  bool PointerCaptured() const { return FCaptured; }
  TBackendCursor CurrentCursor() const { return FCursor; }
  TStandardCursor CurrentStandardCursor() const { return FStandardCursor; }
  struct TCursorState {
    TBitmap Image;
    TPoint HotSpot;
  };
  const TCursorState& Cursor(TBackendCursor cursor) const;

  // 24-bit snapshots: one window's presented pixels (outside its shape the desktop colour), or the
  // whole screen with every visible window in stacking order, each cut by its shape.
  TBitmap Snapshot(TBackendWindow window) const;
  TBitmap SnapshotScreen() const;
  static constexpr TColor DesktopColor = RGB(0, 128, 128);

private:
  TWindowState& State(TBackendWindow window);
  void SetActive(TBackendWindow window);
  void Raise(TBackendWindow window);
  void QueuePointer(TBackendEventKind kind, TBackendButton button, int clicks);
  static void Paint(TBitmap& target, const TWindowState& state);

  TSize FScreen;
  TRect FWorkArea;
  std::map<TBackendWindow, TWindowState> FWindows;
  std::vector<TBackendWindow> FStack; // bottom first
  TBackendWindow FNextWindow = 1;
  TBackendWindow FActive = 0;
  TBackendWindow FPointerWindow = 0; // where pointer events go while a button is held or captured
  int FButtonsDown = 0;
  std::deque<TBackendEvent> FQueue;
  uint32_t FNow = 100000;
  TPoint FPointer;
  bool FPointerVisible = true;
  bool FCaptured = false;
  TBackendCursor FCursor = 0;
  TBackendCursor FNextCursor = 1;
  std::map<TBackendCursor, TCursorState> FCursors;
  TStandardCursor FStandardCursor = TStandardCursor::Arrow;
};
