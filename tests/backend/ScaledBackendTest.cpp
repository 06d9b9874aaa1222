// The backend for dense screens on the headless desktop: what goes down is multiplied, what comes up
// is divided toward the top-left, and pictures arrive as blocks.

#include "platform/backend/ScaledBackend.h"

#include "platform/backend/headless/HeadlessBackend.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Uses a 2048 by 1536 headless desktop behind a scaled backend with factor 2. Desktop is kept as a
// raw pointer to the desktop whose ownership moves into Scaled, so it stays valid while Scaled
// lives.
class ScaledBackend : public testing::Test {
protected:
  ScaledBackend() {
    auto desktop = std::make_unique<THeadlessBackend>(TSize{2048, 1536});
    Desktop = desktop.get();
    Scaled = std::make_unique<TScaledBackend>(std::move(desktop), 2);
  }

  // Records a failure when no event is waiting, and then returns a default event.
  TBackendEvent Next() {
    TBackendEvent event;
    EXPECT_TRUE(Scaled->PollEvent(event));
    return event;
  }

  THeadlessBackend* Desktop = nullptr;
  std::unique_ptr<TScaledBackend> Scaled;
};

// A picture whose every pixel differs from its neighbours.
TBitmap Pattern(int width, int height) {
  // Within the sizes used here, every channel stays below 256, and each one changes with x, y or
  // both.
  TBitmap picture(width, height, TPixelFormat::pf32bit);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.SetPixel(x, y, RGB(x * 7, y * 11, (x + y) * 3));
  return picture;
}

} // namespace

// ScaleDown is floor division. For example, -3 / 2 gives -2, where truncation would give -1, and
// INT_MIN + 1 floors to INT_MIN / 2.
TEST(ScaleDown, RoundsTowardTheTopLeftAtEveryEdge) {
  struct {
    int Value, Scale, Expected;
  } const cases[] = {
      {0, 2, 0},
      {1, 2, 0},
      {2, 2, 1},
      {3, 2, 1},
      {2047, 2, 1023},
      {2048, 2, 1024},
      {-1, 2, -1},
      {-2, 2, -1},
      {-3, 2, -2},
      {-4, 2, -2},
      {2, 3, 0},
      {3, 3, 1},
      {-1, 3, -1},
      {-3, 3, -1},
      {-4, 3, -2},
      {5, 1, 5},
      {-5, 1, -5},
      {INT_MAX, 2, INT_MAX / 2},
      {INT_MIN, 2, INT_MIN / 2},
      {INT_MIN + 1, 2, INT_MIN / 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScaleDown(c.Value, c.Scale), c.Expected) << c.Value << " / " << c.Scale;
}

TEST_F(ScaledBackend, WindowsAreMadeAndMovedInDevicePixels) {
  const TBackendWindow w = Scaled->CreateWindow({10, 20, 110, 70}, {}, "w");
  // Every edge is doubled, negative ones too, so -5 becomes -10.
  EXPECT_EQ(Desktop->Window(w).Bounds, (TRect{20, 40, 220, 140}));
  Scaled->SetWindowBounds(w, {-5, 3, 45, 8});
  EXPECT_EQ(Desktop->Window(w).Bounds, (TRect{-10, 6, 90, 16}));
}

TEST_F(ScaledBackend, TheShapeCoversEachGamePixelsBlock) {
  const TBackendWindow w = Scaled->CreateWindow({0, 0, 40, 30}, {}, "w");
  const TRegion shape =
      TRegion::Combine(TRegion::Ellipse({0, 0, 40, 30}), TRegion::Rect(10, 10, 20, 20), TCombineMode::Diff);
  Scaled->SetWindowShape(w, &shape);
  const TRegion& device = *Desktop->Window(w).Shape;
  // The loops reach one device pixel past each side of the 80 by 60 device area. A device pixel
  // must be inside exactly when the game pixel it floors to is inside.
  for (int y = -1; y <= 60; ++y)
    for (int x = -1; x <= 80; ++x)
      ASSERT_EQ(device.Contains(x, y), shape.Contains(ScaleDown(x, 2), ScaleDown(y, 2))) << x << "," << y;
  Scaled->SetWindowShape(w, nullptr);
  EXPECT_FALSE(Desktop->Window(w).Shape.has_value());
}

TEST_F(ScaledBackend, PresentedRectanglesArriveEnlarged) {
  const TBackendWindow w = Scaled->CreateWindow({0, 0, 30, 20}, {}, "w");
  const TBitmap picture = Pattern(30, 20);
  // The second rectangle is clipped to the 30 by 20 picture, giving {25, 15, 30, 20}, as the check
  // below uses.
  Scaled->Present(w, picture, {{5, 4, 12, 9}, {25, 15, 40, 40}}, 1); // the second one runs off the picture
  const TBitmap& screen = Desktop->Window(w).Screen;
  ASSERT_EQ(screen.Width(), 60);
  ASSERT_EQ(screen.Height(), 40);
  const auto inside = [](int x, int y, const TRect& r) { return r.Contains({x, y}); };
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      const bool presented = inside(x / 2, y / 2, {5, 4, 12, 9}) || inside(x / 2, y / 2, {25, 15, 30, 20});
      ASSERT_EQ(screen.GetPixel(x, y), presented ? picture.GetPixel(x / 2, y / 2) : RGB(0, 0, 0))
          << x << "," << y;
    }
  // The first rectangle comes down doubled: {5, 4, 12, 9} becomes {10, 8, 24, 18}.
  EXPECT_EQ(Desktop->Window(w).LastPresented.front(), (TRect{10, 8, 24, 18}));
}

