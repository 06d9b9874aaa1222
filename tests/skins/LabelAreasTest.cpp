// Where the pieces lie in a label picture, as the skin finds it when its pictures load.

#include "skins/SkinFolderWriter.h"
#include "skins/kyLabelAreas.h"
#include "skins/kySkin.h"
#include "support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr int Cell = 48;

TByteTable<bool> Wanted(std::initializer_list<int> labels) {
  TByteTable<bool> wanted;
  for (int label : labels)
    wanted[label] = true;
  return wanted;
}

bool InDisc(int x, int y, double cx, double cy, double r) {
  return std::hypot(x - cx, y - cy) <= r;
}

} // namespace

TEST(LabelAreas, ADiscIsFoundAtItsCentreWithTheRadiusItHolds) {
  // Label 7: a disc of radius 10 about (20, 20); label 9 a square 6 x 6 at (36..41, 30..35), not wanted;
  // label 3 a disc cut by the cell's right edge.
  const TBitmap labels = FixturePicture(Cell, Cell, [](int x, int y) {
    if (InDisc(x, y, 20, 20, 10)) return 7;
    if (x >= 36 && x < 42 && y >= 30 && y < 36) return 9;
    if (InDisc(x, y, 46, 8, 7)) return 3;
    return 0;
  });
  const std::vector<TLabelArea> areas = FindLabelAreas(labels, Cell, Wanted({3, 7, 200}));
  ASSERT_EQ(areas.size(), 2u); // 9 is not wanted, 200 not in the picture
  EXPECT_EQ(areas[1], (TLabelArea{7, 20, 20, 10}));
  // The disc cut by the edge: its centre lies inside it, and the disc kept around it stays in the cell.
  const TLabelArea& cut = areas[0];
  EXPECT_EQ(cut.Label, 3);
  EXPECT_TRUE(InDisc(cut.X, cut.Y, 46, 8, 7));
  EXPECT_GE(cut.Radius, 1);
  EXPECT_LE(cut.X + cut.Radius, Cell - 1);
}

TEST(LabelAreas, AnAreaThatMissesItsCentroidGetsACentreInsideIt) {
  // A ring about (24, 24): its centroid is the hole.
  const TBitmap labels = FixturePicture(Cell, Cell, [](int x, int y) {
    const double d = std::hypot(x - 24, y - 24);
    return d >= 12 && d <= 20 ? 5 : 0;
  });
  const std::vector<TLabelArea> areas = FindLabelAreas(labels, Cell, Wanted({5}));
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(labels.ScanLine(areas[0].Y)[areas[0].X], 5);
  // Every pixel within the radius carries the label.
  for (int y = 0; y < Cell; ++y) {
    for (int x = 0; x < Cell; ++x) {
      if (InDisc(x, y, areas[0].X, areas[0].Y, areas[0].Radius))
        ASSERT_EQ(labels.ScanLine(y)[x], 5) << x << "," << y;
    }
  }
}

TEST(LabelAreas, OnlyTheTopLeftCellCountsAndABadPictureIsARangeError) {
  // The picture is wider than the cell; what lies beyond the cell is not part of any area.
  const TBitmap labels = FixturePicture(Cell + 8, Cell, [](int x, int) { return x >= Cell ? 4 : 0; });
  EXPECT_TRUE(FindLabelAreas(labels, Cell, Wanted({4})).empty());
  EXPECT_THROW(FindLabelAreas(labels, Cell + 9, Wanted({4})), ERangeError);
  const TBitmap wide(Cell, Cell, TPixelFormat::pf24bit);
  EXPECT_THROW(FindLabelAreas(wide, Cell, Wanted({4})), ERangeError);
}

TEST(LabelAreas, TheSkinFindsThePiecesOfEveryFrameWhenItLoads) {
  // The fixture's label pictures: 5, 6 and 7 in thirds of the cell from left to right; its slot
  // tables list 5, 6 and 7, and the top-left pixel carries 100 + the frame number, which no table lists.
  const TTempDir dir;
  TSkinFixture fixture;
  fixture.FrameCount = 3;
  fixture.CellSize = 24;
  WriteSkinFolder(dir.Folder() + "Skin/", fixture);
  TBase base;
  base.SlotCount = 3;
  TSkin skin;
  skin.SetBase(base);
  skin.LoadFromTextFile(dir.Folder() + "Skin/Skin.txt");
  EXPECT_TRUE(skin.LabelAreas(0).empty());
  skin.LoadPictures(dir.Folder() + "Skin/");

  const std::vector<TLabelArea>& areas = skin.LabelAreas(0);
  ASSERT_EQ(areas.size(), 3u);
  EXPECT_EQ(areas[0].Label, 5);
  EXPECT_EQ(areas[1].Label, 6);
  EXPECT_EQ(areas[2].Label, 7);
  EXPECT_EQ(areas[1].X, 12); // the middle third, columns 8..15: 11.5 rounded up
  EXPECT_EQ(skin.SmallestPieceRadius(), 3);
  // The reversed frames are the same pictures, so they have the same areas; beyond them, none.
  EXPECT_EQ(&skin.LabelAreas(-1), &skin.LabelAreas(2));
  EXPECT_TRUE(skin.LabelAreas(3).empty());
  EXPECT_TRUE(skin.LabelAreas(-3).empty());
  EXPECT_THROW(skin.LabelAreas(128), ERangeError);
  skin.FreePictures();
  EXPECT_EQ(skin.SmallestPieceRadius(), 0);
}
