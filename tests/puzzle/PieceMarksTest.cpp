// Marks on the pieces: one shape per colour, the same wherever the colour stands, on the piece's
// area in the frame drawn, and nothing at all when they are off.

#include "platform/gdi/BmpFile.h"
#include "platform/gdi/JpegFile.h"
#include "puzzle/PuzzleFileWriter.h"
#include "puzzle/kyCircleComposition.h"
#include "puzzle/kyPieceMarks.h"
#include "puzzle/kyPuzzle.h"
#include "puzzle/kyPuzzleSurface.h"
#include "skins/SkinFolderWriter.h"
#include "skins/kySkin.h"
#include "support/TempDir.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <map>

namespace {

// A skin of four frames whose circles carry eight round pieces on a ring, as the bundled skins do:
// piece j (label 10 + j, slot j + 1) stands at 45 j degrees at rest and a quarter step further in
// each frame. Flat shading, so a colour is the same all over its piece.
constexpr int Cell = 96;
constexpr int Frames = 4;
constexpr int Pieces = 8;

int PieceAt(int x, int y, int frame) {
  for (int j = 0; j < Pieces; ++j) {
    const double angle = (j + frame / double(Frames)) * 2 * M_PI / Pieces;
    const double cx = Cell / 2.0 + 32 * std::cos(angle), cy = Cell / 2.0 + 32 * std::sin(angle);
    if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= 12) return j;
  }
  return -1;
}

void WriteRingSkin(const std::string& folder) {
  TSkinFixture text;
  text.FrameCount = Frames;
  text.CellSize = Cell;
  text.UStepX = Cell;
  text.UStepY = text.VStepX = text.VStepY = 0;
  text.SlotsTrue = text.SlotsFalse = {10, 11, 12, 13, 14, 15, 16, 17};
  WriteSkinFolder(folder, text); // the description; the pictures are replaced below
  for (int f = 0; f < Frames; ++f) {
    const std::string n = FixtureFrameNumber(f);
    SaveJpegFile(FixturePicture(Cell, Cell, [](int, int) { return 200; }), folder + "Pict" + n + ".jpg", 100);
    SaveBmpFile(FixturePicture(Cell, Cell, [f](int x, int y) { return PieceAt(x, y, f) < 0 ? 0 : 255; }),
                folder + "Alfa" + n + ".bmp");
    SaveBmpFile(FixturePicture(Cell, Cell,
                               [f](int x, int y) {
                                 const int j = PieceAt(x, y, f);
                                 return j < 0 ? 0 : 10 + j;
                               }),
                folder + "Beta" + n + ".bmp");
  }
}

// Three circles side by side. Circles 1 and 2 show codes 0..7 in slots 1..8; circle 3 shows code 9
// (which draws as 1) in slot 2 and 255 (nothing) in slot 8.
std::vector<uint8_t> ThreeCircles() {
  TRawPuzzle raw;
  raw.SlotCount = Pieces;
  raw.PositionCount = 3 * Pieces;
  for (int i = 0; i < 3; ++i) {
    TRawCircle circle;
    circle.U = static_cast<int8_t>(i);
    for (int s = 1; s <= Pieces; ++s) {
      const int position = Pieces * i + s;
      circle.Slots[s] = static_cast<uint8_t>(position);
      raw.InitialColors[position] = static_cast<uint8_t>(s - 1);
    }
    circle.Clockwise = circle.Anticlockwise = IdentityTable();
    raw.Circles.push_back(circle);
  }
  raw.InitialColors[2 * Pieces + 2] = 9;
  raw.InitialColors[3 * Pieces] = NoColorCode;
  return PuzzleFileBytes(raw);
}

// A square of a picture around a point, as RGB values.
using TPatch = std::vector<TColor>;

class PieceMarksTest : public testing::Test {
protected:
  PieceMarksTest() {
    WriteRingSkin(Dir.Folder() + "Skin/");
    const std::string puzzleFile = Dir.Write("Ring.KYP", ThreeCircles());
    Puzzle.LoadFromFile(puzzleFile);
    Skin.SetBase(Puzzle.Base());
    Skin.LoadFromTextFile(Dir.Folder() + "Skin/Skin.txt");
    Skin.LoadPictures(Dir.Folder() + "Skin/");
    Puzzle.SetSkin(&Skin);
    Puzzle.Layout();
    Puzzle.Redraw();
    Radius = TPieceMarks::RadiusFor(Skin.SmallestPieceRadius());
  }
  ~PieceMarksTest() override { Puzzle.SetSkin(nullptr); }

  const TBitmap& Shown() const { return Puzzle.Image(Puzzle.FrontImage())->Picture(); }

  // Where slot s of circle c stands in a frame, in the picture.
  TPoint PieceCentre(int c, int s, int frame) const {
    const TCircle& circle = Puzzle.PuzzleFrame().Circle(c);
    for (const TLabelArea& area : Skin.LabelAreas(frame)) {
      if (Skin.SlotOf(true, area.Label) == s) return {circle.Left + area.X, circle.Top + area.Y};
    }
    ADD_FAILURE() << "no area for slot " << s;
    return {};
  }

