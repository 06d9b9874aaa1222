// Help when stuck, played headlessly: H marks the next turn of the solver's plan, Return makes it,
// Shift+H plays the plan to the end, and the counter says what help was taken.

#include "shell/GameHelp.h"

#include "puzzle/kyPuzzle.h"
#include "puzzle/kyPuzzleTurns.h"
#include "shell/GameFixture.h"
#include "shell/GamePlay.h"
#include "shell/SelectionRing.h"
#include "shell/TurnCounterPanel.h"
#include "solver/Solver.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

class GameHelpTest : public GameTest {
protected:
  void SetUp() override {
    StartGame();
    OpenPuzzle(BundledGame() + "Puzzles/01-Twins-Easy.KYP");
  }

  void Key(WPARAM key, uint32_t modifiers = 0) {
    Pause();
    Desktop->KeyDown(static_cast<uint32_t>(key), modifiers);
    Desktop->KeyUp(static_cast<uint32_t>(key), modifiers);
    Application->ProcessMessages();
  }
  // The plans come from another thread in real time, while the virtual clock stands still between
  // pauses: pause until the help waits no more.
  void AwaitPlan() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    do {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Pause();
      Application->ProcessMessages();
    } while (Help().Waiting() && std::chrono::steady_clock::now() < giveUp);
    ASSERT_FALSE(Help().Waiting());
  }
  // A game whose colours are the solved ones turned by these turns.
  void StartFrom(const std::vector<std::pair<int, TTurnDirection>>& turns) {
    Key('N', kmCtrl);
    ASSERT_TRUE(Puzzle().Tangled());
    Puzzle().PutColors(Puzzle().InitialColors());
    for (const auto& [circle, direction] : turns)
      Puzzle().Permute(circle, direction);
    Puzzle().Redraw();
  }
  std::array<uint8_t, 256> Colors() {
    std::array<uint8_t, 256> colors{};
    std::copy_n(Puzzle().Colors().Data(), 256, colors.begin());
    return colors;
  }
  TGameHelp& Help() { return Main->GamePlay().Help(); }
  TTurnCounterPanel& Panel() { return Main->GamePlay().CounterPanel(); }
  TSelectionRing& Ring() { return Main->GamePlay().SelectionRing(); }
};

TEST_F(GameHelpTest, AHintMarksTheFirstTurnOfThePlanAndTurnsNothing) {
  StartFrom({{1, TTurnDirection::Clockwise}, {2, TTurnDirection::Clockwise}, {1, TTurnDirection::Clockwise}});
  const std::array<uint8_t, 256> before = Colors();
  const TPlan plan = TSolver(PuzzleTurns(Puzzle())).QuickSolve(before).Plan;
  ASSERT_FALSE(plan.empty());

  Key('H');
  AwaitPlan();
  EXPECT_EQ(Puzzle().Selected(), plan[0].Circle);
  ASSERT_TRUE(Ring().Arrow().has_value());
  EXPECT_EQ(static_cast<int>(*Ring().Arrow()), plan[0].Direction);
  EXPECT_EQ(Colors(), before) << "a hint turns nothing";
  EXPECT_EQ(Panel().TurnsText(), "0 turns \u00b7 1 hint");

  // Another turn clears the mark.
  Key('2');
  Key(VK_RIGHT);
  EXPECT_FALSE(Ring().Arrow().has_value());
}

TEST_F(GameHelpTest, HintAndReturnInTurnSolveTheGame) {
  StartFrom({{1, TTurnDirection::Clockwise},
             {2, TTurnDirection::Anticlockwise},
             {1, TTurnDirection::Clockwise},
             {2, TTurnDirection::Clockwise},
             {1, TTurnDirection::Anticlockwise}});
  int hints = 0;
  while (Puzzle().Tangled() && hints < 40) {
    Key('H');
    AwaitPlan();
    ++hints;
    Key(VK_RETURN);
  }
  EXPECT_FALSE(Puzzle().Tangled());
  EXPECT_TRUE(Puzzle().IsSolved());
  EXPECT_EQ(Count("sound Applause.wav"), 1);
  EXPECT_EQ(Help().Hints(), hints);
  EXPECT_EQ(Main->GamePlay().History().Count(), hints) << "each hinted turn is the player's own";
}

TEST_F(GameHelpTest, ShiftHPlaysThePlanToTheEndIntoTheHistory) {
  StartFrom({{2, TTurnDirection::Clockwise}, {1, TTurnDirection::Clockwise}, {2, TTurnDirection::Clockwise}});
  const TPlan plan = TSolver(PuzzleTurns(Puzzle())).Solve(Colors()).Plan;
  const int turnSounds = Count("sound Turn.wav");
  Key('H', kmShift);
  AwaitPlan();
  EXPECT_TRUE(Puzzle().IsSolved());
  EXPECT_FALSE(Puzzle().Tangled());
  EXPECT_EQ(Count("sound Turn.wav"), turnSounds + static_cast<int>(plan.size()));
  EXPECT_EQ(Count("sound Applause.wav"), 1);
  EXPECT_EQ(Main->GamePlay().History().Count(), static_cast<int>(plan.size()));
  EXPECT_TRUE(Help().SolvedByGame());
  EXPECT_NE(Panel().TurnsText().find("solved by the game"), std::string::npos) << Panel().TurnsText();
}

TEST_F(GameHelpTest, HelpIsRefusedWhereTurnsAre) {
  // Before Start: nothing is asked, nothing marked.
  Key('H');
  Key('H', kmShift);
  EXPECT_FALSE(Help().Waiting());
  EXPECT_FALSE(Ring().Arrow().has_value());
  EXPECT_EQ(Help().Hints(), 0);
  // Return without a mark turns nothing.
  StartFrom({{1, TTurnDirection::Clockwise}});
  const std::array<uint8_t, 256> before = Colors();
  Key(VK_RETURN);
  EXPECT_EQ(Colors(), before);
}

} // namespace
