// Puzzle files as written read back through the game's own loader, with the turn tables scrambled
// by the colour mask on disk and plain after loading.

#include "content/PuzzleFile.h"

#include "content/BundledDesigns.h"
#include "content/ColourRules.h"
#include "model/kyTableMask.h"
#include "puzzle/kyPuzzle.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// A 256-entry table as plain bytes, so tables of either kind compare whole.
template <typename TTable> std::vector<uint8_t> Bytes(const TTable& table) {
  return {table.begin(), table.end()};
}

TEST(PuzzleFile, ReadsBackThroughTheGameLoader) {
  TTempDir dir;
  for (const TBundledPuzzle& bundled : BundledPuzzles()) {
    SCOPED_TRACE(bundled.FileName);
    TBaseGeometry base(bundled.Base);
    const TTable256& colours = bundled.Colours;
    std::vector<uint8_t> bytes = EncodePuzzleFile(base, colours);
    // Each circle adds a fixed 771 bytes to 264 others, so two circles give 264 + 1542 = 1806
    // bytes.
    ASSERT_EQ(bytes.size(), 264 + 771u * base.CircleCount());

    TPuzzle puzzle;
    // The bytes go through a real file, so the loader is exercised on its usual reading path.
    puzzle.LoadFromFile(dir.Write(bundled.FileName, bytes));
    ASSERT_TRUE(puzzle.Loaded());
    EXPECT_TRUE(puzzle.Playable());
    EXPECT_EQ(puzzle.Base().BaseNumber, bundled.Base.BaseNumber);
    // A turn moves by one place, so both the turns per revolution and the slot count equal the
    // design's place count.
    EXPECT_EQ(puzzle.Base().TurnsPerRevolution, base.Design().Places);
    EXPECT_EQ(puzzle.Base().SlotCount, base.Design().Places);
    const TFrame& frame = puzzle.PuzzleFrame();
    EXPECT_EQ(frame.PositionCount(), base.PositionCount());
    for (int c = 1; c <= base.CircleCount(); ++c) {
      EXPECT_EQ(frame.Circle(c).LatticeU, base.Design().Circles[c - 1u].U);
      EXPECT_EQ(frame.Circle(c).LatticeV, base.Design().Circles[c - 1u].V);
      EXPECT_EQ(Bytes(frame.Circle(c).Slots), Bytes(base.Slots(c)));
      // The frame's clockwise table is checked against base table 0 and the anticlockwise table
      // against base table 1.
      EXPECT_EQ(Bytes(frame.TurnTable(c, TTurnDirection::Clockwise)), Bytes(base.TurnTable(c, 0)));
      EXPECT_EQ(Bytes(frame.TurnTable(c, TTurnDirection::Anticlockwise)), Bytes(base.TurnTable(c, 1)));
    }
    EXPECT_EQ(Bytes(puzzle.InitialColors()), Bytes(colours));
  }
}

TEST(PuzzleFile, ScramblesOnlyTheTableEntriesOfPositions) {
  TBundledPuzzle easy = BundledPuzzles().front();
  TBaseGeometry base(easy.Base);
  const TTable256& colours = easy.Colours;
  uint8_t mask = TableMask(colours);
  // With a zero mask, scrambled and plain entries would be equal, and the checks below could not
  // tell them apart.
  ASSERT_NE(mask, 0);
  std::vector<uint8_t> v1 = EncodePuzzleFile(base, colours), v2 = EncodePuzzleFile(base, colours, 1, 2);
  const std::size_t table = 8 + 259;                        // circle 1's clockwise table
  EXPECT_EQ(v1[table + 0], 0);                              // entry 0 plain
  EXPECT_EQ(v1[table + 1], base.TurnTable(1, 0)[1] ^ mask); // entries 1..N scrambled
  EXPECT_EQ(v1[table + 23], 0);                             // above N plain
  EXPECT_EQ(v2[table + 1], base.TurnTable(1, 0)[1]);        // another version is stored plain
}

TEST(PuzzleFile, BundledPuzzlesRangeFromTwoColoursToSeven) {
  std::vector<TBundledPuzzle> puzzles = BundledPuzzles();
  // The counts below only mean something over a bundle of at least ten puzzles.
  ASSERT_GE(puzzles.size(), 10u);
  std::set<std::string> names;
  std::set<std::size_t> colourCounts;
  for (const TBundledPuzzle& bundled : puzzles) {
    TBaseGeometry base(bundled.Base);
    const TTable256& colours = bundled.Colours;
    // The set drops repeats, so its size is the number of distinct colours: positions coloured 3,
    // 3 and 5 give {3, 5}, size 2.
    std::set<int> used(colours.begin() + 1, colours.begin() + 1 + base.PositionCount());
    EXPECT_EQ(colours[0], TrackColour);
    EXPECT_FALSE(used.count(0)) << bundled.FileName << ": black pieces vanish on the black background";
    EXPECT_GE(used.size(), 2u) << bundled.FileName;
    EXPECT_TRUE(bundled.FileName.ends_with(".KYP"));
    names.insert(bundled.FileName);
    colourCounts.insert(used.size());
  }
  // Two puzzles with the same file name would collapse into one entry and fail this count.
  EXPECT_EQ(names.size(), puzzles.size());
  // The set is ordered, so its first and last elements are the smallest and largest colour counts
  // among the bundled puzzles.
  EXPECT_EQ(*colourCounts.begin(), 2u);
  EXPECT_EQ(*colourCounts.rbegin(), 7u);
}

} // namespace
