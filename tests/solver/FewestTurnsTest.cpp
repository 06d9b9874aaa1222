// The states near solved and the search for the fewest turns that ends there, against breadth-first
// distances over the colour tables themselves.

#include "solver/FewestTurns.h"

#include "solver/ColorClasses.h"
#include "solver/SmallPuzzles.h"

#include <gtest/gtest.h>

namespace {

struct TCase {
  const char* Name;
  TPuzzleTurns Puzzle;
};

std::vector<TCase> Cases() {
  return {
      {"two circles sharing one", SmallPuzzle(7, {{1, 2, 3, 4}, {4, 5, 6, 7}}, {1, 1, 2, 2, 3, 3, 3})},
      // The first and last circles share nothing: their turns are tried in one order only.
      {"three circles in a row",
       SmallPuzzle(9, {{1, 2, 3, 4}, {4, 5, 6}, {6, 7, 8, 9}}, {1, 1, 2, 2, 3, 3, 4, 4, 4})},
  };
}

bool Leads(const TTurnSet& turns, const TColorClasses& classes, TState state, const TPlan& plan) {
  turns.Apply(state, plan);
  return state == classes.Goal();
}

TEST(NearSolved, ListsEveryStateWithinItsRadiusAtItsDistance) {
  for (const TCase& c : Cases()) {
    const TTurnSet turns(c.Puzzle);
    const TColorClasses classes(c.Puzzle);
    const auto distances = AllDistances(c.Puzzle);
    int farthest = 0;
    for (const auto& [colors, d] : distances)
      farthest = std::max(farthest, d);
    // Room for a few layers only, and room for the whole puzzle.
    for (std::size_t room : {std::size_t{4096}, std::size_t{1} << 20}) {
      const TNearSolved near(turns, classes.Goal(), room);
      if (room > 4096) {
        EXPECT_EQ(near.Radius(), farthest) << c.Name;
      }
      EXPECT_GT(near.Radius(), 1) << c.Name;
      for (const auto& [colors, d] : distances) {
        const TState state = classes.StateOf(colors, c.Puzzle.PositionCount);
        const int listed = near.Distance(near.Hash().Hash(state));
        if (d > near.Radius()) {
          // A state of a layer that did not fit is not listed as near.
          EXPECT_TRUE(listed < 0 || listed == d) << c.Name;
          continue;
        }
        ASSERT_EQ(listed, d) << c.Name << " room " << room;
        const std::optional<TPlan> way = near.WayHome(state);
        ASSERT_TRUE(way) << c.Name;
        EXPECT_EQ(static_cast<int>(way->size()), d);
        EXPECT_TRUE(Leads(turns, classes, state, *way)) << c.Name;
      }
    }
  }
}

TEST(FewestTurns, FindsTheFewestTurnsOrABoundBelowThem) {
  for (const TCase& c : Cases()) {
    const TTurnSet turns(c.Puzzle);
    const TColorClasses classes(c.Puzzle);
    // A listing of two or three layers, so that most plans are searched for.
    const TNearSolved near(turns, classes.Goal(), 2048);
    ASSERT_LT(near.Radius(), 5) << c.Name;
    int searched = 0, sample = 0;
    for (const auto& [colors, d] : AllDistances(c.Puzzle)) {
      if (sample++ % 10) continue;
      const TState state = classes.StateOf(colors, c.Puzzle.PositionCount);
      const TFewestResult fewest = FewestTurns(turns, nullptr, near, state, 1'000'000'000, TStop{});
      ASSERT_TRUE(fewest.Plan) << c.Name;
      EXPECT_EQ(static_cast<int>(fewest.Plan->size()), d) << c.Name;
      EXPECT_EQ(fewest.LowerBound, d) << c.Name;
      EXPECT_TRUE(Leads(turns, classes, state, *fewest.Plan)) << c.Name;
      // With no work allowed: a plan only from a listed state, else a bound that is still true.
      const TFewestResult cut = FewestTurns(turns, nullptr, near, state, 0, TStop{});
      EXPECT_EQ(cut.Plan.has_value(), d <= near.Radius()) << c.Name;
      EXPECT_LE(cut.LowerBound, d) << c.Name;
      searched += d > near.Radius();
    }
    EXPECT_GT(searched, 10) << c.Name;
  }
}

} // namespace
