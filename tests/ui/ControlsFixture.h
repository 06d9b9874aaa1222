#pragma once
// Helpers for the tests of the standard controls and dialogs: scripted steps for the modal loops and
// looking at what was drawn.

#include "UiFixture.h"

#include <deque>
#include <functional>

class ControlsTest : public UiTest {
protected:
  // Each time the program waits for input that is not there (inside a modal loop), the next step
  // runs; a step queues input or checks the state. Running out of steps fails the wait.
  void Script(std::vector<std::function<void()>> steps) {
    Steps.assign(steps.begin(), steps.end());
    Desktop->OnIdle = [this] {
      if (Steps.empty()) return;
      auto step = std::move(Steps.front());
      Steps.pop_front();
      step();
    };
  }
  bool ScriptDone() const { return Steps.empty(); }

  // The smallest rectangle holding every screen pixel of rect whose colour is not background; empty
  // when there is none.
  TRect InkBox(const TRect& rect, TColor background) {
    const TBitmap screen = Desktop->SnapshotScreen();
    TRect box{rect.Right, rect.Bottom, rect.Left, rect.Top};
    for (int y = rect.Top; y < rect.Bottom; ++y)
      for (int x = rect.Left; x < rect.Right; ++x)
        if (screen.GetPixel(x, y) != background) {
          box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                 std::max(box.Bottom, y + 1)};
        }
    return box.IsEmpty() ? TRect{} : box;
  }
  // The screen pixels of a rectangle, row after row.
  std::vector<TColor> Pixels(const TRect& rect) {
    const TBitmap screen = Desktop->SnapshotScreen();
    std::vector<TColor> pixels;
    for (int y = rect.Top; y < rect.Bottom; ++y)
      for (int x = rect.Left; x < rect.Right; ++x)
        pixels.push_back(screen.GetPixel(x, y));
    return pixels;
  }
  void ClickOn(TControl& control, TBackendButton button = TBackendButton::Left) {
    const TPoint p = control.ClientToScreen({control.Width() / 2, control.Height() / 2});
    ClickAt(p.X, p.Y, button);
  }

  std::deque<std::function<void()>> Steps;
};
