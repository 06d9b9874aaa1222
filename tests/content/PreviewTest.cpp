// The bundled puzzles drawn by the game's own model with each skin: shared pieces coincide, so the
// picture does not depend on which circle is drawn last, and a turn's last frame leads into the
// turned rest.

#include "content/BundledDesigns.h"
#include "puzzle/kyCircleComposition.h"
#include "puzzle/kyPuzzle.h"
#include "puzzle/kyPuzzleSurface.h"
#include "skins/kySkin.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

const std::string Game = KY_GAME_FOLDER;

// A bundled puzzle laid out with a bundled skin of its base (look "Glass", "Wood", ...) in a pair of
// plain pictures, drawn as the game draws it.
class TPreview {
public:
  TPreview(const std::string& puzzleName, const std::string& look) {
    Puzzle.LoadFromFile(Game + "Puzzles/" + puzzleName + ".KYP");
    const std::string folder = Game + "Skins/" + look + "." + std::to_string(Puzzle.Base().BaseNumber) + "/";
    Skin.SetBase(Puzzle.Base());
    Skin.LoadFromTextFile(folder + "Skin.txt");
    Skin.LoadPictures(folder);
    Puzzle.SetSkin(&Skin);
    Puzzle.Layout();
  }

  // Circle c drawn over the picture on show at a frame with a slot table.
  void DrawCircle(int c, int frame, int table) {
    Puzzle.CopyFrontToBack();
    Puzzle.DrawCircle(c, frame, table, NoShade);
    Puzzle.Flip();
  }
  // What the game shows `step` frames into a turn of circle c in direction d.
  void DrawTurnFrame(int c, TTurnDirection d, int step) {
    const bool with = Skin.FrameDirection() == (d == TTurnDirection::Anticlockwise);
    DrawCircle(c, with ? step : -step, with ? 1 : 0);
  }
  const TBitmap& Picture() const { return Puzzle.Image(Puzzle.FrontImage())->Picture(); }
  int Left(int c) const { return Puzzle.PuzzleFrame().Circle(c).Left; }
  int Top(int c) const { return Puzzle.PuzzleFrame().Circle(c).Top; }

