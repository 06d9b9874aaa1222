// The headless desktop itself: stacking with topmost windows, shapes in snapshots and pointer
// routing, and the virtual clock.

#include "platform/backend/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace {

void Fill(THeadlessBackend& desktop, TBackendWindow w, TColor color) {
  const auto& state = desktop.Window(w);
  TBitmap pixels(state.Bounds.Width(), state.Bounds.Height(), TPixelFormat::pf32bit);
  for (int y = 0; y < pixels.Height(); ++y)
    for (int x = 0; x < pixels.Width(); ++x)
      pixels.SetPixel(x, y, color);
  desktop.Present(w, pixels, {{0, 0, pixels.Width(), pixels.Height()}}, 1);
}

} // namespace

TEST(HeadlessBackend, SnapshotStacksWindowsCutByTheirShapes) {
  THeadlessBackend desktop({100, 80});
  const TBackendWindow top = desktop.CreateWindow({10, 10, 50, 50}, {.TopMost = true}, "top");
  const TBackendWindow normal = desktop.CreateWindow({30, 30, 90, 70}, {}, "normal");
  for (TBackendWindow w : {top, normal})
    desktop.SetWindowVisible(w, true);
  Fill(desktop, top, RGB(255, 0, 0));
  Fill(desktop, normal, RGB(0, 0, 255));
  desktop.ActivateWindow(normal); // a normal window never rises above a topmost one
  EXPECT_EQ(desktop.StackingOrder(), (std::vector<TBackendWindow>{normal, top}));

  const TRegion hole =
      TRegion::Combine(TRegion::Rect(0, 0, 40, 40), TRegion::Rect(20, 20, 40, 40), TCombineMode::Diff);
  desktop.SetWindowShape(top, &hole);
  const TBitmap screen = desktop.SnapshotScreen();
  EXPECT_EQ(screen.GetPixel(15, 15), RGB(255, 0, 0));               // the topmost window
  EXPECT_EQ(screen.GetPixel(45, 25), RGB(255, 0, 0));               // above the other one
  EXPECT_EQ(screen.GetPixel(45, 45), RGB(0, 0, 255));               // through its hole: the other
  EXPECT_EQ(screen.GetPixel(5, 5), THeadlessBackend::DesktopColor); // no window
  EXPECT_EQ(desktop.WindowAt({45, 45}), normal);                    // input goes through the hole too
  EXPECT_EQ(desktop.Snapshot(top).GetPixel(35, 35), THeadlessBackend::DesktopColor);
}

TEST(HeadlessBackend, ClockJumpsToTheDeadlineAndStallsWithoutInput) {
  THeadlessBackend desktop;
  TBackendEvent event;
  const uint32_t start = desktop.Ticks();
  EXPECT_FALSE(desktop.WaitEvent(event, start + 250));
  EXPECT_EQ(desktop.Ticks(), start + 250);
  EXPECT_FALSE(desktop.WaitEvent(event, start)); // a deadline passed already: no jump back
  EXPECT_EQ(desktop.Ticks(), start + 250);
  EXPECT_THROW(desktop.WaitEvent(event, std::nullopt), EBackendStalled);
  desktop.OnIdle = [&] { desktop.KeyDown('A'); };
  ASSERT_TRUE(desktop.WaitEvent(event, std::nullopt));
  EXPECT_EQ(event.Kind, TBackendEventKind::KeyDown);
}
