// How long the solver's plans are: the bounds it proves beside them, the way back along a known
// history, stretches of a plan replaced by shorter ways, and puzzles as large as the format allows.

#include "puzzle/kyPlainTurns.h"
#include "puzzle/kyPuzzle.h"
#include "solver/CountingBound.h"
#include "solver/PlanShortener.h"
#include "solver/SmallPuzzles.h"
#include "solver/Solver.h"
#include "solver/WindowShortener.h"
#include "support/CyclePuzzles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace {

TPuzzleTurns Bundled(const char* name) {
  TPuzzle puzzle;
  puzzle.LoadFromFile(std::string(KY_GAME_FOLDER "Puzzles/") + name);
  return PuzzleTurns(puzzle);
}

TPlan RandomTurns(const TPuzzleTurns& puzzle, int count, std::mt19937& random) {
  TPlan plan;
  for (int i = 0; i < count; ++i)
    plan.push_back(
        {static_cast<uint8_t>(1 + random() % puzzle.CircleCount()), static_cast<uint8_t>(random() % 2)});
  return plan;
}

std::array<uint8_t, 256> After(const TPuzzleTurns& puzzle, const TPlan& plan) {
  std::vector<std::pair<int, int>> turns;
  for (const TMove& move : plan)
    turns.push_back({move.Circle, DirectionIndex(move.Direction)});
  return Turned(puzzle, turns);
}

// Whether the plan, played through the puzzle's own turn tables (not the solver's), leads from colors to
// the solved colours.
bool Leads(const std::array<uint8_t, 256>& colors, const TPuzzleTurns& puzzle, const TPlan& plan) {
  std::array<uint8_t, 256> now = colors;
  for (const TMove& move : plan) {
    const auto& table = puzzle.Tables[move.Circle - 1][DirectionIndex(move.Direction)];
    const std::array<uint8_t, 256> before = now;
    for (int k = 1; k <= puzzle.PositionCount; ++k)
      now[k] = before[table[k]];
  }
  return std::equal(now.begin() + 1, now.begin() + 1 + puzzle.PositionCount,
                    puzzle.InitialColors.begin() + 1);
}

TEST(LowerBound, NeverAboveTheFewestTurnsOnExactPuzzles) {
  // The exact tables give the fewest turns; the bounds the large puzzles' tables prove, with pattern
  // tables and with piece distances alone, are checked against them.
  std::mt19937 random(5);
  for (const char* name : {"01-Twins-Easy.KYP", "02-Square-Quarters.KYP"}) {
    const TPuzzleTurns puzzle = Bundled(name);
    TSolverLimits exactLimits, patternLimits, pieceLimits;
    exactLimits.MaxExactStates = 1'000'000;
    patternLimits.MaxExactStates = pieceLimits.MaxExactStates = 0;
    patternLimits.MaxPatternEntries = 200'000;
    pieceLimits.MaxPatternEntries = 0;
    // A small listing near solved, whose bound is checked too, as the sanitizer build makes it slowly.
    patternLimits.MaxNearSolvedBytes = pieceLimits.MaxNearSolvedBytes = 2'000'000;
    const TSolver exact(puzzle, exactLimits), patterns(puzzle, patternLimits), pieces(puzzle, pieceLimits);
    if (!exact.Exact()) continue; // larger than the test's exact limit
    int proved = 0;
    for (int trial = 0; trial < 30; ++trial) {
      const std::array<uint8_t, 256> start = After(puzzle, RandomTurns(puzzle, 1 + trial, random));
      const TSolveResult optimal = exact.Solve(start);
      ASSERT_EQ(optimal.Status, TSolveResult::TStatus::Solved);
      EXPECT_EQ(optimal.LowerBound, static_cast<int>(optimal.Plan.size()));
      const TState state = exact.Classes().StateOf(start, puzzle.PositionCount);
      for (const TSolver* guided : {&patterns, &pieces}) {
        const int bound = guided->LowerBound(state);
        EXPECT_LE(bound, optimal.LowerBound) << name << " trial " << trial;
        proved += bound > 0;
      }
    }
    EXPECT_GT(proved, 30) << name << ": the bounds prove something";
  }
}

TEST(LowerBound, StandsBesideEveryPlanAndMarksTheFewest) {
  const TPuzzleTurns puzzle = Bundled("15-Flower-Petals.KYP");
  TSolverLimits limits; // small tables and searches, as the sanitizer build makes them slowly
  limits.MaxPatternEntries = 200'000;
  limits.MaxNearSolvedBytes = 2'000'000;
  limits.FewestWork = limits.TailWork = 2'000'000;
  const TSolver solver(puzzle, limits);
  std::mt19937 random(3);
  for (int trial = 0; trial < 2; ++trial) {
    const std::array<uint8_t, 256> start = After(puzzle, RandomTurns(puzzle, 40, random));
    const TSolveResult result = solver.Solve(start);
    ASSERT_EQ(result.Status, TSolveResult::TStatus::Solved);
    EXPECT_GT(result.LowerBound, 0);
    EXPECT_LE(result.LowerBound, static_cast<int>(result.Plan.size()));
    EXPECT_EQ(result.Optimal, result.LowerBound == static_cast<int>(result.Plan.size()));
  }
  // One turn from solved: the tables prove one turn is needed, so the plan of one is the fewest.
  const TSolveResult one = solver.Solve(After(puzzle, {{3, 1}}));
  EXPECT_EQ(one.Plan.size(), 1u);
  EXPECT_EQ(one.LowerBound, 1);
  EXPECT_TRUE(one.Optimal);
}

