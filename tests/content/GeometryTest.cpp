// The bundled bases: rings cross on shared places, turns move every colour one place the right way,
// the pieces stay clear of each other and the largest puzzle fits the screen.

#include "content/BundledDesigns.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

double Angle(TPointF from, TPointF to) {
  return std::atan2(to.Y - from.Y, to.X - from.X);
}

TEST(BaseGeometry, BundledBasesHaveTheirPositionCounts) {
  std::vector<TBaseDesign> designs = BundledBases();
  ASSERT_EQ(designs.size(), 7u);
  const int expected[] = {22, 30, 24, 60,
                          38, 42, 48}; // twins, triangle, square, flower, rings, chain, wreath
  for (std::size_t i = 0; i < designs.size(); ++i) {
    TBaseGeometry base(designs[i]);
    EXPECT_EQ(base.PositionCount(), expected[i]) << designs[i].Name;
    EXPECT_EQ(designs[i].BaseNumber, i + 1);
  }
}

TEST(BaseGeometry, TurnTablesMoveEachColourOnePlaceTheRightWay) {
  for (const TBaseDesign& design : BundledBases()) {
    TBaseGeometry base(design);
    int n = base.PositionCount();
    for (int c = 1; c <= base.CircleCount(); ++c) {
      SCOPED_TRACE(design.Name + " circle " + std::to_string(c));
      const TTable256 &cw = base.TurnTable(c, 0), &acw = base.TurnTable(c, 1);
      std::set<int> sources;
      for (int k = 1; k <= n; ++k) {
        sources.insert(cw[k]);
        EXPECT_EQ(cw[acw[k]], k); // the directions undo each other
        if (cw[k] == k) continue;
        // The colour arriving at k comes from one step anticlockwise of it, about the circle's centre:
        // on a screen whose y grows downward, a clockwise step adds to the angle.
        double step = std::remainder(
            Angle(base.Centre(c), base.Position(k)) - Angle(base.Centre(c), base.Position(cw[k])), 2 * M_PI);
        EXPECT_NEAR(step, base.Step(), 1e-3);
      }
      EXPECT_EQ(sources.size(), static_cast<std::size_t>(n));
      EXPECT_EQ(*sources.begin(), 1);
      EXPECT_EQ(cw[0], 0);
      EXPECT_EQ(cw[n + 1], 0);
      // Slot 0 is the track, position 0; slots 1..Places are the places in clockwise order.
      EXPECT_EQ(base.Slots(c)[0], 0);
      for (int j = 1; j <= design.Places; ++j)
        EXPECT_EQ(cw[base.Slots(c)[j % design.Places + 1]], base.Slots(c)[j]);
    }
  }
}

TEST(BaseGeometry, PiecesClearEachOtherAndOtherRingsTracks) {
  for (const TBaseDesign& design : BundledBases()) {
    TBaseGeometry base(design);
    SCOPED_TRACE(design.Name);
    for (int p = 1; p <= base.PositionCount(); ++p) {
      for (int q = p + 1; q <= base.PositionCount(); ++q) {
        TPointF a = base.Position(p), b = base.Position(q);
        EXPECT_GT(std::hypot(a.X - b.X, a.Y - b.Y), 2 * design.BallRadius + 4) << p << " " << q;
      }
      for (int c = 1; c <= base.CircleCount(); ++c) {
        const std::vector<int>& on = base.CirclesAt(p);
        if (std::find(on.begin(), on.end(), c) != on.end()) continue;
        TPointF a = base.Position(p), centre = base.Centre(c);
        double fromTrack = std::abs(std::hypot(a.X - centre.X, a.Y - centre.Y) - design.Radius);
        EXPECT_GT(fromTrack, design.BallRadius + 0.06 * design.Radius) << "position " << p << " circle " << c;
      }
    }
  }
}

TEST(BaseGeometry, LargestPictureFitsBelowTheButtonRow) {
  for (const TBaseDesign& design : BundledBases()) {
    TBaseGeometry base(design);
    // A maximized 1024 x 768 window with a 4-pixel border, the picture starting 92 pixels down.
    EXPECT_LE(base.PictureWidth(), 1024 - 8) << design.Name;
    EXPECT_LE(base.PictureHeight(), 768 - 92 - 8) << design.Name;
    EXPECT_EQ(design.CellSize % 2, 0);
    EXPECT_GE(design.CellSize / 2.0, design.Radius + design.BallRadius + 3);
  }
}

TEST(BaseGeometry, RefusesRingsThatCrossOffTheirPlaces) {
  TBaseDesign twins = BundledBases().front();
  twins.UStepX += 9;
  EXPECT_THROW(TBaseGeometry{twins}, std::runtime_error);
  twins = BundledBases().front();
  twins.Circles.push_back({0, 0}); // the same centre twice
  EXPECT_THROW(TBaseGeometry{twins}, std::runtime_error);
}

} // namespace