TEST_F(ScaledBackend, ScaledPresentsCompose) {
  const TBackendWindow w = Scaled->CreateWindow({0, 0, 8, 6}, {}, "w");
  const TBitmap picture = Pattern(4, 3);
  // A 4 by 3 picture at factor 2, passed through a backend of factor 2, ends up 16 by 12. Each
  // picture pixel becomes a 4 by 4 block: pixel (3, 2) covers x 12..15 and y 8..11, and (11, 7)
  // falls in the block of (2, 1).
  Scaled->Present(w, picture, {{0, 0, 4, 3}}, 2); // a decorator above this one
  const TBitmap& screen = Desktop->Window(w).Screen;
  ASSERT_EQ(screen.Width(), 16);
  EXPECT_EQ(screen.GetPixel(15, 11), picture.GetPixel(3, 2));
  EXPECT_EQ(screen.GetPixel(12, 8), picture.GetPixel(3, 2));
  EXPECT_EQ(screen.GetPixel(11, 7), picture.GetPixel(2, 1));
}

TEST_F(ScaledBackend, PointerEventsComeUpDividedTowardTheTopLeft) {
  const TBackendWindow w = Scaled->CreateWindow({0, 0, 1024, 768}, {}, "w");
  Scaled->SetWindowVisible(w, true);
  Desktop->MoveMouse(2047, 1535); // the screen's last device pixel
  Desktop->Press();
  Desktop->QueueEvent(
      {.Kind = TBackendEventKind::MouseMove, .Window = w, .Screen = {-1, -3}}); // captured, off screen
  std::vector<TPoint> seen;
  TBackendEvent event;
  while (Scaled->PollEvent(event))
    if (event.Kind == TBackendEventKind::MouseMove || event.Kind == TBackendEventKind::ButtonDown)
      seen.push_back(event.Screen);
  // The move and the press at the last device pixel both come up as (1023, 767). The queued move
  // at (-1, -3) comes up floored to (-1, -2).
  EXPECT_EQ(seen, (std::vector<TPoint>{{1023, 767}, {1023, 767}, {-1, -2}}));
  EXPECT_EQ(Scaled->PointerPosition(), (TPoint{1023, 767}));
  Desktop->MoveMouse(1, 1);
  EXPECT_EQ(Scaled->PointerPosition(), (TPoint{0, 0}));
}

TEST_F(ScaledBackend, TheDesktopsMovesAndSizesComeUpDivided) {
  const TBackendWindow w = Scaled->CreateWindow({0, 0, 100, 100}, {.Decorated = true}, "w");
  // Each edge is floored: 301 becomes 150, -7 becomes -4, 501 becomes 250, and 193 becomes 96.
  Desktop->QueueEvent({.Kind = TBackendEventKind::Moved, .Window = w, .Bounds = {301, -7, 501, 193}});
  Desktop->QueueEvent({.Kind = TBackendEventKind::Resized, .Window = w, .Bounds = {300, 0, 701, 451}});
  EXPECT_EQ(Next().Bounds, (TRect{150, -4, 250, 96}));
  EXPECT_EQ(Next().Bounds, (TRect{150, 0, 350, 225}));
}

TEST_F(ScaledBackend, TheScreenAndWorkAreaAreTheGamePixelsInsideThem) {
  EXPECT_EQ(Scaled->ScreenRect(), (TRect{0, 0, 1024, 768}));
  // The work area is rounded inward. Top 49 becomes 25, leaving out the half-covered row, and
  // right 2047 becomes 1023.
  Desktop->SetWorkArea({0, 49, 2047, 1536}); // a panel of an odd height above, a column cut off at the right
  EXPECT_EQ(Scaled->WorkArea(), (TRect{0, 25, 1023, 768}));
}

TEST_F(ScaledBackend, CursorsAreEnlargedWithTheirHotSpot) {
  // The opacity bytes 0, 40, ..., 200 differ for each pixel, so every enlarged block can be traced
  // to its source pixel.
  TBitmap arrow(3, 2, TPixelFormat::pf32bit);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      arrow.ScanLine(y)[x * 4 + 3] = static_cast<uint8_t>(40 * (x + 3 * y)); // the opacity byte survives
  const TBackendCursor cursor = Scaled->CreateCursor(arrow, {1, 1});
  const THeadlessBackend::TCursorState& state = Desktop->Cursor(cursor);
  ASSERT_EQ(state.Image.Width(), 6);
  ASSERT_EQ(state.Image.Height(), 4);
  // The hot spot {1, 1} is doubled, and each source pixel becomes a 2 by 2 block.
  EXPECT_EQ(state.HotSpot, (TPoint{2, 2}));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(state.Image.ScanLine(y)[x * 4 + 3], 40 * (x / 2 + 3 * (y / 2)));
}
