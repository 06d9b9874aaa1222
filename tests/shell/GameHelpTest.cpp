// Help when stuck, played headlessly: H marks the next turn of the solver's plan, Return makes it,
// Shift+H plays the plan to the end, and the counter says what help was taken.

#include "shell/GameHelp.h"

#include "platform/ui/Timer.h"
#include "puzzle/kyPlainTurns.h"
#include "puzzle/kyPuzzle.h"
#include "shaped/CaptionText.h"
#include "shaped/SystemButton.h"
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
  void StartFrom(const std::vector<TTurn>& turns) {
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
  EXPECT_EQ(*Ring().Arrow(), plan[0].Direction);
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

class GameHelpStopTest;

// What the player does while the first of the game's turns animates.
struct TDuringPlay {
  const char* Name;
  std::function<void(GameHelpStopTest&)> Act;
};

class GameHelpStopTest : public GameHelpTest, public testing::WithParamInterface<TDuringPlay> {
public:
  // Shift+H, and the act once the first of the game's turns animates.
  void PlayAndAct(const std::function<void()>& act) {
    StartFrom({{1, TTurnDirection::Clockwise},
               {2, TTurnDirection::Clockwise},
               {1, TTurnDirection::Clockwise},
               {2, TTurnDirection::Anticlockwise}});
    TTimer during(nullptr);
    during.SetInterval(20);
    during.OnTimer = [&](TObject*) {
      if (!Puzzle().Busy()) return;
      during.SetEnabled(false);
      act();
    };
    during.SetEnabled(true);
    Key('H', kmShift);
    AwaitPlan();
  }
  void PressKey(WPARAM key) {
    Desktop->KeyDown(static_cast<uint32_t>(key), 0);
    Desktop->KeyUp(static_cast<uint32_t>(key), 0);
  }
  void PressOn(TControl& control, TBackendButton button) {
    Desktop->MoveMouse(control.ClientToScreen({control.Width() / 2, control.Height() / 2}));
    Desktop->Click(button);
  }
  TMainForm& Window() { return *Main; }
  using GameHelpTest::Panel;
  using GameTest::Count;
};

TDuringPlay KeyPress(const char* name, WPARAM key) {
  return {name, [key](GameHelpStopTest& t) { t.PressKey(key); }};
}

TDuringPlay PressOn(const char* name, TControl& (*control)(TMainForm&), TBackendButton button) {
  return {name, [control, button](GameHelpStopTest& t) { t.PressOn(control(t.Window()), button); }};
}

TControl& Caption(TMainForm& main) {
  return *main.KelCaptionText;
}
TControl& HelpButton(TMainForm& main) {
  return *main.HelpHSSkinBtn;
}

// Every key, those with a job and those without, and every mouse button anywhere on the main window
// stops the game's play after the turn that runs, and does nothing else.
TEST_P(GameHelpStopTest, StopsTheGamesPlayAfterTheTurnThatRuns) {
  PlayAndAct([&] { GetParam().Act(*this); });
  EXPECT_FALSE(Help().Playing());
  EXPECT_EQ(Main->GamePlay().History().Count(), 1) << "the turn that ran ends; no other starts";
  EXPECT_TRUE(Puzzle().Tangled());
  EXPECT_FALSE(Help().SolvedByGame());
  EXPECT_EQ(IndexOf("about"), -1) << "the press did nothing else";
  // The game goes on from here.
  const std::array<uint8_t, 256> stopped = Colors();
  Key('1');
  Key(VK_RIGHT);
  EXPECT_NE(Colors(), stopped);
}

INSTANTIATE_TEST_SUITE_P(
    AnyInput, GameHelpStopTest,
    testing::Values(KeyPress("Digit", '1'), KeyPress("Escape", VK_ESCAPE), KeyPress("LetterA", 'A'),
                    KeyPress("LetterQ", 'Q'), KeyPress("LetterX", 'X'), KeyPress("LetterZ", 'Z'),
                    KeyPress("F5", VK_F1 + 4),
                    TDuringPlay{"PressOnTheCounter",
                                [](GameHelpStopTest& t) { t.PressOn(t.Panel(), TBackendButton::Left); }},
                    PressOn("MiddlePressOnTheCaption", Caption, TBackendButton::Middle),
                    PressOn("MiddlePressOnHelp", HelpButton, TBackendButton::Middle),
                    PressOn("PressOnHelp", HelpButton, TBackendButton::Left)),
    [](const testing::TestParamInfo<TDuringPlay>& info) { return info.param.Name; });

// A close asked for while the game plays its plan ends the program after the turn that runs, not after
// the whole plan.
void ExpectClosedAfterOneTurn(GameHelpStopTest& t, TMainForm& main) {
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(main.GamePlay().History().Count(), 1) << "the turn that ran ends; no other starts";
  EXPECT_EQ(t.Count("sound Applause.wav"), 0);
}

TEST_F(GameHelpStopTest, TheCloseButtonDuringTheGamesPlayClosesAfterTheTurnThatRuns) {
  PlayAndAct([&] { PressOn(*Main->ExitSystemButton, TBackendButton::Left); });
  ExpectClosedAfterOneTurn(*this, *Main);
}

TEST_F(GameHelpStopTest, TheDesktopsCloseDuringTheGamesPlayClosesAfterTheTurnThatRuns) {
  PlayAndAct([&] { Desktop->RequestClose(GetTopLevel(Main->Handle())->Backend); });
  ExpectClosedAfterOneTurn(*this, *Main);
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

} // namespace
