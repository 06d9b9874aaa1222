// The history of a game's turns against the colour state: undo, redo and restart, played on a small
// puzzle whose two circles cycle three and four positions, so no turn is its own reverse.

#include "puzzle/PuzzleFileWriter.h"
#include "puzzle/kyPuzzle.h"
#include "puzzle/kyTurnHistory.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// One step of a sequence: "1+" turns circle 1 clockwise, "2-" circle 2 anticlockwise; "U" undoes,
// "R" redoes, "X" restarts, each as the game does it.
struct THistoryCase {
  const char* Name;
  const char* Steps;
  const char* Effect; // the turns that, made from the start colours, give the same colours
  int Count;          // turns in the history afterwards
  int RedoCount;
};

const THistoryCase Cases[] = {
    {"NothingToUndoOrRedo", "U R", "", 0, 0},
    {"UndoTakesTheLastTurnBack", "1+ 2+ U", "1+", 1, 1},
    {"UndoEveryTurn", "1+ 2+ 1- U U U", "", 0, 3},
    {"RedoPlaysItAgain", "1+ 2+ U R", "1+ 2+", 2, 0},
    {"RedoInOrder", "1+ 2+ 1- U U U R R", "1+ 2+", 2, 1},
    {"ANewTurnClearsTheRedoList", "1+ 2+ U 1+ R", "1+ 1+", 2, 0},
    {"AReversingTurnCountsAsAnUndo", "1+ 2- 2+", "1+", 1, 1},
    {"AReversingTurnCanBeRedone", "1+ 2- 2+ R", "1+ 2-", 2, 0},
    {"TheSameTurnAsTheRedoCountsAsARedo", "1+ 2- U 2-", "1+ 2-", 2, 0},
    {"TwoTurnsOfOneCircleAreTwoTurns", "2+ 2+ U", "2+", 1, 1},
    // A restart is a step: undone, it brings back the position and the turns before it.
    {"RestartGoesBackToTheScramble", "1+ 2+ 1+ U X", "", 0, 0},
    {"UndoingARestartBringsBackThePositionAndItsTurns", "1+ 2+ X U", "1+ 2+", 2, 1},
    {"TheTurnsBeforeAnUndoneRestartCanBeUndone", "1+ 2+ X U U U", "", 0, 3},
    {"RedoRestartsAgain", "1+ 2+ X U R", "", 0, 0},
    {"RedoAfterUndoingPastARestart", "1+ 2+ X U U R R", "", 0, 0},
    {"TurnsAfterARestartCountFromIt", "1+ 2+ X 2- 1- U", "2-", 1, 1},
    {"ATurnAfterARestartIsNoUndoOfTheTurnBeforeIt", "1+ 2+ X 2-", "2-", 1, 0},
    {"UndoAfterARestartTakesBackItsTurnsFirst", "1+ X 2+ U U", "1+", 1, 2},
    {"ANewTurnClearsAnUndoneRestart", "1+ 2+ X U 1- R", "1+ 2+ 1-", 3, 0},
    {"TwoRestartsUndoneOneByOne", "1+ X 2+ X U", "2+", 1, 1},
    {"TwoRestartsUndoneBoth", "1+ X 2+ X U U U", "1+", 1, 3},
    {"RestartWithNoTurnsIsNoStep", "X U", "", 0, 0},
    {"RestartAfterUndoingEveryTurnIsNoStepAndKeepsTheRedo", "1+ U X R", "1+", 1, 0},
};

class TurnHistoryTest : public testing::TestWithParam<THistoryCase> {
protected:
  void SetUp() override {
    TRawPuzzle raw = SamplePuzzle();
    raw.InitialColors = {0, 1, 2, 3, 4, 5, 6};
    Puzzle.LoadFromFile(Dir.Write("History.KYP", PuzzleFileBytes(raw)));
    // A scrambled start, as the game's history starts after the scramble.
    Puzzle.Permute(1, TTurnDirection::Clockwise);
    Puzzle.Permute(2, TTurnDirection::Clockwise);
    History.Start(Puzzle.Colors());
  }

  // A turn of the colour state, recorded as the game records every turn of the player.
  void Turn(const TTurn& turn) {
    Puzzle.Permute(turn.Circle, turn.Direction);
    History.Record(turn);
  }

  void Play(const std::string& steps) {
    std::istringstream in(steps);
    for (std::string step; in >> step;) {
      if (step == "U") {
        if (const auto turn = History.UndoTurn())
          Turn(*turn);
        else if (const auto colors = History.UndoRestart())
          Puzzle.PutColors(*colors);
      } else if (step == "R") {
        if (const auto turn = History.RedoTurn())
          Turn(*turn);
        else if (const auto colors = History.RedoRestart())
          Puzzle.PutColors(*colors);
      } else if (step == "X") {
        if (History.Restart(Puzzle.Colors())) Puzzle.PutColors(History.StartColors());
      } else {
        Turn(Parse(step));
      }
    }
  }

  static TTurn Parse(const std::string& step) {
    return {step[0] - '0', step[1] == '+' ? TTurnDirection::Clockwise : TTurnDirection::Anticlockwise};
  }

  // The colours the effect's turns give from the start colours.
  TByteTable<> Expected(const std::string& effect) const {
    TByteTable<> colors = History.StartColors();
    std::istringstream in(effect);
    for (std::string step; in >> step;)
      Puzzle.PuzzleFrame().Permute(colors, Parse(step).Circle, Parse(step).Direction);
    return colors;
  }

  TTempDir Dir;
  TPuzzle Puzzle;
  TTurnHistory History;
};

} // namespace

TEST_P(TurnHistoryTest, TheColoursFollowTheHistory) {
  const THistoryCase& c = GetParam();
  Play(c.Steps);
  EXPECT_EQ(Puzzle.Colors(), Expected(c.Effect)) << c.Steps;
  EXPECT_EQ(History.Count(), c.Count);
  EXPECT_EQ(History.RedoCount(), c.RedoCount);
}

INSTANTIATE_TEST_SUITE_P(Sequences, TurnHistoryTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<THistoryCase>& info) {
                           return std::string(info.param.Name);
                         });

TEST(TurnHistory, RecordsNothingBeforeAGameStartsOrAfterItIsCleared) {
  TTurnHistory history;
  history.Record({1, TTurnDirection::Clockwise});
  EXPECT_EQ(history.Count(), 0);
  TByteTable<> colors;
  colors[1] = 7;
  history.Start(colors);
  history.Record({1, TTurnDirection::Clockwise});
  EXPECT_EQ(history.Count(), 1);
  EXPECT_EQ(history.UndoTurn(), (TTurn{1, TTurnDirection::Anticlockwise}));
  history.Clear();
  EXPECT_FALSE(history.Started());
  EXPECT_FALSE(history.UndoTurn().has_value());
  history.Record({2, TTurnDirection::Clockwise});
  EXPECT_EQ(history.Count(), 0);
}