  // The square a mark covers.
  TPatch Patch(const TBitmap& picture, TPoint centre) const {
    TPatch patch;
    for (int y = centre.Y - Radius; y <= centre.Y + Radius; ++y) {
      for (int x = centre.X - Radius; x <= centre.X + Radius; ++x)
        patch.push_back(picture.GetPixel(x, y));
    }
    return patch;
  }

  // The patch in greyscale, each pixel dark or light: what a player who sees no colour tells apart.
  static std::vector<bool> Outline(const TPatch& patch) {
    std::vector<bool> dark;
    for (TColor c : patch)
      dark.push_back(0.299 * GetRValue(c) + 0.587 * GetGValue(c) + 0.114 * GetBValue(c) < 128);
    return dark;
  }

  TTempDir Dir;
  TBitmapSurface Image1, Image2;
  TPuzzle Puzzle{Image1, Image2};
  TSkin Skin;
  int Radius = 0;
};

} // namespace

TEST_F(PieceMarksTest, EachCodeHasOneMarkWhereverItStandsAndEveryCodeItsOwn) {
  const TBitmap plain = Shown().Clone();
  Puzzle.SetMarks(true); // redraws at once
  const TBitmap& marked = Shown();
  ASSERT_GE(Radius, TPieceMarks::MinRadius);

  // Codes 0..7 in circles 1 and 2: the same mark, pixel for pixel, in both.
  std::map<int, TPatch> markOf;
  for (int s = 1; s <= Pieces; ++s) {
    const TPatch first = Patch(marked, PieceCentre(1, s, 0));
    EXPECT_EQ(Patch(marked, PieceCentre(2, s, 0)), first) << "code " << s - 1;
    EXPECT_NE(first, Patch(plain, PieceCentre(1, s, 0))) << "code " << s - 1 << " has no mark";
    markOf[s - 1] = first;
  }
  // Code 9 shows the colour of code 1, and its mark.
  EXPECT_EQ(Patch(marked, PieceCentre(3, 2, 0)), markOf[1]);
  // Code 255 draws nothing, and gets no mark.
  EXPECT_EQ(Patch(marked, PieceCentre(3, Pieces, 0)), Patch(plain, PieceCentre(3, Pieces, 0)));

  // In greyscale every code's mark differs from every other's in a good part of its square.
  const std::size_t side = 2 * Radius + 1;
  for (int a = 0; a < 8; ++a) {
    for (int b = a + 1; b < 8; ++b) {
      const std::vector<bool> x = Outline(markOf[a]), y = Outline(markOf[b]);
      std::size_t differ = 0;
      for (std::size_t i = 0; i < x.size(); ++i)
        differ += x[i] != y[i];
      EXPECT_GE(differ, side * side / 20) << "codes " << a << " and " << b;
    }
  }
}

TEST_F(PieceMarksTest, MarksStayOnTheirPiecesAndSwitchingThemOffBringsBackThePictureExactly) {
  const TBitmap plain = Shown().Clone();
  Puzzle.SetMarks(true);
  const TBitmap marked = Shown().Clone();
  // Nothing changed outside the squares of the marks.
  for (int y = 0; y < plain.Height(); ++y) {
    for (int x = 0; x < plain.Width(); ++x) {
      if (plain.GetPixel(x, y) == marked.GetPixel(x, y)) continue;
      bool inSquare = false;
      for (int c = 1; c <= 3; ++c) {
        for (int s = 1; s <= Pieces; ++s) {
          const TPoint p = PieceCentre(c, s, 0);
          inSquare = inSquare || (std::abs(x - p.X) <= Radius && std::abs(y - p.Y) <= Radius);
        }
      }
      ASSERT_TRUE(inSquare) << x << "," << y;
    }
  }
  Puzzle.SetMarks(false);
  ASSERT_EQ(Shown().Width(), plain.Width());
  EXPECT_EQ(
      std::memcmp(Shown().Bits(), plain.Bits(), static_cast<std::size_t>(plain.RowBytes()) * plain.Height()),
      0);
}

TEST_F(PieceMarksTest, AMarkFollowsItsPieceInAMiddleFrameOfATurn) {
  Puzzle.SetMarks(true);
  const TBitmap rest = Shown().Clone();
  // Frame 2 of circle 1, drawn as a turn draws it: half a step on.
  Puzzle.CopyFrontToBack();
  Puzzle.DrawCircle(1, 2, 1, NoShade);
  Puzzle.Flip();
  for (int s = 1; s <= Pieces; ++s) {
    const TPoint moved = PieceCentre(1, s, 2);
    ASSERT_NE(moved, PieceCentre(1, s, 0));
    // The piece's mark, as circle 2 still shows it at rest.
    EXPECT_EQ(Patch(Shown(), moved), Patch(rest, PieceCentre(2, s, 0))) << "slot " << s;
  }
  // Where the piece stood at rest there is now only the track: no mark was left behind.
  Puzzle.SetMarks(false);
  Puzzle.CopyFrontToBack();
  Puzzle.DrawCircle(1, 2, 1, NoShade);
  Puzzle.Flip();
  const TBitmap plainMoved = Shown().Clone();
  Puzzle.SetMarks(true);
  Puzzle.CopyFrontToBack();
  Puzzle.DrawCircle(1, 2, 1, NoShade);
  Puzzle.Flip();
  EXPECT_EQ(Patch(Shown(), PieceCentre(1, 1, 0)), Patch(plainMoved, PieceCentre(1, 1, 0)));
}
