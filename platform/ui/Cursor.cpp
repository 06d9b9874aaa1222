/*
 * Keeps the current cursor and the pointer's display count in one static state, and runs animated
 * cursors through a due time and a frame callback stored in the window system. SetCursor records
 * the cursor, rewinds it to frame 0 and calls ShowFrame. ShowFrame makes backend cursors for all
 * frames on first use and sets the current one. For more than one frame it also arms the next
 * step, whose callback advances the frame and calls ShowFrame again. Standard cursors sit in a
 * static table and DestroyCursor ignores them.
 */
#include "platform/ui/Cursor.h"

#include "platform/ui/WindowSystem.h"

#include <array>

struct TCursorData {
  bool Standard = false;
  TStandardCursor Shape = TStandardCursor::Arrow;
  std::vector<TCursorFrame> Frames;
  std::vector<TBackendCursor> Made; // backend cursors per frame, made when first shown
  int Frame = 0;
};

namespace {

struct TCursorState {
  HCURSOR Current = nullptr;
  // Starts at 0, so the pointer shows; each ShowCursor(false) lowers it and the pointer hides
  // below 0.
  int DisplayCount = 0;
};

TCursorState& State() {
  static TCursorState state;
  return state;
}

void ShowFrame(HCURSOR cursor) {
  TWindowSystem& ws = WindowSystem();
  // Cleared first so a standard or single-frame cursor leaves no step pending from the cursor
  // shown before.
  ws.CursorDue.reset();
  if (cursor->Standard) {
    ws.Backend.SetStandardCursor(cursor->Shape);
    return;
  }
  if (cursor->Frames.empty()) return;
  // All frames are made at once, so Made and Frames line up index for index and Frame indexes
  // both.
  if (cursor->Made.empty())
    for (const TCursorFrame& f : cursor->Frames)
      cursor->Made.push_back(ws.Backend.CreateCursor(f.Image, f.HotSpot));
  ws.Backend.SetCursor(cursor->Made[static_cast<std::size_t>(cursor->Frame)]);
  if (cursor->Frames.size() > 1) {
    // E.g. at tick 5000 with a 100 ms frame, the next frame is due at 5100.
    ws.CursorDue = ws.Backend.Ticks() + cursor->Frames[static_cast<std::size_t>(cursor->Frame)].Duration;
    ws.CursorFrame = [cursor] {
      // The callback holds a raw pointer, so it steps only while this cursor is still current.
      if (State().Current != cursor) return;
      // Wraps around: with 3 frames, frame 2 goes back to 0.
      cursor->Frame = (cursor->Frame + 1) % static_cast<int>(cursor->Frames.size());
      ShowFrame(cursor);
    };
  }
}

} // namespace

HCURSOR LoadStandardCursor(TStandardCursor shape) {
  // One entry per shape, indexed by the shape's numeric value, built once on first call.
  static std::array<TCursorData, 11> standard = [] {
    std::array<TCursorData, 11> all;
    for (std::size_t i = 0; i < all.size(); ++i) {
      all[i].Standard = true;
      all[i].Shape = static_cast<TStandardCursor>(i);
    }
    return all;
  }();
  return &standard[static_cast<std::size_t>(shape)];
}

HCURSOR CreateAnimatedCursor(std::vector<TCursorFrame> frames) {
  auto* cursor = new TCursorData;
  cursor->Frames = std::move(frames);
  return cursor;
}

void DestroyCursor(HCURSOR cursor) {
  // Null and standard cursors are left alone; only cursors from CreateAnimatedCursor are freed.
  if (!cursor || cursor->Standard) return;
  if (State().Current == cursor) {
    State().Current = nullptr;
    if (WindowSystemRunning()) {
      WindowSystem().CursorDue.reset();
      WindowSystem().Backend.SetStandardCursor(TStandardCursor::Arrow);
    }
  }
  // Backend cursors exist only if the cursor was shown, and are released only while the window
  // system runs.
  if (WindowSystemRunning())
    for (TBackendCursor c : cursor->Made)
      WindowSystem().Backend.DestroyCursor(c);
  delete cursor;
}

int FrameCount(HCURSOR cursor) {
  return cursor ? static_cast<int>(cursor->Frames.size()) : 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = State().Current;
  // Setting the current cursor again keeps its frame and timing; a null cursor changes nothing.
  if (cursor == old || !cursor) return old;
  State().Current = cursor;
  cursor->Frame = 0;
  ShowFrame(cursor);
  return old;
}

HCURSOR GetCursor() {
  return State().Current;
}

int ShowCursor(bool show) {
  TCursorState& s = State();
  // E.g. count 0 (shown), ShowCursor(false) gives -1 and hides the pointer; a second call gives -2
  // with no backend call.
  const bool wasShown = s.DisplayCount >= 0;
  s.DisplayCount += show ? 1 : -1;
  const bool shown = s.DisplayCount >= 0;
  if (shown != wasShown && WindowSystemRunning()) WindowSystem().Backend.SetPointerVisible(shown);
  return s.DisplayCount;
}

TPoint GetCursorPos() {
  return WindowSystem().Backend.PointerPosition();
}

void ResetCursors() {
  // Forgets the current cursor and sets the count back to 0 without touching the backend or
  // freeing any cursor.
  State() = TCursorState{};
}
