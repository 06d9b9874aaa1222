// The guide by the rings' rotations, and the search for the shortest finish from the beam's ends.

#include "puzzle/kyPlainTurns.h"
#include "puzzle/kyPuzzle.h"
#include "solver/BeamSearch.h"
#include "solver/PlanShortener.h"
#include "solver/RingGuide.h"
#include "solver/SmallPuzzles.h"
#include "solver/Solver.h"
#include "solver/StartScramble.h"

#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace {

TPuzzleTurns Bundled(const char* name) {
  TPuzzle puzzle;
  puzzle.LoadFromFile(std::string(KY_GAME_FOLDER "Puzzles/") + name);
  return PuzzleTurns(puzzle);
}

// A circle made of several cycles at once, the anticlockwise table the reverse of the clockwise one.
std::array<std::array<uint8_t, 256>, 2> CircleOfCycles(const std::vector<std::vector<int>>& cycles) {
  std::array<std::array<uint8_t, 256>, 2> tables{};
  for (int k = 0; k < 256; ++k)
    tables[0][k] = tables[1][k] = static_cast<uint8_t>(k);
  for (const auto& cycle : cycles)
    for (std::size_t i = 0; i < cycle.size(); ++i) {
      const int from = cycle[i], to = cycle[(i + 1) % cycle.size()];
      tables[0][to] = static_cast<uint8_t>(from);
      tables[1][from] = static_cast<uint8_t>(to);
    }
  return tables;
}

TEST(RingGuide, KeepsTheMismatchesOfEveryRotationTurnByTurn) {
  // The mismatches a search carries along, updated turn by turn, against those counted afresh: on the
  // classic two rings (every turn shifts a ring or touches it at two places), and on a maker's circles
  // of several cycles, one of them a random permutation that carries the others' rings anyhow.
  std::mt19937 random(3);
  std::vector<int> colors(30);
  for (int p = 0; p < 30; ++p)
    colors[p] = 1 + p % 4;
  TPuzzleTurns maker = SmallPuzzle(30, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, colors);
  maker.Tables.push_back(CircleOfCycles({{5, 11, 12, 13}, {20, 21, 22}, {25, 26}}));
  std::vector<int> shuffled(30);
  std::iota(shuffled.begin(), shuffled.end(), 1);
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  maker.Tables.push_back(CircleOfCycles({shuffled}));
  for (const TPuzzleTurns& puzzle : {Bundled("17-Rings-Quarters.KYP"), maker}) {
    const TTurnSet turns(puzzle);
    const TColorClasses classes(puzzle);
    const TRingGuide guide(turns, classes.Goal());
    std::vector<uint8_t> kept(guide.Width()), fresh(guide.Width()), next(guide.Width());
    TState state = classes.Goal();
    guide.Fill(state, kept.data());
    EXPECT_EQ(guide.Term(kept.data()), 0);
    for (int step = 0; step < 300; ++step) {
      const int move = static_cast<int>(random() % turns.MoveCount());
      TState child = state;
      turns.Apply(child, move);
      guide.Update(turns, move, state, child, kept.data(), next.data());
      guide.Fill(child, fresh.data());
      ASSERT_EQ(next, fresh) << "step " << step << ", move " << move;
      kept.swap(next);
      state = child;
    }
    EXPECT_GT(guide.Term(kept.data()), 0);
  }
}

TEST(RingGuide, OneRotationFromSolvedCostsItsTurns) {
  // On two rings the rotation of a ring by three places leaves its colours right but for the rotation
  // and the other ring wrong only where they cross: the guide counts the three turns, not the pieces.
  const TPuzzleTurns puzzle = Bundled("17-Rings-Quarters.KYP");
  const TTurnSet turns(puzzle);
  const TColorClasses classes(puzzle);
  const TRingGuide guide(turns, classes.Goal());
  std::vector<uint8_t> mismatches(guide.Width());
  TState state = classes.Goal();
  turns.Apply(
      state,
      {{1, TTurnDirection::Clockwise}, {1, TTurnDirection::Clockwise}, {1, TTurnDirection::Clockwise}});
  guide.Fill(state, mismatches.data());
  EXPECT_LE(guide.Term(mismatches.data()), 3 + 2);
  EXPECT_GE(guide.Term(mismatches.data()), 3);
}

struct TEnds {
  TState Start;
  std::vector<TBeamEnd> Ends;
};

// A full beam's ends from a scramble as the game makes them.
TEnds EndsFrom(const TSolver& solver, const TPuzzleTurns& puzzle, uint64_t seed) {
  TEnds ends{solver.Classes().StateOf(StartScramble(puzzle, seed), puzzle.PositionCount), {}};
  TBeamResult beam =
      BeamSearch(solver.Turns(), *solver.Patterns(), ends.Start, {}, TStop(), nullptr /* no listing */);
  ends.Ends.push_back({beam.Plan, beam.Best});
  ends.Ends.insert(ends.Ends.end(), beam.Ends.begin(), beam.Ends.end());
  return ends;
}