  TBitmapSurface Image1, Image2;
  TPuzzle Puzzle{Image1, Image2};
  TSkin Skin;
};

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
  for (const char* name :
       {"01-Twins-Easy", "05-Triangle-Primaries", "02-Square-Quarters", "16-Flower-Kaleidoscope"}) {
    for (const char* look : {"Glass", "Wood"}) {
      SCOPED_TRACE(std::string(name) + " " + look);
      TPreview forward(name, look), backward(name, look);
      forward.Puzzle.Redraw();
      backward.Puzzle.Redraw();
      const TFrame& frame = backward.Puzzle.PuzzleFrame();
      for (int c = frame.CircleCount(); c >= 1; --c)
        backward.DrawCircle(c, 0, 1);
      TDiff d = Compare(forward.Picture(), backward.Picture());
      // Only the seams where a ring's track meets a shared piece's soft edge may differ; a piece off
      // by one pixel would differ all round its edge, several times as much.
      std::vector<int> rings(256);
      for (int c = 1; c <= frame.CircleCount(); ++c)
        for (int s = 1; s <= backward.Puzzle.Base().SlotCount; ++s)
          ++rings[frame.Circle(c).Slots[s]];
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
  const std::string name = "09-Triangle-Spectrum";
  for (const char* look : {"Glass", "Wood"}) {
    for (int c = 1; c <= 3; ++c)
      for (TTurnDirection d : {TTurnDirection::Clockwise, TTurnDirection::Anticlockwise}) {
        SCOPED_TRACE(std::string(look) + " circle " + std::to_string(c) + " direction " +
                     std::to_string(static_cast<int>(d)));
        TPreview turning(name, look), rest(name, look), start(name, look);
        TBaseGeometry base(bases.at(turning.Puzzle.Base().BaseNumber - 1u));
        const int cell = turning.Skin.CellSize();
        turning.Puzzle.Redraw();
        turning.DrawTurnFrame(c, d, turning.Skin.FrameCount() - 1);
        rest.Puzzle.Permute(c, d);
        rest.Puzzle.Redraw();
        start.Puzzle.Redraw();
        int changed = 0;
        for (int j = 1; j <= turning.Puzzle.Base().SlotCount; ++j) {
          TPointF at = base.PlaceOffset(j);
          int x = turning.Left(c) + cell / 2 + static_cast<int>(at.X);
          int y = turning.Top(c) + cell / 2 + static_cast<int>(at.Y);
          auto lit = [&](const TBitmap& b) {
            const uint8_t* p = b.ScanLine(y) + 3 * x;
            return (p[2] > 40) | (p[1] > 40) << 1 | (p[0] > 40) << 2;
          };
          EXPECT_EQ(lit(turning.Picture()), lit(rest.Picture())) << "place " << j;
          changed += lit(start.Picture()) != lit(rest.Picture());
        }
        EXPECT_GT(changed, 0); // the turn did move colours
      }
  }
}

// The picture does not depend on the processor: every row loop composes every frame of every bundled
// look, over the frame before it, shaded or not, into the same bytes.
TEST(Preview, EveryRowLoopComposesEveryBundledLookAlike) {
  TByteTable<> colors;
  for (int i = 0; i < 256; ++i)
    colors[i] = static_cast<uint8_t>(i % 9 == 8 ? NoColorCode : i % 8);
  for (const char* name : {"01-Twins-Easy", "05-Triangle-Primaries", "02-Square-Quarters", "15-Flower-Petals",
                           "06-Rings-Halves", "11-Chain-Links", "10-Wreath-Seasons"}) {
    for (const char* look : {"Glass", "Wood"}) {
      TPreview preview(name, look);
      const TSkin& skin = preview.Skin;
      const int cell = skin.CellSize();
      for (int frame = 1 - skin.FrameCount(); frame < skin.FrameCount(); ++frame) {
        for (int shade : {NoShade, 200}) {
          SCOPED_TRACE(std::string(name) + " " + look + " frame " + std::to_string(frame) + " shade " +
                       std::to_string(shade));
          TCircleComposition layers;
          layers.Pict = skin.Pict(frame);
          layers.Alfa = skin.Alfa(frame);
          layers.Beta = skin.Beta(frame);
          layers.Erase = skin.Alfa(frame - 1);
          layers.SlotTable = &skin.SlotTables(frame >= 0);
          layers.Slots = &preview.Puzzle.PuzzleFrame().Circle(1).Slots;
          layers.Colors = &colors;
          layers.Shade = shade;
          layers.BackColor = RGB(10, 20, 30);
          std::vector<TBitmap> pictures;
          for (TComposeLoop loop : {TComposeLoop::Portable, TComposeLoop::Avx2, TComposeLoop::Widest}) {
            // One pixel in from the corner, so that no row of the cell starts on a vector boundary.
            TBitmap target(cell + 3, cell + 2);
            for (int y = 0; y < target.Height(); ++y)
              for (int x = 0; x < target.RowBytes(); ++x)
                target.ScanLine(y)[x] = static_cast<uint8_t>(x * 7 + y * 13);
            layers.Loop = loop;
            ComposeCircle(target, {1, 1}, cell, layers);
            pictures.push_back(std::move(target));
          }
          for (std::size_t i = 1; i < pictures.size(); ++i)
            for (int y = 0; y < pictures[0].Height(); ++y)
              ASSERT_EQ(std::memcmp(pictures[0].ScanLine(y), pictures[i].ScanLine(y), pictures[0].RowBytes()),
                        0)
                  << "loop " << i << " row " << y;
        }
      }
    }
  }
}

} // namespace
