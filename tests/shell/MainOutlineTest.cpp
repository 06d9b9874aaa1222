// The main window's outline and title strip on the headless desktop: the shaped, maximized window,
// its outline by state, the caption that keeps it maximized, and the minimize and close buttons.

#include "GameFixture.h"
#include "shaped/CaptionRegion.h"
#include "shaped/CaptionText.h"
#include "shaped/FormRegion.h"
#include "shaped/SystemButton.h"

namespace {

const std::string Head = "R0,0,328,56\r\nR4,4+56,4+80*4,4+56+35";

// How many ellipse lines a region string holds.
int Ellipses(const std::string& region) {
  int count = 0;
  for (std::size_t at = region.find("\r\nE"); at != std::string::npos; at = region.find("\r\nE", at + 1))
    ++count;
  return count;
}

class OutlineTest : public GameTest {
protected:
  void SetUp() override { StartGame(); }
  const TRegion& Shape() { return *Desktop->Window(GetTopLevel(Main->Handle())->Backend).Shape; }
};

TEST_F(OutlineTest, AtStartOnlyTheStripTheButtonsAndTheIdleEllipseShow) {
  EXPECT_EQ(Main->WindowState(), TWindowState::wsMaximized);
  EXPECT_EQ(Main->BoundsRect(), Screen->WorkAreaRect());
  EXPECT_EQ(Main->FormRegion->Region(), Head + "\r\nE6+80,6+92,4+80+160-1,4+92+160-1");
  TRegion expected = TRegion::Rect(0, 0, 328, 56);
  expected.CombineWith(TRegion::Rect(4, 60, 324, 95), TCombineMode::Or);
  expected.CombineWith(TRegion::Ellipse({86, 98, 243, 255}), TCombineMode::Or);
  ASSERT_TRUE(Desktop->Window(GetTopLevel(Main->Handle())->Backend).Shape.has_value());
  EXPECT_TRUE(Shape() == expected);
  EXPECT_TRUE(Main->IdleAnimation->Visible());

  // The caption fill and the title words show in the strip; the desktop shows right of it.
  const TBitmap screen = Desktop->SnapshotScreen();
  EXPECT_EQ(screen.GetPixel(150, 30), ColorToRGB(clActiveCaption));
  EXPECT_EQ(screen.GetPixel(400, 30), THeadlessBackend::DesktopColor);
  int words = 0;
  for (int y = 0; y < 56; ++y)
    for (int x = 40; x < 236; ++x)
      words += screen.GetPixel(x, y) == ColorToRGB(clCaptionText);
  EXPECT_GT(words, 200);
}

TEST_F(OutlineTest, APuzzleOutlinesItsCirclesAndNoSkinsLeavesTheStripAlone) {
  OpenPuzzle("01-Twins-Easy.KYP");
  ASSERT_NE(Main->Puzzle(), nullptr);
  const std::string region = Main->FormRegion->Region();
  EXPECT_EQ(region, Head + Puzzle().RegionFragment());
  EXPECT_EQ(Ellipses(region), 2);
  EXPECT_FALSE(Main->IdleAnimation->Visible());
  // Another skin lays the circles out anew, and the outline follows.
  Click(*Main->SkinHSSkinBtn);
  EXPECT_EQ(Main->FormRegion->Region(), Head + Puzzle().RegionFragment());
}

TEST_F(OutlineTest, RestoringFromTheCaptionMaximizesAgainAtOnce) {
  Desktop->MoveMouse(150, 30);
  Desktop->DoubleClick();
  Application->ProcessMessages();
  EXPECT_EQ(Main->WindowState(), TWindowState::wsMaximized);
  EXPECT_EQ(Main->BoundsRect(), Screen->WorkAreaRect());
  // The caption does not move a maximized window.
  Desktop->MoveMouse(150, 30);
  Desktop->Press();
  Desktop->MoveMouse(200, 80);
  Desktop->Release();
  Application->ProcessMessages();
  EXPECT_EQ(Main->BoundsRect().TopLeft(), Screen->WorkAreaRect().TopLeft());
}

TEST_F(OutlineTest, TheMinimizeAndCloseButtonsSendTheirCommands) {
  EXPECT_EQ(Main->MinimizeSystemButton->BoundsRect(), Bounds(236, 4, 40, 40));
  EXPECT_EQ(Main->ExitSystemButton->Hint(), "Close");
  ClickOn(*Main->MinimizeSystemButton);
  Application->ProcessMessages();
  EXPECT_EQ(Main->WindowState(), TWindowState::wsMinimized);
  ShowWindow(Main->Handle(), SW_RESTORE);
  Application->ProcessMessages();
  EXPECT_EQ(Main->WindowState(), TWindowState::wsMaximized) << "restored to normal, maximized again";
  ClickOn(*Main->ExitSystemButton);
  Application->ProcessMessages();
  EXPECT_TRUE(Application->Terminated());
}

} // namespace
