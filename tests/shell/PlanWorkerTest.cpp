// The plan worker's order: what the player waits for comes before what the game works out ahead, and a
// plan asked twice is worked out once.

#include "shell/PlanWorker.h"

#include "puzzle/kyPlainTurns.h"
#include "puzzle/kyPuzzle.h"
#include "solver/StartScramble.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using TAsker = TPlanWorker::TAsker;

TPuzzleTurns Bundled(const std::string& name) {
  TPuzzle puzzle;
  puzzle.LoadFromFile(KY_TEST_GAME_DIR "Puzzles/" + name);
  return PuzzleTurns(puzzle);
}

// Polls both requests until both are answered; true when first was answered no later than second.
bool AnsweredFirst(TPlanWorker& worker, int first, int second, TSolveResult& firstAnswer,
                   TSolveResult& secondAnswer) {
  bool firstSeen = false, secondSeen = false, inOrder = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
  while ((!firstSeen || !secondSeen) && std::chrono::steady_clock::now() < deadline) {
    // The first is looked at first: seen together, the second was done when the first was.
    if (!firstSeen)
      if (std::optional<TSolveResult> answer = worker.Answer(first)) {
        firstSeen = true;
        firstAnswer = std::move(*answer);
      }
    if (!secondSeen)
      if (std::optional<TSolveResult> answer = worker.Answer(second)) {
        secondSeen = true;
        secondAnswer = std::move(*answer);
        inOrder = inOrder && firstSeen;
      }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_TRUE(firstSeen && secondSeen) << "no answer within the time";
  return inOrder;
}

TSolveResult WaitFor(TPlanWorker& worker, int ticket) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
  while (std::chrono::steady_clock::now() < deadline) {
    if (std::optional<TSolveResult> answer = worker.Answer(ticket)) return std::move(*answer);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ADD_FAILURE() << "no answer within the time";
  return {};
}

class PlanWorkerTest : public ::testing::Test {
protected:
  // A puzzle with pattern tables, whose full plans take a while.
  const TPuzzleTurns Puzzle = Bundled("02-Square-Quarters.KYP");
  TPlanWorker Worker;
};

TEST_F(PlanWorkerTest, APlayersRequestIsAnsweredBeforeTheGamesAskedEarlier) {
  Worker.SetPuzzle(Puzzle);
  const int par = Worker.Ask(StartScramble(Puzzle, 1), false, {}, TAsker::Game);
  const int hint = Worker.Ask(StartScramble(Puzzle, 2), true, {}, TAsker::Player);
  TSolveResult hintAnswer, parAnswer;
  EXPECT_TRUE(AnsweredFirst(Worker, hint, par, hintAnswer, parAnswer));
  // The game's plan, stopped or put back, is still answered in full.
  EXPECT_EQ(hintAnswer.Status, TSolveResult::TStatus::Solved);
  EXPECT_EQ(parAnswer.Status, TSolveResult::TStatus::Solved);
}

TEST_F(PlanWorkerTest, AFullPlanAskedAgainAnswersBoth) {
  Worker.SetPuzzle(Puzzle);
  const std::array<uint8_t, 256> colors = StartScramble(Puzzle, 3);
  const int par = Worker.Ask(colors, false, {}, TAsker::Game);
  const int player = Worker.Ask(colors, false, {}, TAsker::Player);
  const int other = Worker.Ask(StartScramble(Puzzle, 4), false, {}, TAsker::Game);
  // Moved up among the player's requests, the shared plan comes before the game's other one.
  const TSolveResult otherAnswer = WaitFor(Worker, other);
  const std::optional<TSolveResult> parAnswer = Worker.Answer(par), playerAnswer = Worker.Answer(player);
  ASSERT_TRUE(parAnswer && playerAnswer) << "the shared plan came after the other";
  EXPECT_EQ(parAnswer->Status, TSolveResult::TStatus::Solved);
  EXPECT_EQ(parAnswer->Plan, playerAnswer->Plan);
  EXPECT_EQ(otherAnswer.Status, TSolveResult::TStatus::Solved);
}

TEST_F(PlanWorkerTest, ForgettingOneOfTwoWhoAskedTheSamePlanLeavesTheOthersAnswer) {
  Worker.SetPuzzle(Puzzle);
  const std::array<uint8_t, 256> colors = StartScramble(Puzzle, 5);
  const int par = Worker.Ask(colors, false, {}, TAsker::Game);
  const int player = Worker.Ask(colors, false, {}, TAsker::Player);
  Worker.Forget(par);
  const TSolveResult playerAnswer = WaitFor(Worker, player);
  EXPECT_EQ(playerAnswer.Status, TSolveResult::TStatus::Solved);
  EXPECT_FALSE(Worker.Answer(par));
}

} // namespace