TEST(FinishSearch, FinishesShorterThanStepByStep) {
  // From the ends of beams that stall short of solved on the classic two rings, with and without the
  // states near solved to end on: every finish leads home from the scramble, and in all they are
  // shorter than the best of finishing each end step by step.
  const TPuzzleTurns puzzle = Bundled("17-Rings-Quarters.KYP");
  const TSolver solver(puzzle);
  const TState& goal = solver.Classes().Goal();
  std::size_t searched = 0, greedy = 0;
  for (uint64_t seed : {1, 2}) {
    const TEnds ends = EndsFrom(solver, puzzle, seed);
    std::size_t shortest = SIZE_MAX;
    for (const TBeamEnd& end : ends.Ends) {
      const std::optional<TPlan> rest = solver.Commutators()->Finish(end.State, goal, TStop());
      ASSERT_TRUE(rest);
      TPlan whole = end.Plan;
      whole.insert(whole.end(), rest->begin(), rest->end());
      shortest = std::min(shortest, Shortened(solver.Turns(), whole).size());
    }
    greedy += shortest;
    for (const TNearSolved* near : {solver.NearSolved(), static_cast<const TNearSolved*>(nullptr)}) {
      const std::optional<TPlan> plan =
          solver.Commutators()->SearchFinish(ends.Ends, goal, near, {}, TStop());
      ASSERT_TRUE(plan) << "seed " << seed;
      TState state = ends.Start;
      solver.Turns().Apply(state, *plan);
      EXPECT_EQ(state, goal) << "seed " << seed;
      if (near) searched += plan->size();
    }
  }
  EXPECT_LT(searched, greedy);
}

TEST(FinishSearch, MergesTheStartsTurnsAndGivesUpPastTheDeadline) {
  const TPuzzleTurns puzzle = Bundled("17-Rings-Quarters.KYP");
  const TSolver solver(puzzle);
  const TState& goal = solver.Classes().Goal();
  // Already solved by a start whose turns undo each other but for one revolution and a quarter: only
  // the quarter is left, the shorter way round.
  TPlan roundabout(25, {2, TTurnDirection::Clockwise});
  roundabout.insert(roundabout.end(), 20, {2, TTurnDirection::Anticlockwise});
  TState start = goal;
  solver.Turns().Apply(start, TPlan(5, {2, TTurnDirection::Anticlockwise}));
  TState reached = start;
  solver.Turns().Apply(reached, roundabout);
  ASSERT_EQ(reached, goal);
  const std::optional<TPlan> plan =
      solver.Commutators()->SearchFinish({{roundabout, reached}}, goal, nullptr, {}, TStop());
  ASSERT_TRUE(plan);
  EXPECT_EQ(*plan, TPlan(5, {2, TTurnDirection::Clockwise}));
  // A maker's circle whose order is past counting (cycles of 7, 11, 13, 16, 17 and 19 places): its
  // turns are kept as they are, and still lead home.
  std::vector<std::vector<int>> cycles;
  for (int length : {7, 11, 13, 16, 17, 19}) {
    cycles.emplace_back(length);
    std::iota(cycles.back().begin(), cycles.back().end(), 1 + static_cast<int>(cycles.size() * 20));
  }
  std::vector<int> colors(140);
  for (int p = 0; p < 140; ++p)
    colors[p] = 1 + p % 3;
  TPuzzleTurns maker = SmallPuzzle(140, {{1, 2, 21, 22, 41, 42}}, colors);
  maker.Tables.push_back(CircleOfCycles(cycles));
  const TTurnSet turns(maker);
  const TColorClasses classes(maker);
  const TCommutators commutators(turns);
  const TPlan back{{2, TTurnDirection::Anticlockwise}, {2, TTurnDirection::Anticlockwise}};
  TState away = classes.Goal();
  turns.Apply(away, TPlan(2, {2, TTurnDirection::Clockwise}));
  const std::optional<TPlan> kept =
      commutators.SearchFinish({{back, classes.Goal()}}, classes.Goal(), nullptr, {}, TStop());
  ASSERT_TRUE(kept);
  turns.Apply(away, *kept);
  EXPECT_EQ(away, classes.Goal());
  // Past the deadline there is no finish, even from a start that needs none.
  const TStop passed(TStop::TClock::now() - std::chrono::seconds(1), nullptr);
  EXPECT_FALSE(solver.Commutators()->SearchFinish({{roundabout, reached}}, goal, nullptr, {}, passed));
  EXPECT_FALSE(
      solver.Commutators()->SearchFinish(EndsFrom(solver, puzzle, 4).Ends, goal, nullptr, {}, passed));
}

} // namespace
