// Symmetries of the turns, and the pattern tables that colours carried onto each other share.

#include "solver/Symmetries.h"

#include "solver/PatternTables.h"
#include "solver/SmallPuzzles.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Two circles of four that share two positions: swapping the circles is a symmetry, and it carries the
// first colour's places (1, 2) onto the last's (5, 6).
TPuzzleTurns Twins() {
  return SmallPuzzle(6, {{1, 2, 3, 4}, {3, 4, 5, 6}}, {1, 1, 2, 2, 3, 3});
}

// Every move, rearranged, is a move.
bool CarriesTurnsOntoTurns(const TTurnSet& turns, const TSymmetry& symmetry) {
  for (int m = 0; m < turns.MoveCount(); ++m) {
    bool found = false;
    for (int image = 0; image < turns.MoveCount() && !found; ++image) {
      found = true;
      for (int k = 0; k < turns.PositionCount(); ++k)
        found = found && symmetry[turns.Source(m)[k]] == turns.Source(image)[symmetry[k]];
    }
    if (!found) return false;
  }
  return true;
}

TEST(Symmetries, AreRearrangementsThatCarryTurnsOntoTurns) {
  const struct {
    const char* Name;
    TPuzzleTurns Puzzle;
    std::size_t AtLeast;
  } cases[] = {
      // The swap, the mirror of each circle in place, and both.
      {"twins", Twins(), 3},
      // Circles of different sizes are never swapped; each can only be mirrored.
      {"unequal", SmallPuzzle(7, {{1, 2, 3}, {3, 4, 5, 6, 7}}, {1, 1, 1, 2, 2, 2, 2}), 1},
  };
  for (const auto& c : cases) {
    const TTurnSet turns(c.Puzzle);
    const std::vector<TSymmetry> symmetries = Symmetries(turns);
    EXPECT_GE(symmetries.size(), c.AtLeast) << c.Name;
    for (const TSymmetry& symmetry : symmetries) {
      EXPECT_TRUE(CarriesTurnsOntoTurns(turns, symmetry)) << c.Name;
      TSymmetry sorted = symmetry;
      std::sort(sorted.begin(), sorted.end());
      for (int k = 0; k < turns.PositionCount(); ++k)
        EXPECT_EQ(sorted[k], k) << c.Name << ": not a rearrangement";
    }
  }
  const TTurnSet twins(Twins());
  EXPECT_NE(std::find(Symmetries(twins).begin(), Symmetries(twins).end(), TSymmetry{4, 5, 2, 3, 0, 1}),
            Symmetries(twins).end());
}

TColors OnlyColor(const TColors& colors, int positions, int color) {
  TColors only{};
  for (int p = 1; p <= positions; ++p)
    only[p] = colors[p] == color ? 1 : 0;
  return only;
}

TEST(PatternTables, ColoursCarriedOntoEachOtherShareATableThatHoldsEachOnesDistances) {
  const TPuzzleTurns puzzle = Twins();
  const TTurnSet turns(puzzle);
  const TColorClasses classes(puzzle);
  // Too few entries for a table of two colours: one each, the last colour's the first's (shared however
  // small).
  const TPatternTables tables(turns, classes, 20, 1000, {}, 0);
  EXPECT_EQ(tables.TableCount(), 3);
  EXPECT_EQ(tables.BuiltCount(), 2);
  EXPECT_EQ(tables.MemoryBytes(), 2u * 15u);
  EXPECT_EQ(TPatternTables::PlannedBytes(turns, classes, 20, 1000, 0), tables.MemoryBytes());
  // Small tables are built apart, each read in one pass.
  EXPECT_EQ(TPatternTables(turns, classes, 20, 1000).BuiltCount(), 3);
  // Each colour's distance on its own, by a plain search over its colour tables.
  std::vector<std::map<TColors, int>> alone;
  for (int color = 1; color <= 3; ++color) {
    TPuzzleTurns one = puzzle;
    one.InitialColors = OnlyColor(puzzle.InitialColors, 6, color);
    alone.push_back(AllDistances(one));
  }
  // A turn moves four pieces, so a pattern distance counts twice; the distances of many states at once
  // are those of each alone.
  std::vector<uint8_t> states;
  std::vector<int> each;
  for (const auto& [colors, d] : AllDistances(puzzle)) {
    int sum = 0, largest = 0;
    for (int color = 1; color <= 3; ++color) {
      const int own = alone[color - 1].at(OnlyColor(colors, 6, color));
      sum += own;
      largest = std::max(largest, own);
    }
    const TState state = classes.StateOf(colors, 6);
    EXPECT_EQ(tables.PatternDistance(state), 2 * sum);
    EXPECT_EQ(tables.LowerBound(state), largest);
    EXPECT_LE(largest, d);
    states.insert(states.end(), state.begin(), state.end());
    each.push_back(2 * sum);
  }
  std::vector<int> together(each.size());
  tables.PatternDistances(states.data(), each.size(), 6, together.data());
  EXPECT_EQ(together, each);
}

} // namespace
