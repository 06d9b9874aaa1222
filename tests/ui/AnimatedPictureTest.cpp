/*
 * Tests for the animated picture control, driven by a virtual clock. The fixture places a 20 x 20
 * picture with three solid frames (red, green, blue) at 30,40 on a yellow recording form, sets 100
 * ms per frame and shows the form. Each test then lets time pass with Run and checks FrameIndex
 * against the colour that Shown reads from the screen. Because every frame is one flat colour, a
 * single pixel tells which frame is drawn.
 */
#include "platform/ui/AnimatedPicture.h"

#include "ControlsFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Ticks.h"

namespace {

const TColor kFrameColors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

// One 20 x 20 bitmap filled with a single colour, so any pixel inside the picture identifies the
// frame.
TBitmap Solid(TColor color) {
  TBitmap b(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      b.SetPixel(x, y, color);
  return b;
}

} // namespace

class AnimatedPictureTest : public ControlsTest {
protected:
  AnimatedPictureTest()
      : Form(Application->CreateForm<TRecordingForm>(kYellow)),
        Picture(MakeComponent<TAnimatedPicture>(&Form)) {
    Picture.SetLeft(30);
    Picture.SetTop(40);
    for (TColor c : kFrameColors)
      Picture.AddFrame(Solid(c));
    Picture.SetFrameTime(100);
    Picture.SetParent(&Form);
    Form.Show();
    Application->ProcessMessages();
  }
  // Lets the virtual clock run on by the given milliseconds, handling what falls due.
  void Run(uint32_t milliseconds) {
    // Handles messages until the clock reaches now plus the given time, then handles whatever that
    // last step posted, such as a repaint.
    Application->HandleMessagesUntil(GetTickCount() + milliseconds);
    Application->ProcessMessages();
  }
  // Reads the pixel 10 in from the picture's top-left corner: the 100 offset, plus the picture's
  // position 30,40, plus half of the 20-pixel frame.
  TColor Shown() { return ScreenPixel(100 + 30 + 10, 100 + 40 + 10); }

  TRecordingForm& Form;
  TAnimatedPicture& Picture;
};

TEST_F(AnimatedPictureTest, AdvancesOnTheClockAndLoops) {
  EXPECT_EQ(Picture.Width(), 20) << "sized to its frames";
  EXPECT_EQ(Shown(), kFrameColors[0]);
  std::vector<int> frames;
  // The handler is set after construction, so it records only the changes made by the clock, not
  // the first frame.
  Picture.OnFrameChanged = [&](TObject*) { frames.push_back(Picture.FrameIndex()); };
  Picture.Start();
  // At 100 ms per frame, ticks at 100 and 200 move the frame 0 → 1 → 2. The clock stops at 250,
  // before the next tick.
  Run(250);
  EXPECT_EQ(Picture.FrameIndex(), 2);
  EXPECT_EQ(Shown(), kFrameColors[2]);
  // Reaching 350 passes the tick at 300, which wraps from the last frame back to 0.
  Run(100);
  EXPECT_EQ(Picture.FrameIndex(), 0) << "after the last frame comes the first";
  EXPECT_EQ(Shown(), kFrameColors[0]);
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 0}));
}

TEST_F(AnimatedPictureTest, StopHideAndAnEndWithoutLoop) {
  Picture.Start();
  // Only the tick at 100 falls within 150 ms, so the frame is 1 when the animation stops.
  Run(150);
  Picture.Stop();
  Run(500);
  EXPECT_EQ(Picture.FrameIndex(), 1) << "a stopped animation keeps its frame";
  EXPECT_EQ(Shown(), kFrameColors[1]);

  Picture.Start();
  // Hiding the picture exposes the yellow form behind it, even though the animation is still
  // started.
  Picture.Hide();
  Application->ProcessMessages();
  EXPECT_EQ(Shown(), kYellow);
  Run(500);
  EXPECT_EQ(Picture.FrameIndex(), 1) << "no frames pass while hidden";
  Picture.Show();
  // Once shown again, a single frame period moves the frame from 1 to 2.
  Run(100);
  EXPECT_EQ(Picture.FrameIndex(), 2);
  EXPECT_EQ(Shown(), kFrameColors[2]);

  Picture.Stop();
  Picture.SetFrameIndex(0);
  Picture.SetLoop(false);
  Picture.Start();
  // 1000 ms would be ten periods. Without a loop the animation stops at index 2 and reports itself
  // inactive.
  Run(1000);
  EXPECT_EQ(Picture.FrameIndex(), 2);
  EXPECT_FALSE(Picture.Active()) << "without a loop it ends on its last frame";
  Picture.Start();
  EXPECT_EQ(Picture.FrameIndex(), 0) << "and starts again from the first";
  // With three frames, the valid indexes are 0 to 2.
  EXPECT_THROW(Picture.SetFrameIndex(3), ERangeError);
}
