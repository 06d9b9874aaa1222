// Help when stuck, played headlessly: H marks the next turn of the solver's plan, Return makes it,
// Shift+H plays the plan to the end, and the counter says what help was taken.

#include "shell/GameHelp.h"

#include "platform/ui/Timer.h"
#include "puzzle/kyPuzzle.h"
#include "puzzle/kyPuzzleTurns.h"
#include "shell/GameFixture.h"
#include "shell/GamePlay.h"
#include "shell/SelectionRing.h"
#include "shell/TurnCounterPanel.h"
#include "solver/Solver.h"

#include <chrono>
#include <functional>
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

TEST_F(GameHelpTest, AKeyDuringTheGamesPlayStopsItAfterTheTurnThatRuns) {
  StartFrom({{1, TTurnDirection::Clockwise},
             {2, TTurnDirection::Clockwise},
             {1, TTurnDirection::Clockwise},
             {2, TTurnDirection::Anticlockwise}});
  // A key pressed while the first of the game's turns animates.
  TTimer press(nullptr);
  press.SetInterval(20);
  press.OnTimer = [&](TObject*) {
    if (!Puzzle().Busy()) return;
    press.SetEnabled(false);
    Desktop->KeyDown('1', 0);
    Desktop->KeyUp('1', 0);
  };
  press.SetEnabled(true);
  Key('H', kmShift);
  AwaitPlan();
  EXPECT_FALSE(Help().Playing());
  EXPECT_EQ(Main->GamePlay().History().Count(), 1) << "the turn that ran ends; no other starts";
  EXPECT_TRUE(Puzzle().Tangled());
  EXPECT_FALSE(Help().SolvedByGame());
  // The key stopped the play and did nothing else: the game goes on from here.
  const std::array<uint8_t, 256> stopped = Colors();
  Key(VK_RIGHT);
  EXPECT_NE(Colors(), stopped);
}

TEST_F(GameHelpTest, ParIsShownOnceTheGameIsSolved) {
  // Par is the shortest plan from where the scramble left the puzzle, which is proved on Twins Easy.
  Key('N', kmCtrl);
  ASSERT_TRUE(Puzzle().Tangled());
  const int shortest = static_cast<int>(TSolver(PuzzleTurns(Puzzle())).Solve(Colors()).Plan.size());
  Key('H', kmShift);
  AwaitPlan();
  ASSERT_FALSE(Puzzle().Tangled());
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!Help().Par() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Pause();
  }
  ASSERT_TRUE(Help().Par().has_value());
  EXPECT_EQ(Help().Par()->first, shortest);
  EXPECT_TRUE(Help().Par()->second) << "the small puzzles' par is proved the fewest";
  EXPECT_EQ(Panel().TurnsText(), TTurnCounterPanel::FormatTurns(shortest) +
                                     " \u00b7 solved by the game \u00b7 par " + std::to_string(shortest) +
                                     " (fewest)");
}

TEST_F(GameHelpTest, HelpIsRefusedWhereTurnsAre) {
  struct TRow {
    const char* When;
    std::function<void()> Arrange;
  };
  const TRow rows[] = {
      {"before Start", [] {}},
      {"while Show is held",
       [this] {
         StartFrom({{1, TTurnDirection::Clockwise}});
         Puzzle().ShowInitial();
       }},
      {"after success",
       [this] {
         StartFrom({{1, TTurnDirection::Clockwise}});
         Key('1');
         Key(VK_LEFT);
         ASSERT_FALSE(Puzzle().Tangled());
       }},
  };
  for (const TRow& row : rows) {
    row.Arrange();
    const std::array<uint8_t, 256> before = Colors();
    const int turns = Main->GamePlay().History().Count();
    Key('H');
    Key('H', kmShift);
    Key(VK_RETURN);
    EXPECT_FALSE(Help().Waiting()) << row.When;
    EXPECT_FALSE(Ring().Arrow().has_value()) << row.When;
    EXPECT_EQ(Colors(), before) << row.When;
    EXPECT_EQ(Main->GamePlay().History().Count(), turns) << row.When;
    if (Puzzle().ShowingInitial()) Puzzle().RestoreColors();
  }
}

} // namespace