TEST(CountingBound, MatchesTheBundledPuzzlesFigures) {
  struct TRow {
    const char* Name;
    int Bound;
  };
  for (const TRow& row : {TRow{"03-Twins-Mixed.KYP", 15}, TRow{"17-Rings-Quarters.KYP", 46},
                          TRow{"18-Rings-Rainbow.KYP", 56}, TRow{"15-Flower-Petals.KYP", 41}}) {
    const TPuzzleTurns puzzle = Bundled(row.Name);
    EXPECT_EQ(CountingBound(TTurnSet(puzzle), TColorClasses(puzzle)), row.Bound) << row.Name;
  }
  // One circle of four colours: 24 arrangements, and 1 + 2d sequences of at most d turns. The bound
  // counts arrangements, reachable or not.
  const TPuzzleTurns circle = SmallPuzzle(4, {{1, 2, 3, 4}}, {1, 2, 3, 4});
  EXPECT_EQ(CountingBound(TTurnSet(circle), TColorClasses(circle)), 6);
  // One circle of 255 positions: more arrangements than sequences can be counted one by one.
  std::vector<int> cycle(255), colors(255);
  for (int p = 0; p < 255; ++p) {
    cycle[p] = p + 1;
    colors[p] = 1 + p % 7;
  }
  const TPuzzleTurns large = SmallPuzzle(255, {cycle}, colors);
  EXPECT_GT(CountingBound(TTurnSet(large), TColorClasses(large)), 1'000'000);
}

