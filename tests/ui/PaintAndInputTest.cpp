/*
 * Checks how the window layer paints and routes input on the headless desktop. The tests cover a
 * window region clipping both drawing and clicks, an immediate repaint against a queued
 * invalidation, and mouse capture by a graphic control. They also cover timers on the virtual
 * clock, a modal form, an exception in a handler and cursors. Fixture forms sit at 100,100 with a
 * 200x150 client area, so each screen point is the client point plus 100.
 */
#include "UiFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Timer.h"

TEST_F(UiTest, RegionCutsPaintingAndInput) {
  auto& form = Application->CreateForm<TRecordingForm>();
  auto& box = MakeComponent<TColorBox>(&form);
  box.SetBounds(0, 0, 200, 150); // covers the whole client area
  box.SetParent(&form);
  // The ellipse fills the client rectangle, so its centre is at screen 200,175. The corner at
  // client 2,2 (screen 102,102) lies outside it.
  SetWindowRgn(form.Handle(), TRegion::Ellipse({0, 0, 200, 150}), true);
  form.Show();
  Application->ProcessMessages();

  EXPECT_EQ(ScreenPixel(200, 175), kBlue);                          // the centre
  EXPECT_EQ(ScreenPixel(102, 102), THeadlessBackend::DesktopColor); // a corner, outside the ellipse
  // The backing picture itself was not painted outside the region either.
  EXPECT_EQ(Desktop->Window(BackendOf(form)).Screen.GetPixel(2, 2), clBlack);

  ClickAt(102, 102);
  Application->ProcessMessages();
  EXPECT_TRUE(box.Events.empty());
  ClickAt(200, 175);
  Application->ProcessMessages();
  // The click outside the region reaches nobody, not even as an enter. The centre click reaches
  // the box at its own 100,75.
  EXPECT_EQ(box.Events, (std::vector<std::string>{"enter", "down 100,75", "click", "up 100,75"}));
}

TEST_F(UiTest, RepaintAtOnceReachesTheScreenWithoutTheQueue) {
  auto& form = Application->CreateForm<TRecordingForm>();
  auto& box = MakeComponent<TColorBox>(&form);
  box.SetBounds(10, 10, 50, 40);
  box.SetParent(&form);
  form.Show();
  Application->ProcessMessages();
  const int presents = Desktop->Window(BackendOf(form)).PresentCount;
  const std::size_t seen = form.Seen.size();

  box.Fill = kLime;
  box.Repaint();
  // The box's corner at client 10,10 is screen 110,110, while 105,105 is still the form's red.
  EXPECT_EQ(ScreenPixel(100 + 10, 100 + 10), kLime);
  EXPECT_EQ(ScreenPixel(100 + 5, 100 + 5), clRed);
  const auto& window = Desktop->Window(BackendOf(form));
  EXPECT_GT(window.PresentCount, presents);
  // Only the control's rectangle went to the screen.
  ASSERT_EQ(window.LastPresented.size(), 1u);
  EXPECT_EQ(window.LastPresented[0], Bounds(10, 10, 50, 40));
  // Nothing came through the message queue, but the paint went through the form's procedure.
  EXPECT_EQ(form.Count(WM_PAINT), 2);
  EXPECT_EQ(form.Seen.size(), seen + 2); // the paint and its background erase

  // An invalidation alone waits for the queue.
  box.Fill = kYellow;
  // An invalidation leaves the screen as it was until the queue is processed.
  box.Invalidate();
  EXPECT_EQ(ScreenPixel(110, 110), kLime);
  Application->ProcessMessages();
  EXPECT_EQ(ScreenPixel(110, 110), kYellow);
}

TEST_F(UiTest, GraphicControlKeepsTheMouseWhilePressed) {
  auto& form = Application->CreateForm<TRecordingForm>();
  auto& box = MakeComponent<TColorBox>(&form);
  box.SetBounds(10, 10, 50, 40);
  box.SetParent(&form);
  form.Show();
  // The press lands at box point 10,10, the box starting at client 10,10. Leaving and re-entering
  // the box, and then leaving the window, keep the capture. The release at screen 400,400 arrives
  // at box point 290,290, and no click follows because the release is outside the box.
  Desktop->MoveMouse(120, 120);
  Desktop->Press();
  Desktop->MoveMouse(250, 200); // out of the control, still over the form
  Desktop->MoveMouse(130, 130); // back in
  Desktop->MoveMouse(400, 400); // out of the window altogether
  Desktop->Release();
  Application->ProcessMessages();
  EXPECT_EQ(box.Events,
            (std::vector<std::string>{"enter", "down 10,10", "leave", "enter", "leave", "up 290,290"}));
  EXPECT_EQ(GetCaptureControl(), nullptr);

  // A disabled control takes no mouse: its parent gets the press.
  box.Events.clear();
  box.SetEnabled(false);
  // The disabled box sees only the pointer's entry, and the form now counts its second
  // button-down.
  ClickAt(120, 120);
  Application->ProcessMessages();
  EXPECT_EQ(box.Events, std::vector<std::string>{"enter"});
  EXPECT_EQ(form.Count(WM_LBUTTONDOWN), 2);
}

