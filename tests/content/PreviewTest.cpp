// The bundled puzzles drawn from their files with each skin: shared pieces coincide, so the picture
// does not depend on which circle is drawn last, and a turn's last frame leads into the turned rest.

#include "content/Bases.h"
#include "content/Preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

const std::string Game = KY_GAME_FOLDER;

struct TDiff {
  long Large = 0; // channels that differ by more than the compression can explain
  int Worst = 0;
};

TDiff Compare(const TBitmap& a, const TBitmap& b) {
  TDiff d;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.RowBytes(); ++x) {
      int v = std::abs(a.ScanLine(y)[x] - b.ScanLine(y)[x]);
      d.Large += v > 48;
      d.Worst = std::max(d.Worst, v);
    }
  return d;
}

TEST(Preview, SharedPiecesLookTheSameFromEveryCircle) {
  for (const char* name : {"01-Twins-Easy", "04-Triangle-Primaries", "07-Square-Quarters", "11-Flower-Kaleidoscope"}) {
    TPreviewPuzzle puzzle = ReadPreviewPuzzle(Game + "Puzzles/" + name + ".KYP");
    for (const char* look : {"Glass", "Wood"}) {
      SCOPED_TRACE(std::string(name) + " " + look);
      TPreviewSkin skin =
          ReadPreviewSkin(Game + "Skins/" + look + "." + std::to_string(puzzle.BaseNumber) + "/", puzzle.SlotCount);
      TPreviewPicture forward(puzzle, skin), backward(puzzle, skin);
      forward.Redraw();
      backward.Redraw();
      for (int c = static_cast<int>(puzzle.Circles.size()); c >= 1; --c)
        backward.DrawCircle(c, 0, 1);
      TDiff d = Compare(forward.Picture(), backward.Picture());
      // Only the seams where a ring's track meets a shared piece's soft edge may differ; a piece off
      // by one pixel would differ all round its edge, several times as much.
      std::vector<int> rings(256);
      for (const TPreviewPuzzle::TCircle& c : puzzle.Circles)
        for (int s = 1; s <= puzzle.SlotCount; ++s)
          ++rings[c.Slots[s]];
      long shared = std::count_if(rings.begin() + 1, rings.end(), [](int n) { return n > 1; });
      ASSERT_GT(shared, 0);
      EXPECT_LT(d.Large, 200 * shared) << "worst " << d.Worst;
    }
  }
}

// The colours travel with the pieces: the last frame of a turn shows, at every place of the turning
// circle, the colour the rest picture after the turn shows there.
TEST(Preview, LastFrameOfATurnShowsTheTurnedColours) {
  std::vector<TBaseDesign> bases = BundledBases();
  TPreviewPuzzle puzzle = ReadPreviewPuzzle(Game + "Puzzles/06-Triangle-Spectrum.KYP");
  TBaseGeometry base(bases.at(puzzle.BaseNumber - 1u));
  for (const char* look : {"Glass", "Wood"}) {
    TPreviewSkin skin = ReadPreviewSkin(Game + "Skins/" + look + ".2/", puzzle.SlotCount);
    for (int c = 1; c <= 3; ++c)
      for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(std::string(look) + " circle " + std::to_string(c) + " direction " + std::to_string(d));
        TPreviewPicture turning(puzzle, skin), rest(puzzle, skin);
        turning.Redraw();
        turning.DrawTurnFrame(c, d, skin.FrameCount - 1);
        rest.Permute(c, d);
        rest.Redraw();
        int changed = 0;
        for (int j = 1; j <= puzzle.SlotCount; ++j) {
          TPointF at = base.PlaceOffset(j);
          int x = turning.Left(c) + skin.CellSize / 2 + static_cast<int>(at.X);
          int y = turning.Top(c) + skin.CellSize / 2 + static_cast<int>(at.Y);
          auto lit = [&](const TBitmap& b) {
            const uint8_t* p = b.ScanLine(y) + 3 * x;
            return (p[2] > 40) | (p[1] > 40) << 1 | (p[0] > 40) << 2;
          };
          EXPECT_EQ(lit(turning.Picture()), lit(rest.Picture())) << "place " << j;
          TPreviewPicture start(puzzle, skin);
          start.Redraw();
          changed += lit(start.Picture()) != lit(rest.Picture());
        }
        EXPECT_GT(changed, 0); // the turn did move colours
      }
  }
}

} // namespace
