// The skin pictures: the description reads back through the game's loader, every piece keeps its
// label while it moves the skin's way, edges are soft, and the shading is lit from the top left.

#include "content/SkinPainter.h"

#include "content/BundledDesigns.h"
#include "platform/rtl/TextFile.h"
#include "skins/kySkin.h"
#include "support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TBaseDesign Twins() {
  return BundledBases().front();
}

TEST(SkinPainter, DescriptionReadsBackThroughTheGameLoader) {
  TTempDir dir;
  for (const TSkinLook& look : BundledLooks()) {
    TSkinPainter painter(Twins(), look);
    std::string text = painter.Description();
    // Twelve lines, each ending in carriage return and line feed, each number followed by a comment.
    int lines = 0;
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2)
      ++lines;
    EXPECT_EQ(lines, 12);
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    EXPECT_NE(text.find("1  version"), std::string::npos);

    TBase base;
    base.BaseNumber = 1;
    base.SlotCount = 12;
    TSkin skin;
    skin.SetBase(base);
    skin.LoadFromTextFile(dir.Write(look.Name + ".txt", text));
    ASSERT_TRUE(skin.Valid());
    EXPECT_EQ(skin.FrameCount(), look.FrameCount);
    EXPECT_GE(skin.FrameCount(), 8);
    EXPECT_EQ(skin.CellSize(), Twins().CellSize);
    EXPECT_EQ(skin.UStepX(), Twins().UStepX);
    EXPECT_EQ(skin.FrameDirection(), look.FrameDirection);
    for (int j = 1; j <= 12; ++j)
      EXPECT_EQ(skin.SlotOf(true, BallLabel(j, 12)), j);
    EXPECT_EQ(skin.SlotOf(true, TrackLabel), 0);
    EXPECT_EQ(skin.SlotOf(false, TrackLabel), 0);
  }
}

// Opacity-weighted centre of the pixels carrying `label`, relative to the cell's centre.
bool LabelCentre(const TFramePictures& f, uint8_t label, double& x, double& y) {
  double sx = 0, sy = 0, w = 0, m = f.Beta.Width() / 2.0;
  for (int r = 0; r < f.Beta.Height(); ++r)
    for (int k = 0; k < f.Beta.Width(); ++k)
      if (f.Beta.ScanLine(r)[k] == label) {
        double a = f.Alfa.ScanLine(r)[k];
        sx += (k + 0.5 - m) * a;
        sy += (r + 0.5 - m) * a;
        w += a;
      }
  if (w == 0) return false;
  x = sx / w;
  y = sy / w;
  return true;
}

// Picture k shows the piece labelled L(j) k/FrameCount of a place from place j in FrameDirection,
// and the second slot-table line maps it to the place it comes from when the frames run backwards.
TEST(SkinPainter, PiecesKeepTheirLabelsAlongTheFrameDirection) {
  TBaseDesign design = Twins();
  TBaseGeometry base(design);
  for (const TSkinLook& look : BundledLooks()) {
    TSkinPainter painter(design, look);
    double s = look.FrameDirection ? -1 : 1;
    for (int k : {0, 1, look.FrameCount / 2, look.FrameCount - 1}) {
      TFramePictures f = painter.PaintFrame(k);
      for (int j : {1, 5, 12}) {
        SCOPED_TRACE(look.Name + " frame " + std::to_string(k) + " place " + std::to_string(j));
        double x, y;
        ASSERT_TRUE(LabelCentre(f, BallLabel(j, 12), x, y));
        double want = base.PlaceAngle(j) + s * k * base.Step() / look.FrameCount;
        EXPECT_NEAR(std::remainder(std::atan2(y, x) - want, 2 * M_PI), 0, 0.01);
        EXPECT_NEAR(std::hypot(x, y), design.Radius, 1.0);
      }
    }
    std::vector<int> with = painter.SlotLine(true), against = painter.SlotLine(false);
    for (int i = 1; i <= 12; ++i) {
      int from = (static_cast<int>(i - 1 - s) % 12 + 12) % 12 + 1;
      EXPECT_EQ(against[i - 1u], BallLabel(from, 12)) << look.Name << " slot " << i;
      EXPECT_EQ(with[i - 1u], BallLabel(i, 12));
    }
  }
}

TEST(SkinPainter, EdgesAreSoftAndTheCellBorderIsClear) {
  for (const TSkinLook& look : BundledLooks()) {
    TFramePictures f = TSkinPainter(Twins(), look).PaintFrame(3);
    int n = f.Alfa.Width(), soft = 0, opaque = 0;
    for (int r = 0; r < n; ++r)
      for (int k = 0; k < n; ++k) {
        uint8_t a = f.Alfa.ScanLine(r)[k], label = f.Beta.ScanLine(r)[k];
        soft += a > 0 && a < 255;
        opaque += a == 255;
        if (a == 0) {
          EXPECT_EQ(label, BackgroundLabel);
        }
        if (r < 3 || k < 3 || r >= n - 3 || k >= n - 3) {
          EXPECT_EQ(a, 0) << look.Name << " at " << k << "," << r;
        }
      }
    EXPECT_GT(soft, 12 * 100) << look.Name; // every ball has a ring of partly covered pixels
    EXPECT_GT(opaque, soft) << look.Name;
    EXPECT_EQ(f.Alfa.PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_EQ(f.Beta.PixelFormat(), TPixelFormat::pf8bit);
  }
}

TEST(SkinPainter, PiecesAreLitFromTheTopLeft) {
  TBaseDesign design = Twins();
  TBaseGeometry base(design);
  for (const TSkinLook& look : BundledLooks()) {
    TFramePictures f = TSkinPainter(design, look).PaintFrame(0);
    TPointF at = base.PlaceOffset(4);
    double m = design.CellSize / 2.0, q = design.BallRadius * 0.62; // on the wooden disc's bevel
    auto shade = [&](double dx, double dy) {
      return f.Pict.ScanLine(static_cast<int>(m + at.Y + dy))[static_cast<int>(m + at.X + dx)];
    };
    EXPECT_GT(shade(-q, -q), shade(q, q) + 40) << look.Name;
  }
}

} // namespace
