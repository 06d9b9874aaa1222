// Whole games on the bundled puzzles, played through the windows on the headless desktop.

#include "GameFixture.h"
#include "shell/MainLayout.h"

namespace {

constexpr const char* Twins = "01-Twins-Easy.KYP";

TBackendButton ButtonFor(TTurnDirection d) {
  return d == TTurnDirection::Clockwise ? TBackendButton::Right : TBackendButton::Left;
}

} // namespace

class PlayTest : public GameTest {
protected:
  void SetUp() override {
    StartGame();
    OpenPuzzle(Twins);
  }
  void Tangle() {
    Click(*Main->TangleHSSkinBtn);
    ASSERT_TRUE(Puzzle().Tangled());
  }
  // Undoes the recorded turns: all but the last `real` of them silently, those by the player's clicks.
  void UndoScramble(std::size_t real) {
    std::vector<TTurn> turns = TakeBackScrambleBut(real);
    while (!turns.empty()) {
      const TTurn back = turns.back().Reversed();
      turns.pop_back();
      PointTo(CircleCentre(back.Circle));
      ASSERT_EQ(Puzzle().Selected(), back.Circle);
      PressOnPicture(ButtonFor(back.Direction));
    }
  }
};

TEST_F(PlayTest, OpenLoadsThePuzzleWithTheSkinsOfItsBase) {
  EXPECT_GE(IndexOf("open dialog in " + BundledGame() + "Puzzles/"), 0);
  ASSERT_NE(Main->Puzzle(), nullptr);
  EXPECT_TRUE(Puzzle().Loaded());
  EXPECT_FALSE(Puzzle().Tangled());
  EXPECT_EQ(Main->SkinList().Count(), 2);
  EXPECT_EQ(Main->Skin(), Puzzle().Skin());
  EXPECT_TRUE(Main->TangleHSSkinBtn->Enabled());
  EXPECT_FALSE(Main->ShowHSSkinBtn->Enabled());
  EXPECT_TRUE(Main->SkinHSSkinBtn->Enabled());
  EXPECT_EQ(Main->SkinHSSkinBtn->Hint(), "Change skin. 2 skin(s) are installed for this puzzle");
  // The window holds the button row and the whole picture.
  EXPECT_GE(Main->ClientWidth(), Puzzle().PictureSize().Width);
  EXPECT_GE(Main->ClientHeight(), ImageTop + Puzzle().PictureSize().Height);
  EXPECT_FALSE(Main->IdleAnimation->Visible());
}

TEST_F(PlayTest, PointerMovesBeforeStartSelectNothing) {
  PointTo(CircleCentre(1));
  EXPECT_EQ(Puzzle().Selected(), 0);
  EXPECT_EQ(Count("sound Select.wav"), 0);
  PressOnPicture(TBackendButton::Right);
  EXPECT_TRUE(Main->Turns.empty());
}

TEST_F(PlayTest, StartScramblesToTheDrumForAsLongAsItPlays) {
  Main->Waits.clear();
  Tangle();
  // The drum is requested twice but plays once; the scramble lasts as long as it (2500 ms here, longer
  // than the 1750 ms minimum), 30 ms a frame, with 10 random turns a frame after 1000 silent ones.
  EXPECT_EQ(Count("sound Drum.wav"), 1);
  const std::vector<TWaitRecord>& waits = Main->Waits;
  ASSERT_GE(waits.size(), 2u);
  for (std::size_t i = 1; i < waits.size(); ++i)
    EXPECT_EQ(waits[i].Deadline - waits[i - 1].Deadline, 30u);
  const uint32_t start = waits.front().Deadline - 30;
  EXPECT_GE(GetTickCount() - start, 2500u);
  EXPECT_LT(GetTickCount() - start, 2500u + 30);
  EXPECT_EQ(Main->Turns.size(), 1000 + 10 * waits.size());
  EXPECT_FALSE(Main->TangleHSSkinBtn->Enabled());
  EXPECT_TRUE(Main->ShowHSSkinBtn->Enabled());
}

