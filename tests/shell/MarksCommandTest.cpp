// The M key: marks on the pieces on and off at any moment, before Start, while Show is held and in
// the middle of a turn, redrawn at once; KELYORVIN_MARKS=1 starts the game with them.

#include "GameFixture.h"
#include "shell/GameCommand.h"
#include "support/Environment.h"

#include <cstring>

namespace {

constexpr const char* Twins = "01-Twins-Easy.KYP";

bool SamePicture(const TBitmap& a, const TBitmap& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.Bits(), b.Bits(), static_cast<std::size_t>(a.RowBytes()) * a.Height()) == 0;
}

class MarksCommandTest : public GameTest {
protected:
  void SetUp() override { StartGame(); }

  void PressM() {
    Pause();
    Desktop->KeyDown('M');
    Desktop->KeyUp('M');
    Application->ProcessMessages();
  }
  const TBitmap& Shown() { return Puzzle().Image(Puzzle().FrontImage())->Picture(); }
  // The picture the puzzle draws from scratch now.
  TBitmap Redrawn() {
    Puzzle().Redraw();
    return Shown().Clone();
  }
};

} // namespace

TEST_F(MarksCommandTest, MSwitchesMarksWithoutAPuzzleAndBeforeStartAndRedrawsAtOnce) {
  PressM();
  EXPECT_TRUE(Main->Marks());
  OpenPuzzle(Twins);
  ASSERT_TRUE(Puzzle().Marks()); // a puzzle opened later has them too
  const TBitmap marked = Shown().Clone();

  PressM();
  EXPECT_FALSE(Puzzle().Marks());
  const TBitmap plain = Shown().Clone();
  EXPECT_FALSE(SamePicture(plain, marked));
  EXPECT_TRUE(SamePicture(plain, Redrawn()));
  PressM();
  EXPECT_TRUE(SamePicture(Shown(), marked));
}

TEST_F(MarksCommandTest, WhileShowIsHeldMarksShowOnTheInitialOrder) {
  OpenPuzzle(Twins);
  Click(*Main->TangleHSSkinBtn);
  Main->Perform(TGameCommand::Make(TCommandKind::ShowDown));
  ASSERT_TRUE(Puzzle().ShowingInitial());
  const TBitmap plain = Shown().Clone();
  PressM();
  EXPECT_TRUE(Puzzle().Marks());
  EXPECT_FALSE(SamePicture(Shown(), plain));
  EXPECT_TRUE(SamePicture(Shown(), Redrawn()));
  EXPECT_TRUE(Puzzle().ShowingInitial());
}

TEST_F(MarksCommandTest, MInTheMiddleOfATurnReachesTheWholePictureByTheNextFrame) {
  OpenPuzzle(Twins);
  Click(*Main->TangleHSSkinBtn);
  ASSERT_TRUE(Puzzle().Tangled());
  // Circle 2's pixels outside circle 1's cell, which a turn of circle 1 leaves alone.
  const TCircle& one = Puzzle().PuzzleFrame().Circle(1);
  const int cell = Main->Skin()->CellSize();
  auto outsideCircle1 = [&](const TBitmap& picture) {
    std::vector<TColor> pixels;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        if (x < one.Left || x >= one.Left + cell || y < one.Top || y >= one.Top + cell)
          pixels.push_back(picture.GetPixel(x, y));
      }
    }
    return pixels;
  };
  const std::vector<TColor> before = outsideCircle1(Shown());

  int waits = 0;
  std::vector<TColor> midTurn;
  Main->DuringWait = [&] {
    ++waits;
    if (waits == 1) {
      EXPECT_TRUE(Permitted(TGameCommand::Make(TCommandKind::Marks), Main->Puzzle()));
      Main->Perform(TGameCommand::Make(TCommandKind::Marks));
    } else if (waits == 2) {
      midTurn = outsideCircle1(Shown());
    }
  };
  Main->Perform(TGameCommand::TurnCircle(1, TTurnDirection::Clockwise));
  Main->DuringWait = nullptr;
  ASSERT_GE(waits, 2);
  EXPECT_TRUE(Puzzle().Marks());
  // The circle that stands still got its marks with the turn's next frame, not at its end.
  EXPECT_NE(midTurn, before);
  EXPECT_EQ(midTurn, outsideCircle1(Shown()));
  EXPECT_EQ(midTurn, outsideCircle1(Redrawn()));
}

TEST(MarksChosen, OnlyKelyorvinMarksOfOneSwitchesThemOnAtStart) {
  const struct {
    const char* Value;
    bool On;
  } cases[] = {{nullptr, false}, {"1", true}, {"0", false}, {"", false}, {"yes", false}};
  for (const auto& c : cases) {
    TEnvironment environment;
    environment.Set("KELYORVIN_MARKS", c.Value);
    EXPECT_EQ(MarksChosen(), c.On) << (c.Value ? c.Value : "unset");
  }
}
