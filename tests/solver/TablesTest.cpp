// The distance tables against a plain search over colour tables, and the cache that keeps a run's
// solvers.

#include "puzzle/kyPlainTurns.h"
#include "puzzle/kyPuzzle.h"
#include "solver/ExactTable.h"
#include "solver/SmallPuzzles.h"
#include "solver/SolverCache.h"
#include "solver/StateSpace.h"

#include <gtest/gtest.h>
#include <map>

namespace {

TLevelSizes LevelsOf(const std::map<TColors, int>& distances) {
  TLevelSizes levels;
  for (const auto& [colors, d] : distances) {
    levels.resize(std::max<std::size_t>(levels.size(), d + 1));
    ++levels[d];
  }
  return levels;
}

struct TTableCase {
  const char* Name;
  TPuzzleTurns Puzzle;
};

// Several colours, so that classes are numbered among the positions others leave; three-cycles only,
// so that half the arrangements of the distinct colours are out of reach.
std::vector<TTableCase> TableCases() {
  return {
      {"four colours on three circles",
       SmallPuzzle(9, {{1, 2, 3, 4}, {3, 4, 5, 6, 7}, {6, 7, 8, 9}}, {1, 2, 2, 3, 3, 3, 4, 4, 4})},
      {"three-cycles", SmallPuzzle(7, {{1, 2, 3}, {3, 4, 5}, {5, 6, 7}}, {1, 2, 3, 4, 5, 6, 7})},
      {"one colour", SmallPuzzle(3, {{1, 2, 3}}, {5, 5, 5})},
  };
}

TEST(ExactTable, EveryStateLiesWhereAPlainSearchFindsIt) {
  for (const TTableCase& c : TableCases()) {
    const TTurnSet turns(c.Puzzle);
    const TColorClasses classes(c.Puzzle);
    const TExactTable table(turns, classes);
    const std::map<TColors, int> distances = AllDistances(c.Puzzle);
    EXPECT_EQ(table.Levels(), LevelsOf(distances)) << c.Name;
    EXPECT_EQ(table.ReachableCount(), distances.size()) << c.Name;
    EXPECT_EQ(table.MemoryBytes(), TExactTable::PlannedBytes(turns, classes)) << c.Name;
    for (const auto& [colors, d] : distances) {
      const std::optional<TPlan> plan = table.Plan(classes.StateOf(colors, c.Puzzle.PositionCount));
      ASSERT_TRUE(plan) << c.Name;
      EXPECT_EQ(static_cast<int>(plan->size()), d) << c.Name;
    }
  }
  // Two colours swapped: an odd rearrangement, which no three-cycles make.
  const TPuzzleTurns cycles = TableCases()[1].Puzzle;
  const TTurnSet turns(cycles);
  const TColorClasses classes(cycles);
  const TExactTable table(turns, classes);
  TColors swapped = cycles.InitialColors;
  std::swap(swapped[1], swapped[2]);
  EXPECT_FALSE(table.Plan(classes.StateOf(swapped, cycles.PositionCount)));
}

TEST(ExactTable, StatesKeptNearSolvedGiveTheSameDistances) {
  // Forced to keep only a few states near solved, or all of them: every plan is as short as the plain
  // search's distance and leads home.
  const TPuzzleTurns puzzle = TableCases()[0].Puzzle;
  const TTurnSet turns(puzzle);
  const TColorClasses classes(puzzle);
  const std::map<TColors, int> distances = AllDistances(puzzle);
  for (uint64_t near : {150u, 700u, 100'000u}) {
    const TExactTable table(turns, classes, {}, 0, near);
    EXPECT_EQ(table.Whole(), near > distances.size()) << near;
    EXPECT_EQ(table.MemoryBytes(), TExactTable::PlannedBytes(turns, classes, 0, near)) << near;
    if (table.Whole()) EXPECT_EQ(table.Levels(), LevelsOf(distances));
    for (const auto& [colors, d] : distances) {
      const TState state = classes.StateOf(colors, puzzle.PositionCount);
      const std::optional<TPlan> plan = table.Plan(state);
      ASSERT_TRUE(plan) << near;
      ASSERT_EQ(static_cast<int>(plan->size()), d) << near;
      TState played = state;
      turns.Apply(played, *plan);
      ASSERT_EQ(played, classes.Goal()) << near;
    }
  }
}

TEST(ExactTable, KeepsOnlyNearSolvedWhereEveryArrangementIsReachable) {
  // Three-cycles reach half the arrangements: the table stays whole, and the odd one is out of reach.
  const TPuzzleTurns cycles = TableCases()[1].Puzzle;
  const TTurnSet cycleTurns(cycles);
  const TColorClasses cycleClasses(cycles);
  const TExactTable whole(cycleTurns, cycleClasses, {}, 0, 10);
  EXPECT_TRUE(whole.Whole());
  TColors swapped = cycles.InitialColors;
  std::swap(swapped[1], swapped[2]);
  EXPECT_FALSE(whole.Plan(cycleClasses.StateOf(swapped, cycles.PositionCount)));
  // Two orbits, each rearranged every way: near solved only, and colours moved from one orbit into the
  // other have no plan (rather than a search that never ends).
  const TPuzzleTurns orbits = SmallPuzzle(6, {{1, 2}, {2, 3}, {4, 5}, {5, 6}}, {1, 2, 2, 1, 3, 3});
  const TTurnSet turns(orbits);
  const TColorClasses classes(orbits);
  const TExactTable near(turns, classes, {}, 0, 2);
  EXPECT_FALSE(near.Whole());
  for (const auto& [colors, d] : AllDistances(orbits)) {
    const std::optional<TPlan> plan = near.Plan(classes.StateOf(colors, 6));
    ASSERT_TRUE(plan);
    EXPECT_EQ(static_cast<int>(plan->size()), d);
  }
  TColors across = orbits.InitialColors;
  std::swap(across[3], across[4]);
  EXPECT_FALSE(near.Plan(classes.StateOf(across, 6)));
}

TEST(PatternTables, ByteTablesWithGapsHoldEveryStateDistance) {
  // Numbered by each colour's rank among all positions, as the pattern tables are looked up: numbers
  // with colours that overlap hold no state and must not disturb the search.
  const TPuzzleTurns puzzle = TableCases()[0].Puzzle;
  const TTurnSet turns(puzzle);
  const TColorClasses classes(puzzle);
  const std::vector<int> counts{1, 2, 3, 3};
  const auto space = MakeStateSpace(turns, counts, 3, ~uint64_t{0}, TNumbering::Ranks);
  EXPECT_GT(space->Count(), classes.Arrangements());
  TByteStore store(space->Count());
  const TLevelSizes levels = space->Search(classes.Goal(), store, {});
  const std::map<TColors, int> distances = AllDistances(puzzle);
  EXPECT_EQ(levels, LevelsOf(distances));
  for (const auto& [colors, d] : distances)
    EXPECT_EQ(store.Get(space->Index(classes.StateOf(colors, puzzle.PositionCount))), d);
}

TEST(ExactTable, TwinsEasyHasTheLevelsOfTheFirstSearch) {
  // The number of states at each distance, as the first version of the search (one bit a state for
  // each of the last and the next level, every state's masks ranked anew) found them.
  TPuzzle puzzle;
  puzzle.LoadFromFile(KY_GAME_FOLDER "Puzzles/01-Twins-Easy.KYP");
  const TTurnSet turns(PuzzleTurns(puzzle));
  const TExactTable table(turns, TColorClasses(PuzzleTurns(puzzle)));
  EXPECT_EQ(table.Levels(),
            (TLevelSizes{1,     4,     12,    31,     79,     172,    425,   1029,  2473, 5595, 12041,
                         24523, 46384, 79627, 123384, 161003, 152102, 80073, 15936, 537,  1}));
}

// ---- The cache ----

TPuzzleTurns Circle(std::vector<int> colors) {
  return SmallPuzzle(4, {{1, 2, 3, 4}}, std::move(colors));
}

TEST(SolverCache, FindsASolverByItsTurnsAndColours) {
  const TPuzzleTurns a = Circle({1, 2, 3, 4});
  TSolverCache cache(1 << 20);
  EXPECT_EQ(cache.Find(a), nullptr);
  const auto solver = std::make_shared<const TSolver>(a);
  cache.Keep(a, solver);
  EXPECT_EQ(cache.Find(a), solver);
  // Entries past the last position are no position's.
  TPuzzleTurns same = a;
  same.InitialColors[9] = 7;
  same.Tables[0][0][200] = 3;
  EXPECT_EQ(cache.Find(same), solver);
  TPuzzleTurns recoloured = a;
  std::swap(recoloured.InitialColors[1], recoloured.InitialColors[2]);
  TPuzzleTurns returned = a;
  std::swap(returned.Tables[0][0][1], returned.Tables[0][0][2]);
  TPuzzleTurns slower = a;
  slower.TurnsPerRevolution = 8;
  for (const TPuzzleTurns& other : {recoloured, returned, slower, Circle({1, 1, 2, 2})})
    EXPECT_EQ(cache.Find(other), nullptr);
  EXPECT_EQ(cache.Count(), 1u);
}

TEST(SolverCache, KeepsWithinItsCapAndFreesTheLeastRecentlyUsed) {
  const TPuzzleTurns a = Circle({1, 2, 3, 4}), b = Circle({1, 2, 4, 3}), c = Circle({2, 1, 3, 4});
  const std::size_t each = TSolver(a).MemoryBytes();
  ASSERT_GT(each, 0u);
  TSolverCache cache(2 * each);
  std::weak_ptr<const TSolver> first, second;
  {
    auto sa = std::make_shared<const TSolver>(a), sb = std::make_shared<const TSolver>(b);
    first = sa;
    second = sb;
    EXPECT_FALSE(cache.Keep(a, sa));
    EXPECT_FALSE(cache.Keep(b, sb));
  }
  EXPECT_NE(cache.Find(a), nullptr); // a is now the more recent
  EXPECT_TRUE(cache.Keep(c, std::make_shared<const TSolver>(c)));
  EXPECT_LE(cache.Bytes(), cache.Cap());
  EXPECT_TRUE(second.expired()) << "the least recently used solver is freed";
  EXPECT_FALSE(first.expired());
  EXPECT_EQ(cache.Find(b), nullptr);
  EXPECT_NE(cache.Find(c), nullptr);

  // Room made before a build; a solver larger than the cap alone is used but not kept, nor anything
  // beside it.
  EXPECT_TRUE(cache.MakeRoom(2 * each));
  EXPECT_EQ(cache.Count(), 0u);
  TSolverCache tiny(each);
  EXPECT_FALSE(tiny.Keep(a, std::make_shared<const TSolver>(a)));
  EXPECT_EQ(tiny.Count(), 1u);
  const TPuzzleTurns six = SmallPuzzle(6, {{1, 2, 3, 4, 5, 6}}, {1, 2, 3, 4, 5, 6});
  EXPECT_TRUE(tiny.Keep(six, std::make_shared<const TSolver>(six)));
  EXPECT_EQ(tiny.Count(), 0u);
}

TEST(SolverCache, PlannedBytesAreTheBytesBuilt) {
  TSolverLimits patterns;
  patterns.MaxExactStates = 0;
  const TPuzzleTurns puzzle = TableCases()[0].Puzzle;
  EXPECT_EQ(TSolver::PlannedBytes(puzzle), TSolver(puzzle).MemoryBytes());
  const TSolver large(puzzle, patterns);
  EXPECT_EQ(TSolver::PlannedBytes(puzzle, patterns),
            large.MemoryBytes() - large.Commutators()->MemoryBytes());
}

} // namespace
