// The main window's outline and title strip on the headless desktop: the shaped, maximized window,
// its outline by state, the caption that keeps it maximized, and the minimize and close buttons.

#include "GameFixture.h"
#include "shaped/CaptionRegion.h"
#include "shaped/CaptionText.h"
#include "shaped/FormRegion.h"
#include "shaped/SystemButton.h"
#include "shell/MainLayout.h"

namespace {

// The outline's pieces as the window has always written them, byte for byte; the layout table
// formats them and must not drift from them.
const std::string Head = "R0,0,328,56\r\nR4,4+56,4+80*4,4+56+35";
const std::string IdleEllipse = "\r\nE6+80,6+92,4+80+160-1,4+92+160-1";
const std::string CounterPanel = "\r\nR324,60,536,95";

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

TEST(MainLayout, TheOutlinePiecesAreWrittenAsTheyAlwaysWere) {
  EXPECT_EQ(OutlineHead(), Head);
  EXPECT_EQ(IdleEllipseLine(), IdleEllipse);
  EXPECT_EQ(CounterPanelLine(), CounterPanel);
}

TEST_F(OutlineTest, AtStartOnlyTheStripTheButtonsAndTheIdleEllipseShow) {
  EXPECT_EQ(Main->WindowState(), TWindowState::wsMaximized);
  EXPECT_EQ(Main->BoundsRect(), Screen->WorkAreaRect());
  EXPECT_EQ(Main->FormRegion->Region(), Head + IdleEllipse);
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

TEST_F(OutlineTest, APuzzleOutlinesItsCirclesAndTheCounterJoinsTheButtonRow) {
  OpenPuzzle("01-Twins-Easy.KYP");
  ASSERT_NE(Main->Puzzle(), nullptr);
  // The shape holds every circle's centre, and nothing of the idle ellipse that no circle covers.
  auto outlinesTheCircles = [this] {
    const std::string region = Main->FormRegion->Region();
    EXPECT_TRUE(region.starts_with(Head)) << region;
    EXPECT_EQ(Ellipses(region), Puzzle().PuzzleFrame().CircleCount());
    const TSize cell{Main->Skin()->CellSize(), Main->Skin()->CellSize()};
    for (int circle = 1; circle <= Puzzle().PuzzleFrame().CircleCount(); ++circle) {
      const TCircle& c = Puzzle().PuzzleFrame().Circle(circle);
      EXPECT_TRUE(
          Shape().Contains(Main->Image1->ClientToScreen({c.Left + cell.Width / 2, c.Top + cell.Height / 2})))
          << circle;
    }
  };
  outlinesTheCircles();
  EXPECT_FALSE(Main->IdleAnimation->Visible());
  // Another skin lays the circles out anew, and the outline follows.
  Click(*Main->SkinHSSkinBtn);
  outlinesTheCircles();
  // From the first Start the counter panel stands right of the button row, in the outline.
  Click(*Main->TangleHSSkinBtn);
  EXPECT_TRUE(Main->FormRegion->Region().starts_with(Head + CounterPanel));
  outlinesTheCircles();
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

// Restored to its normal size, the window asks to be maximized by a message of its own; a minimize
// that comes before that message is not undone by it, and the window comes back maximized.
TEST_F(OutlineTest, AMinimizeJustAfterARestoreToNormalSizeStays) {
  ShowWindow(Main->Handle(), SW_SHOWNORMAL);
  ClickOn(*Main->MinimizeSystemButton);
  Application->ProcessMessages();
  EXPECT_EQ(Main->WindowState(), TWindowState::wsMinimized);
  ShowWindow(Main->Handle(), SW_RESTORE);
  Application->ProcessMessages();
  EXPECT_EQ(Main->WindowState(), TWindowState::wsMaximized);
  EXPECT_EQ(Main->BoundsRect(), Screen->WorkAreaRect());
}

} // namespace
