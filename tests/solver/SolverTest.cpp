#include "solver/Solver.h"

#include "platform/rtl/Random.h"
#include "puzzle/kyPlainTurns.h"
#include "puzzle/kyPuzzle.h"
#include "solver/GroupAnalysis.h"
#include "solver/PlanShortener.h"
#include "solver/SmallPuzzles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <random>

namespace {

// The fewest turns from colors to solved, by a plain breadth-first search over colour tables: an
// oracle that shares nothing with the solver's numbering of states.
int OracleDistance(const TPuzzleTurns& puzzle, const std::array<uint8_t, 256>& colors) {
  std::map<std::array<uint8_t, 256>, int> distance{{puzzle.InitialColors, 0}};
  std::vector<std::array<uint8_t, 256>> queue{puzzle.InitialColors};
  for (std::size_t i = 0; i < queue.size(); ++i) {
    if (queue[i] == colors) return distance[colors];
    for (int c = 1; c <= puzzle.CircleCount(); ++c)
      for (int d = 0; d < 2; ++d) {
        // From solved outward with the turns undone: the other direction undoes each turn here.
        std::array<uint8_t, 256> turned = queue[i];
        for (int k = 1; k <= puzzle.PositionCount; ++k)
          turned[k] = queue[i][puzzle.Tables[c - 1][1 - d][k]];
        if (distance.emplace(turned, distance[queue[i]] + 1).second) queue.push_back(turned);
      }
  }
  return -1;
}

bool Solves(const TPuzzleTurns& puzzle, std::array<uint8_t, 256> colors, const TPlan& plan) {
  for (const TMove& move : plan)
    colors = [&] {
      std::array<uint8_t, 256> after = colors;
      for (int k = 1; k <= puzzle.PositionCount; ++k)
        after[k] = colors[puzzle.Tables[move.Circle - 1][DirectionIndex(move.Direction)][k]];
      return after;
    }();
  for (int k = 1; k <= puzzle.PositionCount; ++k)
    if (colors[k] != puzzle.InitialColors[k]) return false;
  return true;
}

struct TSmallCase {
  const char* Name;
  TPuzzleTurns Puzzle;
};

std::vector<TSmallCase> SmallCases() {
  return {
      {"one circle of four", SmallPuzzle(4, {{1, 2, 3, 4}}, {1, 2, 3, 4})},
      {"two circles of four sharing two", SmallPuzzle(6, {{1, 2, 3, 4}, {3, 4, 5, 6}}, {1, 1, 2, 2, 4, 4})},
      {"two circles of four sharing one",
       SmallPuzzle(7, {{1, 2, 3, 4}, {4, 5, 6, 7}}, {1, 2, 3, 4, 5, 6, 7})},
      {"circles that share no position", SmallPuzzle(6, {{1, 2, 3}, {4, 5, 6}}, {1, 2, 3, 1, 2, 3})},
  };
}

TEST(ExactSolver, PlansAreOptimalOnSmallPuzzles) {
  std::mt19937 random(7);
  for (const TSmallCase& c : SmallCases()) {
    const TSolver solver(c.Puzzle);
    ASSERT_NE(solver.Exact(), nullptr) << c.Name;
    for (int trial = 0; trial < 20; ++trial) {
      std::vector<std::pair<int, int>> turns;
      for (int t = 0; t < 12; ++t)
        turns.push_back(
            {1 + static_cast<int>(random() % c.Puzzle.CircleCount()), static_cast<int>(random() % 2)});
      const std::array<uint8_t, 256> start = Turned(c.Puzzle, turns);
      const TSolveResult result = solver.Solve(start);
      ASSERT_EQ(result.Status, TSolveResult::TStatus::Solved) << c.Name;
      EXPECT_TRUE(result.Optimal);
      EXPECT_TRUE(Solves(c.Puzzle, start, result.Plan)) << c.Name;
      EXPECT_EQ(static_cast<int>(result.Plan.size()), OracleDistance(c.Puzzle, start)) << c.Name;
    }
  }
}

TEST(ExactSolver, GodsNumberAndDistancesOfOneCircle) {
  // Four distinct colours on one circle: the rotations only, at distances 0, 1, 1 and 2.
  const TSolver solver(SmallPuzzle(4, {{1, 2, 3, 4}}, {1, 2, 3, 4}));
  EXPECT_EQ(solver.Exact()->GodsNumber(), 2);
  EXPECT_EQ(solver.Exact()->Levels(), (TLevelSizes{1, 2, 1}));
  EXPECT_EQ(solver.Exact()->ReachableCount(), 4u);
}

TEST(Solver, RefusesStatesNoTurnsReach) {
  const TPuzzleTurns circle = SmallPuzzle(3, {{1, 2, 3}}, {1, 2, 3});
  const TSolver solver(circle);
  std::array<uint8_t, 256> swapped = circle.InitialColors;
  std::swap(swapped[1], swapped[2]);
  std::array<uint8_t, 256> foreign = circle.InitialColors;
  foreign[3] = 9;
  std::array<uint8_t, 256> recounted = circle.InitialColors;
  recounted[3] = 1;
  struct TRow {
    const char* Name;
    std::array<uint8_t, 256> Colors;
    const char* Reason;
  };
  for (const TRow& row : {TRow{"a swap a rotation cannot make", swapped, "No sequence of turns reaches"},
                          TRow{"a colour the puzzle lacks", foreign, "which the solved puzzle does not have"},
                          TRow{"a colour held too often", recounted, "no turn changes that"}}) {
    const TSolveResult result = solver.Solve(row.Colors);
    EXPECT_EQ(result.Status, TSolveResult::TStatus::Unreachable) << row.Name;
    EXPECT_NE(result.Reason.find(row.Reason), std::string::npos) << row.Name << ": " << result.Reason;
    EXPECT_TRUE(result.Plan.empty());
  }
}

TEST(Solver, LargePuzzlesProveWhatTheOrbitsForbid) {
  // Two circles that share nothing: no turn moves a colour from one to the other.
  const TPuzzleTurns apart = SmallPuzzle(6, {{1, 2, 3}, {4, 5, 6}}, {1, 1, 2, 3, 3, 4});
  TSolverLimits limits;
  limits.MaxExactStates = 0;
  const TSolver solver(apart, limits);
  ASSERT_EQ(solver.Exact(), nullptr);
  std::array<uint8_t, 256> crossed = apart.InitialColors;
  std::swap(crossed[1], crossed[4]);
  const TSolveResult result = solver.Solve(crossed);
  EXPECT_EQ(result.Status, TSolveResult::TStatus::Unreachable);
  EXPECT_NE(result.Reason.find("positions 1 to 3"), std::string::npos) << result.Reason;
}

TEST(Solver, TurnTablesThatAreNotPermutationsAreRefused) {
  TPuzzleTurns broken = SmallPuzzle(4, {{1, 2, 3, 4}}, {1, 2, 3, 4});
  broken.Tables[0][0][3] = 1; // position 1's colour would go to two places
  EXPECT_THROW(TSolver{broken}, ESolverInput);
}

TEST(Solver, WithoutTimeItSaysSoAndNeverHandsOutAPlan) {
  TPuzzle puzzle;
  puzzle.LoadFromFile(KY_GAME_FOLDER "Puzzles/15-Flower-Petals.KYP");
  const TPuzzleTurns turns = PuzzleTurns(puzzle);
  TSolverLimits limits;
  limits.Time = std::chrono::milliseconds(0);
  const TSolver solver(turns, limits);
  const TSolveResult result = solver.Solve(Turned(turns, {{1, 0}, {2, 0}, {3, 1}, {5, 0}, {1, 0}}));
  EXPECT_EQ(result.Status, TSolveResult::TStatus::NoPlan);
  EXPECT_EQ(result.Reason, NoPlanText);
  EXPECT_TRUE(result.Plan.empty());
}

// Scrambles as Start makes them, solved by plans that the puzzle model's own turns prove, the same plan
// each time for the same state.
TEST(Solver, EveryBundledPuzzleIsSolvedFromScrambles) {
  for (const auto& entry : std::filesystem::directory_iterator(KY_GAME_FOLDER "Puzzles")) {
    TPuzzle puzzle;
    puzzle.LoadFromFile(entry.path().string());
    const TPuzzleTurns turns = PuzzleTurns(puzzle);
    // The larger tables take seconds to build in the sanitizer build, so here the exact table stops at
    // Twins Easy and the pattern tables at the small ones; the benchmark solves every puzzle with all
    // of them, and the small puzzles above prove the exact search. The listings that shorten plans and
    // end searches near solved, and the search for the fewest turns, are kept small for the same
    // reason, and the time limits, there only to stop a maker's puzzle from holding anyone up, are set
    // far off: a plan cut short by a slow build would not repeat.
    TSolverLimits limits;
    limits.MaxExactStates = 1'000'000;
    limits.MaxPatternEntries = 200'000;
    limits.Windows.MaxStates = 1 << 16;
    limits.MaxNearSolvedBytes = 2'000'000;
    limits.FewestWork = limits.TailWork = 2'000'000;
    limits.Time = limits.ImproveTime = std::chrono::minutes(2);
    const TSolver solver(turns, limits);
    for (uint64_t seed = 1; seed <= 2; ++seed) {
      RandSeed(seed);
      puzzle.PutColors(puzzle.InitialColors());
      for (int i = 0; i < 300; ++i)
        puzzle.Permute(1 + Random(turns.CircleCount()), static_cast<TTurnDirection>(Random(2)));
      std::array<uint8_t, 256> colors{};
      std::copy_n(puzzle.Colors().Data(), 256, colors.begin());
      const TSolveResult result = solver.Solve(colors);
      ASSERT_EQ(result.Status, TSolveResult::TStatus::Solved)
          << entry.path() << " seed " << seed << ": " << result.Reason;
      EXPECT_EQ(solver.Solve(colors).Plan, result.Plan) << entry.path();
      for (const TMove& move : result.Plan)
        puzzle.Permute(move.Circle, static_cast<TTurnDirection>(move.Direction));
      EXPECT_TRUE(puzzle.IsSolved()) << entry.path() << " seed " << seed;
    }
  }
}

TEST(Solver, RandomSmallPuzzlesAreSolved) {
  std::mt19937 random(11);
  for (int trial = 0; trial < 12; ++trial) {
    // Three to five circles of three to six positions over twelve positions, three colours.
    const int n = 12;
    TPuzzleTurns puzzle;
    puzzle.PositionCount = n;
    puzzle.TurnsPerRevolution = 6;
    const int circles = 3 + static_cast<int>(random() % 3);
    std::vector<int> all(n);
    std::iota(all.begin(), all.end(), 1);
    std::vector<std::vector<int>> cycles;
    for (int c = 0; c < circles; ++c) {
      std::shuffle(all.begin(), all.end(), random);
      cycles.emplace_back(all.begin(), all.begin() + 3 + static_cast<int>(random() % 4));
    }
    std::vector<int> colors;
    for (int p = 0; p < n; ++p)
      colors.push_back(1 + p % 3);
    const TPuzzleTurns made = [&] {
      TPuzzleTurns p = SmallPuzzle(n, {}, colors);
      for (const auto& cycle : cycles) {
        TPuzzleTurns one = SmallPuzzle(n, {cycle}, colors);
        p.Tables.push_back(one.Tables[0]);
      }
      return p;
    }();
    for (bool exact : {true, false}) {
      TSolverLimits limits;
      if (!exact) limits.MaxExactStates = 0;
      const TSolver solver(made, limits);
      std::vector<std::pair<int, int>> scramble;
      for (int t = 0; t < 60; ++t)
        scramble.push_back({1 + static_cast<int>(random() % circles), static_cast<int>(random() % 2)});
      const std::array<uint8_t, 256> start = Turned(made, scramble);
      const TSolveResult result = solver.Solve(start);
      ASSERT_EQ(result.Status, TSolveResult::TStatus::Solved)
          << "trial " << trial << " exact " << exact << ": " << result.Reason;
      EXPECT_TRUE(Solves(made, start, result.Plan)) << "trial " << trial << " exact " << exact;
    }
  }
}

TEST(PlanShortener, MergesRunsAcrossCirclesThatShareNothing) {
  // Circles 1 and 2 share nothing; circle 3 shares with circle 1.
  const TTurnSet turns(SmallPuzzle(9, {{1, 2, 3, 4}, {5, 6, 7}, {4, 8, 9}}, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
  struct TRow {
    TPlan Plan;
    TPlan Shorter;
  };
  const TMove a{1, 0}, aBack{1, 1}, b{2, 0}, c{3, 0};
  for (const TRow& row : {
           TRow{{a, aBack}, {}},               // a turn and its reverse
           TRow{{a, b, aBack}, {b}},           // across a circle that shares nothing
           TRow{{a, c, aBack}, {a, c, aBack}}, // not across one that shares a position
           TRow{{a, a, a}, {aBack}},           // three quarters one way is one the other
           TRow{{b, b, b, a}, {a}},            // a whole revolution of a three-place circle
       })
    EXPECT_EQ(Shortened(turns, row.Plan), row.Shorter);
}

TEST(GroupAnalysis, OrdersOrbitsAndParities) {
  // Two three-cycles on four points generate the alternating group of order 12.
  const TTurnSet a4(SmallPuzzle(4, {{1, 2, 3}, {2, 3, 4}}, {1, 2, 3, 4}));
  EXPECT_EQ(GroupOrder(a4), "12");
  EXPECT_EQ(EvenTurns(a4), (std::vector<bool>{true, true}));
  EXPECT_EQ(SharedPositions(a4), (std::vector<int>{2, 3}));
  // A four-cycle and a transposition on a shared pair: the whole symmetric group on four, 24.
  const TTurnSet s4(SmallPuzzle(4, {{1, 2, 3, 4}, {1, 2}}, {1, 2, 3, 4}));
  EXPECT_EQ(GroupOrder(s4), "24");
  EXPECT_EQ(EvenTurns(s4), (std::vector<bool>{false, false}));
  const TTurnSet apart(SmallPuzzle(6, {{1, 2, 3}, {4, 5, 6}}, {1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(GroupOrder(apart), "9");
  EXPECT_EQ(Orbits(apart), (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}}));
}

TEST(ColorClasses, CountsArrangementsOfAnySize) {
  EXPECT_EQ(TColorClasses(SmallPuzzle(4, {{1, 2, 3, 4}}, {1, 1, 2, 2})).ArrangementsText(), "6");
  std::vector<int> distinct(40);
  std::iota(distinct.begin(), distinct.end(), 1);
  const TColorClasses forty(SmallPuzzle(40, {{1, 2}}, distinct));
  EXPECT_EQ(forty.ArrangementsText(), "815915283247897734345611269596115894272000000000"); // 40!
  EXPECT_EQ(forty.Arrangements(), TColorClasses::Saturated);
}

} // namespace

namespace {

TEST(Solver, StopsWhenTheGameMovesOn) {
  TPuzzle puzzle;
  puzzle.LoadFromFile(KY_GAME_FOLDER "Puzzles/01-Twins-Easy.KYP");
  const std::atomic<bool> cancel{true};
  TSolverLimits limits;
  limits.Cancel = &cancel;
  EXPECT_THROW(TSolver(PuzzleTurns(puzzle), limits), ESolverCancelled);

  // A large puzzle's tables are quick to make; its plan then stops at once.
  puzzle.LoadFromFile(KY_GAME_FOLDER "Puzzles/14-Flower-Rainbow.KYP");
  const TPuzzleTurns turns = PuzzleTurns(puzzle);
  const TSolver solver(turns, limits);
  EXPECT_EQ(solver.Solve(Turned(turns, {{1, 0}, {2, 1}, {4, 0}})).Status, TSolveResult::TStatus::NoPlan);
}

} // namespace