TEST_F(UiTest, TimersFollowTheVirtualClock) {
  auto& form = Application->CreateForm<TRecordingForm>();
  auto& timer = MakeComponent<TTimer>(&form);
  timer.SetInterval(30);
  std::vector<uint32_t> fired;
  const uint32_t start = GetTickCount();
  timer.OnTimer = [&](TObject*) { fired.push_back(GetTickCount() - start); };
  // The 30 ms timer fires at 30, 60 and 90 within 100 ms of virtual time, and the clock stops at
  // exactly 100. Once disabled, it fires no more.
  Application->HandleMessagesUntil(start + 100);
  EXPECT_EQ(fired, (std::vector<uint32_t>{30, 60, 90}));
  EXPECT_EQ(GetTickCount() - start, 100u);
  timer.SetEnabled(false);
  Application->HandleMessagesUntil(start + 200);
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(UiTest, ModalFormDisablesTheOthersUntilItCloses) {
  auto& main = Application->CreateForm<TRecordingForm>();
  auto& dialog = Application->CreateForm<TRecordingForm>(kGreen);
  dialog.SetBounds(150, 120, 100, 80);
  main.Show();
  auto& timer = MakeComponent<TTimer>(&dialog);
  timer.SetInterval(50);
  bool mainEnabledDuring = true;
  int clicksOnMain = 0;
  main.OnClick = [&](TObject*) { ++clicksOnMain; };
  int ticks = 0;
  // The first tick records whether main is enabled and clicks main at 110,110, which is outside
  // the dialog's 150..250 by 120..200. The second tick ends the modal loop with mrOk.
  timer.OnTimer = [&](TObject*) {
    if (++ticks == 1) {
      mainEnabledDuring = IsWindowEnabled(main.Handle());
      ClickAt(110, 110); // a click on the main form while the dialog is up
    } else {
      dialog.SetModalResult(mrOk);
    }
  };
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_FALSE(mainEnabledDuring);
  EXPECT_TRUE(IsWindowEnabled(main.Handle()));
  EXPECT_TRUE(main.Active());
  EXPECT_FALSE(dialog.Visible());
  Application->ProcessMessages();
  // The click made during the modal loop never reaches main, not even after the queue is drained.
  EXPECT_EQ(clicksOnMain, 0);
}

TEST_F(UiTest, ExceptionInAHandlerReachesTheErrorBoxAndTheProgramGoesOn) {
  auto& form = Application->CreateForm<TRecordingForm>();
  form.Show();
  int clicks = 0;
  form.OnClick = [&](TObject*) {
    if (++clicks == 1) throw ERangeError();
  };
  std::string shown;
  // The handler presses Enter in the error box and then clears itself, so only the first exception
  // is answered.
  Desktop->OnIdle = [&] {
    // The program now waits in the error box: read it and press Enter.
    auto* box = dynamic_cast<TErrorBox*>(FindControl(GetActiveWindow()));
    ASSERT_NE(box, nullptr);
    shown = box->Message();
    EXPECT_FALSE(IsWindowEnabled(form.Handle()));
    Desktop->KeyDown(VK_RETURN);
    Desktop->OnIdle = nullptr;
  };
  ClickAt(150, 150);
  Application->ProcessMessages();
  EXPECT_EQ(shown, "Range check error.");
  EXPECT_TRUE(form.Active());
  ClickAt(150, 150);
  Application->ProcessMessages();
  // The second click raises nothing, showing that the program went on handling clicks after the
  // error.
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, ScreenCursorsAndAnimatedFrames) {
  auto& form = Application->CreateForm<TRecordingForm>();
  auto& box = MakeComponent<TColorBox>(&form);
  box.SetBounds(10, 10, 50, 40);
  box.SetParent(&form);
  box.SetCursor(crHandPoint);
  form.Show();
  ClickAt(120, 120);
  Application->ProcessMessages();
  EXPECT_EQ(Desktop->CurrentStandardCursor(), TStandardCursor::Hand);

  // A program's cursor goes at the first free number from 100.
  TCursor free = 100;
  // A number is free when its cursor is the default one.
  while (Screen->Cursors(free) != Screen->Cursors(crDefault))
    ++free;
  EXPECT_EQ(free, 100);
  // Two frames of 100 ms each make a 200 ms cycle. After 150 ms the second frame shows, and after
  // 250 ms in all the first frame shows again.
  std::vector<TCursorFrame> frames(2);
  for (auto& f : frames) {
    f.Image = TBitmap(8, 8, TPixelFormat::pf32bit);
    f.Duration = 100;
  }
  Screen->SetCursors(free, CreateAnimatedCursor(std::move(frames)));
  box.SetCursor(free);
  Desktop->MoveMouse(121, 121);
  Application->ProcessMessages();
  const TBackendCursor firstFrame = Desktop->CurrentCursor();
  EXPECT_NE(firstFrame, 0u);
  Application->HandleMessagesUntil(GetTickCount() + 150);
  EXPECT_NE(Desktop->CurrentCursor(), firstFrame);
  Application->HandleMessagesUntil(GetTickCount() + 100);
  EXPECT_EQ(Desktop->CurrentCursor(), firstFrame);

  // ShowCursor hides and shows the desktop's pointer.
  ShowCursor(false);
  EXPECT_FALSE(Desktop->PointerVisible());
  ShowCursor(true);
  EXPECT_TRUE(Desktop->PointerVisible());
}
