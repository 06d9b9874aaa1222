/*
 * Checks how a loaded puzzle moves its colours. Each test builds a raw puzzle from SamplePuzzle
 * and may change its colours or turn tables. It writes the puzzle to a temporary file, loads it,
 * turns circles with Permute and then reads Colors, IsSolved and the saved colours. The expected
 * tables of the first test show that the sample's circle 1 cycles positions 1, 2 and 3, and circle
 * 2 cycles positions 3 to 6.
 */
#include "platform/rtl/Exceptions.h"
#include "puzzle/PuzzleFileWriter.h"
#include "puzzle/kyPuzzle.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

constexpr auto Cw = TTurnDirection::Clockwise;
constexpr auto Acw = TTurnDirection::Anticlockwise;

class PuzzleStateTest : public testing::Test {
protected:
  // Goes through the file format rather than setting fields, so every test also runs
  // PuzzleFileBytes and LoadFromFile.
  void Load(const TRawPuzzle& raw) { Puzzle.LoadFromFile(Dir.Write("State.KYP", PuzzleFileBytes(raw))); }

  // The colours of positions 0..7.
  std::vector<int> Head() const {
    std::vector<int> head;
    for (int k = 0; k <= 7; ++k)
      head.push_back(Puzzle.Colors()[k]);
    return head;
  }

  TTempDir Dir;
  TPuzzle Puzzle;
};

TEST_F(PuzzleStateTest, ATurnMovesEveryColourOfACycleOnePlaceAtOnce) {
  TRawPuzzle raw = SamplePuzzle();
  raw.InitialColors = {0, 1, 2, 3, 4, 5, 6, 7};
  Load(raw);
  // Every position reads the colour from before the turn: position 1 takes the 3, position 2 takes
  // the old 1 and position 3 takes the 2.
  Puzzle.Permute(1, Cw);
  EXPECT_EQ(Head(), (std::vector<int>{0, 3, 1, 2, 4, 5, 6, 7}));
  // Circle 2 shares position 3 with circle 1, so the 2 moves on to position 4 and the 6 comes in
  // at position 3.
  Puzzle.Permute(2, Cw);
  EXPECT_EQ(Head(), (std::vector<int>{0, 3, 1, 6, 2, 4, 5, 7}));
  EXPECT_FALSE(Puzzle.IsSolved());

  // The file's two directions are inverse here, so undoing both turns restores every entry.
  Puzzle.Permute(2, Acw);
  Puzzle.Permute(1, Acw);
  EXPECT_EQ(Puzzle.Colors(), Puzzle.InitialColors());
  EXPECT_TRUE(Puzzle.IsSolved());
}

TEST_F(PuzzleStateTest, TablesThatAreNotPermutationsArePlayedAsTheyAre) {
  TRawPuzzle raw = SamplePuzzle();
  raw.InitialColors = {10, 1, 2, 3, 4, 5, 6, 77};
  raw.Circles[0].Clockwise = IdentityTable();
  raw.Circles[0].Clockwise[2] = 0; // index 0 is a source, never a target
  raw.Circles[0].Clockwise[3] = 7; // so is an index above N
  raw.Circles[0].Clockwise[4] = 1; // two positions take the same colour
  raw.Circles[0].Clockwise[7] = 1; // entries above N are never targets
  raw.Circles[1].Clockwise = IdentityTable();
  Load(raw);

  Puzzle.Permute(1, Cw);
  // Position 2 gets the 10 from index 0, position 3 the 77 from index 7 and position 4 the 1 from
  // index 1, while position 7 keeps its 77 despite its entry.
  EXPECT_EQ(Head(), (std::vector<int>{10, 1, 10, 77, 1, 5, 6, 77}));
  Puzzle.Permute(2, Cw);
  EXPECT_EQ(Head(), (std::vector<int>{10, 1, 10, 77, 1, 5, 6, 77})) << "the identity changes nothing";
}

TEST_F(PuzzleStateTest, CircleNumbersOutsideOneToEightAreRangeErrors) {
  Load(SamplePuzzle());
  EXPECT_THROW(Puzzle.Permute(0, Cw), ERangeError);
  EXPECT_THROW(Puzzle.Permute(9, Acw), ERangeError);
  EXPECT_THROW(Puzzle.PuzzleFrame().Circle(3), ERangeError) << "the file has two circles";
}

TEST_F(PuzzleStateTest, WithoutPositionsNothingMovesAndThePuzzleIsSolved) {
  TRawPuzzle raw = SamplePuzzle();
  raw.PositionCount = 0;
  raw.InitialColors = {1, 2, 3};
  Load(raw);
  const TByteTable<> before = Puzzle.Colors();
  Puzzle.Permute(1, Cw);
  EXPECT_EQ(Puzzle.Colors(), before);
  EXPECT_TRUE(Puzzle.IsSolved());
}

TEST_F(PuzzleStateTest, ColoursAreComparedNotPieces) {
  // Positions 1 and 2 start with the same colour; exchanging them still counts as solved.
  TRawPuzzle raw = SamplePuzzle();
  raw.InitialColors = {0, 5, 5, 3, 4, 5, 6};
  raw.Circles[0].Clockwise = CycleTable({1, 2});
  Load(raw);
  Puzzle.Permute(1, Cw);
  // Circle 1 only exchanges positions 1 and 2, which both hold colour 5, so the colours still
  // equal the initial ones.
  EXPECT_TRUE(Puzzle.IsSolved());
  Puzzle.Permute(2, Cw);
  // Circle 2 turns the colours 3, 4, 5, 6 into 6, 3, 4, 5, which no longer match.
  EXPECT_FALSE(Puzzle.IsSolved());
}

TEST_F(PuzzleStateTest, ShowInitialAndRestoreColorsKeepAllEntries) {
  TRawPuzzle raw = SamplePuzzle();
  raw.InitialColors = {0, 1, 2, 3, 4, 5, 6, 7};
  Load(raw);
  Puzzle.Permute(1, Cw);
  Puzzle.Permute(2, Acw);
  const TByteTable<> current = Puzzle.Colors();

  // ShowInitial keeps the played colours in SavedColors before it shows the start, and
  // RestoreColors puts them back.
  Puzzle.ShowInitial();
  EXPECT_EQ(Puzzle.Colors(), Puzzle.InitialColors());
  EXPECT_EQ(Puzzle.SavedColors(), current);
  Puzzle.RestoreColors();
  EXPECT_EQ(Puzzle.Colors(), current);
}

} // namespace