TEST(WayBack, TakesTheHistoryBackWithRunsMergedAndReversesCancelled) {
  const TTurnSet turns(SmallPuzzle(9, {{1, 2, 3, 4}, {5, 6, 7}, {4, 8, 9}}, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
  struct TRow {
    TPlan History;
    TPlan Back;
  };
  for (const TRow& row : {
           TRow{{}, {}},
           TRow{{{1, 0}}, {{1, 1}}},
           TRow{{{1, 0}, {3, 0}, {3, 1}, {1, 0}}, {{1, 0}, {1, 0}}}, // two of four: either way
           TRow{{{1, 0}, {2, 0}, {1, 0}, {1, 0}}, {{1, 0}, {2, 1}}}, // three back of four: one ahead
           TRow{{{3, 0}, {1, 1}, {3, 1}}, {{3, 0}, {1, 0}, {3, 1}}},
       })
    EXPECT_EQ(WayBack(turns, row.History), row.Back);
}

TEST(WayBack, NoPlanIsLongerThanTheKnownHistory) {
  const TPuzzleTurns puzzle = Bundled("17-Rings-Quarters.KYP");
  const TSolver solver(puzzle);
  std::mt19937 random(9);
  for (int length : {3, 12}) {
    const TPlan history = RandomTurns(puzzle, length, random);
    const std::array<uint8_t, 256> start = After(puzzle, history);
    const std::size_t back = WayBack(solver.Turns(), history).size();
    for (bool quick : {false, true}) {
      const TSolveResult result = quick ? solver.QuickSolve(start, history) : solver.Solve(start, history);
      ASSERT_EQ(result.Status, TSolveResult::TStatus::Solved);
      EXPECT_LE(result.Plan.size(), back) << length << " turns, quick " << quick;
      EXPECT_TRUE(Leads(start, puzzle, result.Plan));
    }
  }
  // A history that does not lead to these colours is not taken.
  const std::array<uint8_t, 256> start = After(puzzle, {{1, 0}, {2, 0}, {1, 1}, {2, 1}, {1, 0}});
  const TSolveResult result = solver.Solve(start, {{2, 1}});
  ASSERT_EQ(result.Status, TSolveResult::TStatus::Solved);
  EXPECT_TRUE(Leads(start, puzzle, result.Plan));
  EXPECT_GT(result.Plan.size(), 1u);
}

TEST(WayBack, IsThePlanWhereNoSearchIsNeededOrNoneFinishes) {
  const TPuzzleTurns puzzle = Bundled("15-Flower-Petals.KYP");
  TSolverLimits limits;
  limits.MaxPatternEntries = 200'000;
  limits.Time = std::chrono::milliseconds(0);
  const TSolver solver(puzzle, limits);
  // One turn from solved: the bound proves the turn back the fewest, with no search at all.
  const TPlan one{{3, 0}};
  const TSolveResult back = solver.Solve(After(puzzle, one), one);
  ASSERT_EQ(back.Status, TSolveResult::TStatus::Solved);
  EXPECT_EQ(back.Plan, (TPlan{{3, 1}}));
  EXPECT_TRUE(back.Optimal);
  // Six turns: the search has no time to finish, and the way back is the plan.
  const TPlan six{{1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 1}, {6, 0}};
  const TSolveResult result = solver.Solve(After(puzzle, six), six);
  ASSERT_EQ(result.Status, TSolveResult::TStatus::Solved);
  EXPECT_EQ(result.Plan, WayBack(solver.Turns(), six));
  EXPECT_LE(result.LowerBound, static_cast<int>(result.Plan.size()));
}

TEST(WindowShortener, ReplacesDetoursByTheShortestWay) {
  const TPuzzleTurns puzzle = Bundled("17-Rings-Quarters.KYP");
  const TTurnSet turns(puzzle);
  const TColorClasses classes(puzzle);
  std::mt19937 random(4);
  for (int trial = 0; trial < 3; ++trial) {
    // A plan that wanders ten turns out and back before it takes the scramble's four turns back.
    const TPlan scramble = RandomTurns(puzzle, 4, random), detour = RandomTurns(puzzle, 10, random);
    TPlan plan = detour;
    const TPlan detourBack = WayBack(turns, detour), back = WayBack(turns, scramble);
    plan.insert(plan.end(), detourBack.begin(), detourBack.end());
    plan.insert(plan.end(), back.begin(), back.end());
    const TState start = classes.StateOf(After(puzzle, scramble), puzzle.PositionCount);
    for (int depth : {1, 4, 0}) {
      TWindowSettings settings;
      settings.MaxDepth = depth;
      settings.MaxStates = 200'000;
      const TPlan shorter = ShortenedByWindows(turns, start, plan, settings, {});
      TState check = start;
      turns.Apply(check, shorter);
      EXPECT_EQ(check, classes.Goal()) << "depth " << depth;
      EXPECT_LE(shorter.size(), plan.size());
      if (depth != 1) EXPECT_LE(shorter.size(), back.size()) << "trial " << trial << " depth " << depth;
    }
  }
}

TEST(LargePuzzles, EightRingsOf32GetPlansWithinTheirMemory) {
  const TPuzzleTurns puzzle = EightRingsOf32();
  ASSERT_EQ(puzzle.PositionCount, 242);
  const TSolver solver(puzzle);
  ASSERT_NE(solver.Patterns(), nullptr);
  EXPECT_LE(solver.MemoryBytes(), 64'000'000u);
  std::mt19937 random(8);
  const TPlan history = RandomTurns(puzzle, 300, random);
  const std::array<uint8_t, 256> start = After(puzzle, history);
  const std::size_t back = WayBack(solver.Turns(), history).size();
  // A full plan with the history known and without it, and a hint's with it: each leads home, none
  // longer than the way back where that is known.
  for (auto [quick, known] : {std::pair{false, true}, std::pair{false, false}, std::pair{true, true}}) {
    SCOPED_TRACE(std::string(quick ? "quick" : "full") + (known ? ", history known" : ", no history"));
    const TPlan& given = known ? history : TPlan{};
    const TSolveResult result = quick ? solver.QuickSolve(start, given) : solver.Solve(start, given);
    ASSERT_EQ(result.Status, TSolveResult::TStatus::Solved) << result.Reason;
    EXPECT_TRUE(Leads(start, puzzle, result.Plan));
    if (known) EXPECT_LE(result.Plan.size(), back);
    EXPECT_LE(result.LowerBound, static_cast<int>(result.Plan.size()));
  }
}

TEST(LargePuzzles, RandomCyclesOf255PositionsGetAPlanAlongTheirHistory) {
  // Random cycles through all 255 positions: commutators of two such turns move nearly everything, so
  // only the way back is sure; it is found and shortened.
  for (int circles : {1, 8}) {
    const TPuzzleTurns puzzle = RandomCycles(circles, 255, 12);
    const TSolver solver(puzzle);
    std::mt19937 random(circles);
    const TPlan history = RandomTurns(puzzle, 40, random);
    const std::array<uint8_t, 256> start = After(puzzle, history);
    for (bool quick : {false, true}) {
      const TSolveResult result = quick ? solver.QuickSolve(start, history) : solver.Solve(start, history);
      ASSERT_EQ(result.Status, TSolveResult::TStatus::Solved) << circles << " circles: " << result.Reason;
      EXPECT_TRUE(Leads(start, puzzle, result.Plan));
      EXPECT_LE(result.Plan.size(), WayBack(solver.Turns(), history).size());
    }
  }
}

} // namespace