TEST_F(PlayTest, PointerSelectsWithinTheCaptureRadiusAndHoldsWithinTheRelease) {
  Tangle();
  const int cell = Main->Skin()->CellSize(); // 380: capture within 47.5, release beyond 95
  const TPoint centre = CircleCentre(1);
  PointTo({centre.X + cell / 8 + 1, centre.Y});
  EXPECT_EQ(Puzzle().Selected(), 0);
  PointTo({centre.X + cell / 8 - 1, centre.Y});
  EXPECT_EQ(Puzzle().Selected(), 1);
  EXPECT_GE(Main->TurnCursor(), 100);
  EXPECT_EQ(Main->Image1->Cursor(), Main->TurnCursor());
  EXPECT_EQ(Main->Image2->Cursor(), Main->TurnCursor());
  PointTo({centre.X, centre.Y + cell / 4 - 1});
  EXPECT_EQ(Puzzle().Selected(), 1);
  EXPECT_EQ(Count("sound Select.wav"), 1);
  PointTo({centre.X - cell / 4 - 1, centre.Y});
  EXPECT_EQ(Puzzle().Selected(), 0);
  EXPECT_EQ(Main->Image1->Cursor(), crDefault);
  // Straight from one circle to the next, with the select sound again.
  PointTo(CircleCentre(2));
  EXPECT_EQ(Puzzle().Selected(), 2);
  EXPECT_EQ(Count("sound Select.wav"), 2);
}

TEST_F(PlayTest, MouseButtonsTurnTheSelectedCircleThroughTheFrames) {
  Tangle();
  // Glass: ascending frames turn clockwise; 10 frames of round(2000 / 12 / 10) = 17 ms.
  ASSERT_FALSE(Main->Skin()->FrameDirection());
  ASSERT_EQ(Main->Skin()->FrameCount(), 10);
  const struct {
    TBackendButton Button;
    TTurnDirection Direction;
    int Step;
  } cases[] = {{TBackendButton::Right, TTurnDirection::Clockwise, 1},
               {TBackendButton::Left, TTurnDirection::Anticlockwise, -1}};
  PointTo(CircleCentre(2));
  Main->WatchedCircle = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Step);
    TByteTable<> expected = Puzzle().Colors();
    Puzzle().PuzzleFrame().Permute(expected, 2, c.Direction);
    Main->Waits.clear();
    const std::size_t turnsBefore = Main->Turns.size();
    const uint32_t start = GetTickCount();
    Desktop->Click(c.Button);
    Application->ProcessMessages();

    ASSERT_EQ(Main->Turns.size(), turnsBefore + 1);
    EXPECT_EQ(Main->Turns.back(), TTurn(2, c.Direction));
    EXPECT_EQ(Puzzle().Colors(), expected);
    ASSERT_EQ(Main->Waits.size(), 10u);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(Main->Waits[i].Frame, i < 9 ? (i + 1) * c.Step : 0) << i;
      EXPECT_EQ(Main->Waits[i].Deadline, start + 17u * (i + 1)) << i;
    }
    EXPECT_EQ(GetTickCount(), start + 170);
    EXPECT_FALSE(Puzzle().Busy());
    // Away from the other circle, the turn leaves exactly the picture that drawing the new state
    // afresh gives: no trace of the frames it went through.
    const int clear = Puzzle().PuzzleFrame().Circle(1).Left + Main->Skin()->CellSize();
    const TBitmap shown = Puzzle().Image(Puzzle().FrontImage())->Picture().Clone();
    Puzzle().Redraw();
    const TBitmap& fresh = Puzzle().Image(Puzzle().FrontImage())->Picture();
    int differing = 0;
    for (int y = 0; y < shown.Height(); ++y)
      for (int x = clear; x < shown.Width(); ++x)
        differing += shown.GetPixel(x, y) != fresh.GetPixel(x, y);
    EXPECT_EQ(differing, 0);
  }
  EXPECT_EQ(Count("sound Turn.wav"), 2);
  // The middle button never turns.
  PressOnPicture(TBackendButton::Middle);
  EXPECT_EQ(Count("sound Turn.wav"), 2);
}

