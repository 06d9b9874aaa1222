// The window system on a dense screen: forms, regions and controls work in the game's own pixels,
// and the desktop shows them enlarged, each pixel a 2 x 2 block, with input reaching the same places.

#include "UiFixture.h"

namespace {

class DenseScreenTest : public UiTest {
protected:
  DenseScreenTest() : UiTest(2, {2048, 1536}) {}
};

} // namespace

TEST_F(DenseScreenTest, TheScreenIsMeasuredInGamePixels) {
  EXPECT_EQ(Screen->Width(), 1024);
  EXPECT_EQ(Screen->Height(), 768);
}

TEST_F(DenseScreenTest, ARegionCutFormShowsEnlargedAndTakesInputAtTheDoubledPlaces) {
  auto& form = Application->CreateForm<TRecordingForm>();
  auto& box = MakeComponent<TColorBox>(&form);
  box.SetBounds(0, 0, 200, 150);
  box.SetParent(&form);
  SetWindowRgn(form.Handle(), TRegion::Ellipse({0, 0, 200, 150}), true);
  form.Show();
  Application->ProcessMessages();

  EXPECT_EQ(Desktop->Window(BackendOf(form)).Bounds, (TRect{200, 200, 600, 500}));
  EXPECT_EQ(form.Left(), 100);
  const TBitmap screen = Desktop->SnapshotScreen();
  EXPECT_EQ(screen.GetPixel(400, 350), kBlue);                          // the centre
  EXPECT_EQ(screen.GetPixel(204, 204), THeadlessBackend::DesktopColor); // a corner, outside the ellipse
  EXPECT_EQ(screen.GetPixel(199, 350), THeadlessBackend::DesktopColor); // left of the window
  EXPECT_EQ(screen.GetPixel(200, 350), kBlue); // its first column: the ellipse's widest row

  ClickAt(204, 204);
  Application->ProcessMessages();
  EXPECT_TRUE(box.Events.empty());
  ClickAt(401, 351); // the second device pixel of game pixel (200, 175)
  Application->ProcessMessages();
  EXPECT_EQ(box.Events, (std::vector<std::string>{"enter", "down 100,75", "click", "up 100,75"}));
}
