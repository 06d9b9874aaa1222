/*
 * Simulates a desktop in memory. Each window's state (bounds, style, shape and a 32-bit
 * device-pixel copy of what was presented) is kept in FWindows by id, FStack holds the stacking
 * order from bottom to top, and FQueue holds pending events. Tests drive input through MoveMouse,
 * Press, Release, the key methods and the Desktop* methods, which queue events as a desktop would,
 * and read them back through PollEvent or WaitEvent. Snapshot and SnapshotScreen lay the presented
 * pixels over a flat desktop colour in 24-bit pictures.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/gdi/Enlarge.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cstring>

// The work area starts as the whole screen, with no panels taken out.
THeadlessBackend::THeadlessBackend(TSize screen)
    : FScreen(screen), FWorkArea{0, 0, screen.Width, screen.Height} {}

// ---- windows ----

THeadlessBackend::TWindowState& THeadlessBackend::State(TBackendWindow window) {
  // Unknown ids throw instead of being looked up with operator[], which would create an entry, so
  // a call on a destroyed window fails loudly.
  auto it = FWindows.find(window);
  if (it == FWindows.end()) throw std::logic_error("headless backend: no such window");
  return it->second;
}

const THeadlessBackend::TWindowState& THeadlessBackend::Window(TBackendWindow window) const {
  auto it = FWindows.find(window);
  if (it == FWindows.end()) throw std::logic_error("headless backend: no such window");
  return it->second;
}

TBackendWindow THeadlessBackend::CreateWindow(const TRect& bounds, const TBackendWindowStyle& style,
                                              const std::string& title) {
  // Ids are handed out in increasing order from FNextWindow.
  const TBackendWindow id = FNextWindow++;
  TWindowState& state = FWindows[id];
  state.Bounds = bounds;
  state.Style = style;
  state.Title = title;
  // A negative width or height gives an empty backing picture rather than an invalid one.
  state.Screen = TBitmap(std::max(bounds.Width(), 0), std::max(bounds.Height(), 0), TPixelFormat::pf32bit);
  // The id is pushed on top first because Raise erases it and inserts it again, below the topmost
  // windows unless this one is topmost.
  FStack.push_back(id);
  Raise(id);
  return id;
}

void THeadlessBackend::DestroyWindow(TBackendWindow window) {
  // Queued events for the window are dropped and the active and pointer windows are cleared, so
  // nothing later names a dead id.
  FWindows.erase(window);
  std::erase(FStack, window);
  std::erase_if(FQueue, [window](const TBackendEvent& e) { return e.Window == window; });
  if (FActive == window) FActive = 0;
  if (FPointerWindow == window) FPointerWindow = 0;
}

void THeadlessBackend::SetWindowVisible(TBackendWindow window, bool visible) {
  TWindowState& state = State(window);
  // ShownAt records the bounds only when the window goes from hidden to visible, so showing a
  // window twice keeps the first record.
  if (visible && !state.Visible) state.ShownAt = state.Bounds;
  state.Visible = visible;
  // Showing also un-minimizes. Hiding the active window clears FActive directly, with no FocusLost
  // event, unlike SetActive.
  if (visible)
    state.Minimized = false;
  else if (FActive == window)
    FActive = 0;
}

void THeadlessBackend::SetWindowBounds(TBackendWindow window, const TRect& bounds) {
  TWindowState& state = State(window);
  // The backing picture is resized only when the size changes, so a plain move keeps its pixels.
  if (bounds.Width() != state.Bounds.Width() || bounds.Height() != state.Bounds.Height())
    state.Screen.SetSize(std::max(bounds.Width(), 0), std::max(bounds.Height(), 0));
  state.Bounds = bounds;
}

void THeadlessBackend::SetWindowTitle(TBackendWindow window, const std::string& title) {
  State(window).Title = title;
}

void THeadlessBackend::SetWindowTopMost(TBackendWindow window, bool topMost) {
  // Changing the flag moves the window to the top of its new layer.
  State(window).Style.TopMost = topMost;
  Raise(window);
}

// Unlike DesktopMinimize, this queues no event and does not go through SetActive.
void THeadlessBackend::MinimizeWindow(TBackendWindow window) {
  State(window).Minimized = true;
  if (FActive == window) FActive = 0;
}

TRect THeadlessBackend::MaximizeWindow(TBackendWindow window) {
  TWindowState& state = State(window);
  // NormalBounds is saved only on the first maximize, so maximizing twice still keeps the bounds
  // that DesktopRestore later uses.
  if (!state.Maximized) state.NormalBounds = state.Bounds;
  state.Maximized = true;
  // No events are queued here, unlike DesktopMaximize.
  SetWindowBounds(window, FWorkArea);
  return FWorkArea;
}

// Only the flags are cleared; the bounds are not put back.
void THeadlessBackend::RestoreWindow(TBackendWindow window) {
  TWindowState& state = State(window);
  state.Minimized = false;
  state.Maximized = false;
}

void THeadlessBackend::SetWindowIcon(TBackendWindow window, const std::vector<const TBitmap*>& sizes) {
  TWindowState& state = State(window);
  state.IconSizes.clear();
  // Only the size of each picture is kept.
  for (const TBitmap* picture : sizes)
    state.IconSizes.push_back({picture->Width(), picture->Height()});
}

void THeadlessBackend::ActivateWindow(TBackendWindow window) {
  // Called for its check alone: an unknown id throws. Focus moves without any FocusLost or
  // FocusGained events.
  State(window);
  Raise(window);
  FActive = window;
}

// Moves a window to the top of its layer: topmost windows stay above the others.
void THeadlessBackend::Raise(TBackendWindow window) {
  std::erase(FStack, window);
  const bool topMost = FWindows.at(window).Style.TopMost;
  // Topmost windows go to the very end. Others go just before the first topmost window: with stack
  // [A, T] and T topmost, raising B gives [A, B, T].
  auto pos = FStack.end();
  if (!topMost)
    pos = std::find_if(FStack.begin(), FStack.end(),
                       [this](TBackendWindow w) { return FWindows.at(w).Style.TopMost; });
  FStack.insert(pos, window);
}

void THeadlessBackend::SetWindowShape(TBackendWindow window, const TRegion* shape) {
  TWindowState& state = State(window);
  // A clone is kept, so the caller's region may go away after the call.
  if (shape)
    state.Shape = shape->Clone();
  else
    state.Shape.reset();
}

void THeadlessBackend::Present(TBackendWindow window, const TBitmap& pixels, const std::vector<TRect>& rects,
                               int scale) {
  TWindowState& state = State(window);
  // A change of picture size or scale replaces the backing picture with a new one of picture size
  // times scale.
  if (state.Screen.Width() != pixels.Width() * scale || state.Screen.Height() != pixels.Height() * scale)
    state.Screen = TBitmap(pixels.Width() * scale, pixels.Height() * scale, TPixelFormat::pf32bit);
  const TRect whole{0, 0, pixels.Width(), pixels.Height()};
  state.LastPresented.clear();
  for (const TRect& r : rects) {
    // Copying is clipped to the picture, but LastPresented records each rectangle unclipped in
    // device pixels: {2, 3, 5, 4} at scale 2 becomes {4, 6, 10, 8}.
    const TRect clipped = r.Intersected(whole);
    if (!clipped.IsEmpty())
      EnlargePixels(pixels.ScanLine(clipped.Top) + clipped.Left * 4, pixels.RowBytes(), clipped.Width(),
                    clipped.Height(), scale,
                    state.Screen.ScanLine(clipped.Top * scale) + clipped.Left * scale * 4,
                    state.Screen.RowBytes());
    state.LastPresented.push_back({r.Left * scale, r.Top * scale, r.Right * scale, r.Bottom * scale});
  }
  // PresentCount counts every call, even one with no rectangles.
  ++state.PresentCount;
}

// ---- cursors ----

void THeadlessBackend::SetStandardCursor(TStandardCursor cursor) {
  FStandardCursor = cursor;
  // A standard cursor replaces any custom one.
  FCursor = 0;
}

TBackendCursor THeadlessBackend::CreateCursor(const TBitmap& image, TPoint hotSpot) {
  const TBackendCursor id = FNextCursor++;
  // The image is cloned, so the caller may free it.
  FCursors[id] = {image.Clone(), hotSpot};
  return id;
}

const THeadlessBackend::TCursorState& THeadlessBackend::Cursor(TBackendCursor cursor) const {
  auto it = FCursors.find(cursor);
  if (it == FCursors.end()) throw std::logic_error("headless backend: no such cursor");
  return it->second;
}

void THeadlessBackend::DestroyCursor(TBackendCursor cursor) {
  FCursors.erase(cursor);
  // Destroying the current cursor leaves no custom cursor set.
  if (FCursor == cursor) FCursor = 0;
}

// ---- input ----

std::vector<TBackendWindow> THeadlessBackend::StackingOrder() const {
  std::vector<TBackendWindow> result;
  // From bottom to top, leaving out windows that are hidden or minimized.
  for (TBackendWindow w : FStack) {
    const TWindowState& s = FWindows.at(w);
    if (s.Visible && !s.Minimized) result.push_back(w);
  }
  return result;
}

TBackendWindow THeadlessBackend::WindowAt(TPoint screen) const {
  const std::vector<TBackendWindow> order = StackingOrder();
  // The search starts at the top, and the shape is tested in window coordinates.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const TWindowState& s = FWindows.at(*it);
    if (!s.Bounds.Contains(screen)) continue;
    if (s.Shape && !s.Shape->Contains(screen.X - s.Bounds.Left, screen.Y - s.Bounds.Top)) continue;
    return *it;
  }
  return 0;
}

void THeadlessBackend::SetActive(TBackendWindow window) {
  // Activating the window that is already active queues nothing. Otherwise FocusLost comes before
  // FocusGained, and window 0 only takes the focus away.
  if (window == FActive) return;
  if (FActive) FQueue.push_back({.Kind = TBackendEventKind::FocusLost, .Window = FActive});
  FActive = window;
  if (window) {
    Raise(window);
    FQueue.push_back({.Kind = TBackendEventKind::FocusGained, .Window = window});
  }
}

void THeadlessBackend::MoveMouse(TPoint screen) {
  FPointer = screen;
  const TBackendWindow under = WindowAt(screen);
  // While a button is down or the pointer is captured, moves keep going to the window that had the
  // pointer and no PointerLeft is queued; a drag from A onto B sends its moves to A.
  const bool held = FButtonsDown > 0 || FCaptured;
  const TBackendWindow target = held && FPointerWindow ? FPointerWindow : under;
  // When nothing is held, leaving a window for another window, or for no window at all, tells the
  // old window first.
  if (!held && FPointerWindow && FPointerWindow != under)
    FQueue.push_back({.Kind = TBackendEventKind::PointerLeft, .Window = FPointerWindow});
  if (!held) FPointerWindow = under;
  if (target) FQueue.push_back({.Kind = TBackendEventKind::MouseMove, .Window = target, .Screen = screen});
}

void THeadlessBackend::QueuePointer(TBackendEventKind kind, TBackendButton button, int clicks) {
  TBackendWindow target = FPointerWindow;
  // Only the first button going down picks the window under the pointer and activates it, so the
  // focus events come before its ButtonDown; further presses go to the same window.
  if (kind == TBackendEventKind::ButtonDown && FButtonsDown == 0) {
    target = WindowAt(FPointer);
    FPointerWindow = target;
    if (target && target != FActive) SetActive(target);
  }
  FButtonsDown += kind == TBackendEventKind::ButtonDown ? 1 : -1;
  // The count is kept at 0 or more, so a release with no press before it does not leave it
  // negative.
  FButtonsDown = std::max(FButtonsDown, 0);
  // Events with no window under the pointer are dropped, but the button count is still updated.
  if (target)
    FQueue.push_back(
        {.Kind = kind, .Window = target, .Screen = FPointer, .Button = button, .Clicks = clicks});
}

void THeadlessBackend::Press(TBackendButton button, int clicks) {
  QueuePointer(TBackendEventKind::ButtonDown, button, clicks);
}

void THeadlessBackend::Release(TBackendButton button) {
  QueuePointer(TBackendEventKind::ButtonUp, button, 1);
}

void THeadlessBackend::Click(TBackendButton button) {
  Press(button);
  Release(button);
}

void THeadlessBackend::DoubleClick(TBackendButton button) {
  Click(button);
  // The second press carries Clicks 2, as the ButtonDown contract asks for a double click.
  Press(button, 2);
  Release(button);
}

void THeadlessBackend::Wheel(int notches) {
  // The wheel always goes to the window under the pointer, even while a button is held.
  if (const TBackendWindow target = WindowAt(FPointer))
    FQueue.push_back(
        {.Kind = TBackendEventKind::Wheel, .Window = target, .Screen = FPointer, .Notches = notches});
}

void THeadlessBackend::KeyDown(uint32_t key, uint32_t modifiers, uint32_t letter) {
  // Key events go to FActive even when it is 0, that is, when no window is active.
  FQueue.push_back({.Kind = TBackendEventKind::KeyDown,
                    .Window = FActive,
                    .Key = key,
                    .Char = letter,
                    .Modifiers = modifiers});
}

void THeadlessBackend::KeyUp(uint32_t key, uint32_t modifiers) {
  FQueue.push_back({.Kind = TBackendEventKind::KeyUp, .Window = FActive, .Key = key, .Modifiers = modifiers});
}

void THeadlessBackend::TypeText(const std::string& ascii) {
  // Each byte becomes one Char event.
  for (unsigned char c : ascii)
    FQueue.push_back({.Kind = TBackendEventKind::Char, .Window = FActive, .Char = c});
}

void THeadlessBackend::RequestClose(TBackendWindow window) {
  FQueue.push_back({.Kind = TBackendEventKind::CloseRequest, .Window = window});
}

void THeadlessBackend::Activate(TBackendWindow window) {
  SetActive(window);
}

// Unlike MinimizeWindow, this takes the focus away through SetActive, which queues FocusLost, and
// then queues Minimized.
void THeadlessBackend::DesktopMinimize(TBackendWindow window) {
  State(window).Minimized = true;
  if (FActive == window) SetActive(0);
  FQueue.push_back({.Kind = TBackendEventKind::Minimized, .Window = window});
}

void THeadlessBackend::DesktopMaximize(TBackendWindow window) {
  TWindowState& state = State(window);
  // Queues Maximized, then Resized carrying the work area, after the bounds have changed.
  if (!state.Maximized) state.NormalBounds = state.Bounds;
  state.Maximized = true;
  FQueue.push_back({.Kind = TBackendEventKind::Maximized, .Window = window});
  SetWindowBounds(window, FWorkArea);
  FQueue.push_back({.Kind = TBackendEventKind::Resized, .Window = window, .Bounds = FWorkArea});
}

void THeadlessBackend::DesktopRestore(TBackendWindow window) {
  TWindowState& state = State(window);
  // Coming back from an icon only clears Minimized, and a maximized window stays maximized. Coming
  // back from maximized puts NormalBounds back and queues Resized.
  const bool fromIcon = state.Minimized;
  state.Minimized = false;
  FQueue.push_back({.Kind = TBackendEventKind::Restored, .Window = window});
  if (fromIcon || !state.Maximized) return;
  state.Maximized = false;
  SetWindowBounds(window, state.NormalBounds);
  FQueue.push_back({.Kind = TBackendEventKind::Resized, .Window = window, .Bounds = state.NormalBounds});
}

bool THeadlessBackend::PollEvent(TBackendEvent& event) {
  if (FQueue.empty()) return false;
  event = FQueue.front();
  FQueue.pop_front();
  return true;
}

bool THeadlessBackend::WaitEvent(TBackendEvent& event, std::optional<uint32_t> deadline) {
  // Queued events come first.
  if (PollEvent(event)) return true;
  if (deadline) {
    // No real sleep: the clock jumps to the deadline only when it lies ahead. The signed
    // difference handles wrap: FNow 0xFFFFFFF0 and deadline 0x10 differ by 0x20, so the clock
    // jumps.
    if (static_cast<int32_t>(*deadline - FNow) > 0) FNow = *deadline;
    return false;
  }
  // Without a deadline, OnIdle gets one chance to queue something; if the queue is still empty, a
  // real wait would never return, so the call throws EBackendStalled.
  if (OnIdle) OnIdle();
  if (PollEvent(event)) return true;
  throw EBackendStalled();
}

// ---- snapshots ----

void THeadlessBackend::Paint(TBitmap& target, const TWindowState& state) {
  const TRect& b = state.Bounds;
  // Copies the three colour bytes of each 32-bit pixel into the 24-bit target without blending in
  // the fourth byte, skipping pixels outside the target or outside the shape.
  for (int y = 0; y < state.Screen.Height(); ++y) {
    const int sy = b.Top + y;
    if (sy < 0 || sy >= target.Height()) continue;
    const uint8_t* src = state.Screen.ScanLine(y);
    uint8_t* dst = target.ScanLine(sy);
    for (int x = 0; x < state.Screen.Width(); ++x) {
      const int sx = b.Left + x;
      if (sx < 0 || sx >= target.Width()) continue;
      if (state.Shape && !state.Shape->Contains(x, y)) continue;
      std::memcpy(dst + sx * 3, src + x * 4, 3);
    }
  }
}

static TBitmap DesktopPicture(int width, int height) {
  TBitmap picture(width, height, TPixelFormat::pf24bit);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = picture.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      // Each 24-bit pixel is stored as blue, green, red.
      row[x * 3 + 0] = GetBValue(THeadlessBackend::DesktopColor);
      row[x * 3 + 1] = GetGValue(THeadlessBackend::DesktopColor);
      row[x * 3 + 2] = GetRValue(THeadlessBackend::DesktopColor);
    }
  }
  return picture;
}

TBitmap THeadlessBackend::Snapshot(TBackendWindow window) const {
  const TWindowState& state = Window(window);
  TBitmap picture = DesktopPicture(state.Screen.Width(), state.Screen.Height());
  // A local copy placed at (0, 0) lets Paint draw the window alone on a picture the size of its
  // backing picture.
  TWindowState local;
  local.Bounds = {0, 0, state.Bounds.Width(), state.Bounds.Height()};
  local.Screen = state.Screen.Clone();
  if (state.Shape) local.Shape = state.Shape->Clone();
  Paint(picture, local);
  return picture;
}

TBitmap THeadlessBackend::SnapshotScreen() const {
  TBitmap picture = DesktopPicture(FScreen.Width, FScreen.Height);
  // Windows are painted from bottom to top, so higher windows cover lower ones; hidden and
  // minimized windows are left out.
  for (TBackendWindow w : StackingOrder())
    Paint(picture, FWindows.at(w));
  return picture;
}