TEST_F(PlayTest, ShowHoldsTheInitialOrderAndSkinChangesOnlyTheLook) {
  Tangle();
  const TByteTable<> tangled = Puzzle().Colors();
  ASSERT_NE(tangled, Puzzle().InitialColors());

  // A right click on Show changes nothing and is silent.
  const int downs = Count("sound bDown.wav");
  const int ups = Count("sound bUp.wav");
  Click(*Main->ShowHSSkinBtn, TBackendButton::Right);
  EXPECT_EQ(Puzzle().Colors(), tangled);
  EXPECT_EQ(Count("sound bDown.wav"), downs);

  Pause();
  Desktop->MoveMouse(Main->ShowHSSkinBtn->ClientToScreen({10, 10}));
  Desktop->Press();
  Application->ProcessMessages();
  Pause();
  EXPECT_EQ(Puzzle().Colors(), Puzzle().InitialColors());
  EXPECT_EQ(Count("sound bDown.wav"), downs + 1);
  Desktop->Release();
  Application->ProcessMessages();
  EXPECT_EQ(Puzzle().Colors(), tangled);
  EXPECT_EQ(Count("sound bUp.wav"), ups + 1);

  const std::string first = Main->SkinList().CurrentFolder();
  Click(*Main->SkinHSSkinBtn);
  EXPECT_NE(Main->SkinList().CurrentFolder(), first);
  EXPECT_EQ(Puzzle().Skin(), Main->Skin());
  EXPECT_EQ(Main->Skin()->FrameCount(), 8); // the wooden look
  EXPECT_EQ(Puzzle().Colors(), tangled);
  EXPECT_TRUE(Puzzle().Tangled());
  Click(*Main->SkinHSSkinBtn);
  EXPECT_EQ(Main->SkinList().CurrentFolder(), first);
}

TEST_F(PlayTest, UndoingTheScrambleSolvesThePuzzleAndCelebrates) {
  Tangle();
  Main->WatchPoint = CircleCentre(1);
  UndoScramble(2);
  EXPECT_TRUE(Puzzle().IsSolved());
  EXPECT_EQ(Count("sound Applause.wav"), 1);

  // The celebration: after the last turn's frames, pointer hidden and the congratulation window over
  // the main window, 30 ms a frame for at least 3000 ms. The circles brighten with the applause
  // (2000 ms here), then with the time that passed, which starts from a lower level.
  std::vector<TWaitRecord> celebration;
  for (const TWaitRecord& w : Main->Waits)
    if (w.MsgVisible) celebration.push_back(w);
  ASSERT_GE(celebration.size(), 100u);
  const uint32_t start = celebration.front().Now;
  for (std::size_t i = 0; i < celebration.size(); ++i) {
    EXPECT_FALSE(celebration[i].PointerVisible);
    if (i == 0) continue;
    EXPECT_EQ(celebration[i].Deadline - celebration[i - 1].Deadline, 30u);
    const bool sameLeg = (celebration[i].Now - start < 2000) == (celebration[i - 1].Now - start < 2000);
    if (sameLeg) {
      EXPECT_GE(celebration[i].Brightness, celebration[i - 1].Brightness) << i;
    }
  }
  EXPECT_GE(celebration.back().Deadline - start, 3000u);
  EXPECT_LT(celebration.back().Deadline - start, 3000u + 2 * 30);
  EXPECT_GT(celebration.back().Brightness, celebration.front().Brightness + 100);

  EXPECT_FALSE(Main->MsgForm()->Visible());
  EXPECT_TRUE(Desktop->PointerVisible());
  EXPECT_FALSE(Puzzle().Tangled());
  EXPECT_EQ(Puzzle().Selected(), 0);
  EXPECT_EQ(Main->Image1->Cursor(), crDefault);
  EXPECT_TRUE(Main->TangleHSSkinBtn->Enabled());
  EXPECT_FALSE(Main->ShowHSSkinBtn->Enabled());

  // Start tangles the same puzzle anew.
  Tangle();
  EXPECT_EQ(Count("sound Drum.wav"), 2);
}

TEST_F(PlayTest, CommandsWaitForTheAnimationAndACloseRequestIsCarriedOutAfterIt) {
  Tangle();
  PointTo(CircleCentre(1));
  // Pressed during the turn: Open, Skin and Help; then the desktop asks the window to close.
  Desktop->Click(TBackendButton::Right);
  for (TControl* button :
       {(TControl*)Main->OpenHSSkinBtn, (TControl*)Main->SkinHSSkinBtn, (TControl*)Main->HelpHSSkinBtn})
    ClickOn(*button);
  const std::string skin = Main->SkinList().CurrentFolder();
  Desktop->RequestClose(GetTopLevel(Main->Handle())->Backend);
  Application->ProcessMessages();

  EXPECT_EQ(Count("sound Turn.wav"), 1);
  EXPECT_EQ(Main->SkinList().CurrentFolder(), skin);
  EXPECT_EQ(IndexOf("about"), -1);
  EXPECT_EQ(Count("open dialog in " + BundledGame() + "Puzzles/"), 1); // only the first opening
  EXPECT_FALSE(Puzzle().Busy());
  EXPECT_TRUE(Application->Terminated());
}
