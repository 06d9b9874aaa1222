// TPuzzle's picture: layout, drawing and the double buffer.

#include "platform/gdi/Bitmap.h"
#include "platform/rtl/Arith.h"
#include "platform/rtl/Exceptions.h"
#include "puzzle/kyCircleComposition.h"
#include "puzzle/kyPieceMarks.h"
#include "puzzle/kyPuzzle.h"
#include "puzzle/kyPuzzleEvents.h"
#include "puzzle/kyPuzzleSurface.h"
#include "skins/kySkin.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

TPuzzle::TPuzzle(TPuzzleSurface& image1, TPuzzleSurface& image2) {
  FImages[1] = &image1;
  FImages[2] = &image2;
  image2.SetShown(false);
}

TPuzzle::TPuzzle() = default;
TPuzzle::~TPuzzle() = default;

bool TPuzzle::Drawable() const {
  return FLoaded && FSkin != nullptr && FImages[1] != nullptr && FImages[2] != nullptr;
}

void TPuzzle::Layout() {
  if (!FLoaded || FSkin == nullptr) return;
  const TSkin& skin = *FSkin;
  TFrame& frame = *FPuzzleFrame;
  int32_t minX = std::numeric_limits<int32_t>::max(), minY = std::numeric_limits<int32_t>::max();
  int32_t maxX = std::numeric_limits<int32_t>::min(), maxY = std::numeric_limits<int32_t>::min();
  for (int i = 1; i <= frame.CircleCount(); ++i) {
    TCircle& circle = frame.Circle(i);
    const TPoint p = skin.CirclePosition(circle.LatticeU, circle.LatticeV);
    circle.Left = p.X;
    circle.Top = p.Y;
    minX = std::min(minX, p.X);
    minY = std::min(minY, p.Y);
    maxX = std::max(maxX, p.X);
    maxY = std::max(maxY, p.Y);
  }

  FRegionFragment.clear();
  const int32_t cell = skin.CellSize();
  TSize size;
  try {
    // Without circles the extent keeps its start values, and this overflows.
    size.Height = CheckedAdd(CheckedSub(maxY, minY), cell);
    size.Width = CheckedAdd(CheckedSub(maxX, minX), cell);
    // Circles far apart on the lattice, drawn with long steps, would need pictures of gigabytes; the
    // game lays out no picture larger than it would read.
    if (static_cast<uint64_t>(size.Width) * static_cast<uint64_t>(size.Height) > MaxPicturePixels)
      throw Exception("The puzzle's picture would be " + std::to_string(size.Width) + " x " +
                      std::to_string(size.Height) + " pixels; a picture holds at most " +
                      std::to_string(MaxPicturePixels) + " pixels.");
  } catch (const Exception&) {
    // Whatever an earlier puzzle left in the pictures must not stay on show.
    FPictureSize = {};
    for (TPuzzleSurface* image : FImages) {
      if (image != nullptr) image->ReplacePicture(TBitmap());
    }
    throw;
  }

  for (int i = 1; i <= frame.CircleCount(); ++i) {
    TCircle& circle = frame.Circle(i);
    circle.Top = CheckedSub(circle.Top, minY);
    circle.Left = CheckedSub(circle.Left, minX);
    const int32_t left = CheckedAdd(circle.Left, FRegionOrigin.X);
    const int32_t top = CheckedAdd(circle.Top, FRegionOrigin.Y);
    FRegionFragment += "\r\nE" + std::to_string(CheckedAdd(left, skin.EllipseInset())) + "," +
                       std::to_string(CheckedAdd(top, skin.EllipseInset())) + "," +
                       std::to_string(CheckedAdd(CheckedAdd(left, cell), skin.EllipseOutset())) + "," +
                       std::to_string(CheckedAdd(CheckedAdd(top, cell), skin.EllipseOutset()));
  }

  FPictureSize = size;
  for (TPuzzleSurface* image : FImages) {
    if (image != nullptr) image->ResizePicture(size.Width, size.Height);
  }
  if (FEvents) FEvents->LaidOut();
}

void TPuzzle::Redraw() {
  RedrawAllBut(0);
  if (Drawable()) Flip();
}

void TPuzzle::RedrawAllBut(int skipped) {
  if (!Drawable()) return;
  FMarksStale = false;
  TBitmap& picture = FImages[FBackImage]->Picture();
  const TColor back = ColorToRGB(FBackColor);
  for (int y = 0; y < picture.Height(); ++y) {
    uint8_t* pixel = picture.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x, pixel += 3) {
      pixel[0] = GetBValue(back);
      pixel[1] = GetGValue(back);
      pixel[2] = GetRValue(back);
    }
  }
  for (int i = 1; i <= FPuzzleFrame->CircleCount(); ++i) {
    if (i != skipped) DrawCircle(i, 0, 1, NoShade);
  }
}

void TPuzzle::SetMarks(bool marks) {
  if (marks == FMarks) return;
  FMarks = marks;
  if (!Drawable()) return;
  // An animation draws its own next frame; a turn's draws everything anew (DrawTurnFrame).
  if (FBusy)
    FMarksStale = true;
  else
    Redraw();
}

void TPuzzle::DrawCircle(int circleNumber, int frame, int slotTable, int shade) {
  TCircle& circle = FPuzzleFrame->Circle(circleNumber);
  CheckRange(frame, -128, 127);
  CheckRange(slotTable, 0, 1);
  if (!Drawable()) return;
  const TSkin& skin = *FSkin;
  TCircleComposition layers;
  layers.Pict = skin.Pict(frame);
  layers.Alfa = skin.Alfa(frame);
  layers.Beta = skin.Beta(frame);
  // A frame the skin has no picture for (a circle left mid-turn by an error, then a skin with fewer
  // frames) has nothing to erase.
  layers.Erase = skin.Alfa(circle.LastFrame);
  layers.SlotTable = &skin.SlotTables(slotTable == 1);
  layers.Slots = &circle.Slots;
  layers.Colors = &FColors;
  layers.Shade = shade;
  layers.BackColor = ColorToRGB(FBackColor);
  ComposeCircle(FImages[FBackImage]->Picture(), {circle.Left, circle.Top}, skin.CellSize(), layers);
  circle.LastFrame = static_cast<int8_t>(frame);
  if (FMarks) DrawMarks(circle, frame, slotTable);
}

void TPuzzle::DrawMarks(const TCircle& circle, int frame, int slotTable) {
  const TSkin& skin = *FSkin;
  // One size for the whole skin, so a mark keeps its size as its piece turns and matches the marks
  // of its colour everywhere.
  const int radius = TPieceMarks::RadiusFor(skin.SmallestPieceRadius());
  if (!FPieceMarks || FPieceMarks->Radius() != radius) FPieceMarks = std::make_unique<TPieceMarks>(radius);
  const TByteTable<>& slotOf = skin.SlotTables(slotTable == 1);
  TBitmap& picture = FImages[FBackImage]->Picture();
  for (const TLabelArea& area : skin.LabelAreas(frame)) {
    const uint8_t position = circle.Slots[slotOf[area.Label]];
    // A label that the slot table lists only on its other side, or a slot that shows no position,
    // is not a piece here.
    if (slotOf[area.Label] == 0 || position == 0) continue;
    FPieceMarks->Draw(picture, {circle.Left + area.X, circle.Top + area.Y}, FColors[position]);
  }
}

void TPuzzle::Flip() {
  if (FImages[1] == nullptr || FImages[2] == nullptr) return;
  TPuzzleSurface& drawn = *FImages[FBackImage];
  FImages[2]->SetShown(!FImages[2]->Shown());
  FImages[1]->SetShown(!FImages[2]->Shown());
  // At once, so every frame of an animation reaches the screen even when its loop has no time left
  // for the message queue.
  drawn.PaintNow();
  FBackImage = FrontImage();
}

void TPuzzle::CopyFrontToBack() {
  if (FImages[1] == nullptr || FImages[2] == nullptr) return;
  TPuzzleSurface& back = *FImages[FBackImage];
  const TPuzzleSurface& front = *FImages[FrontImage()];
  const TBitmap& source = front.Picture();
  TBitmap& target = back.Picture();
  if (target.Width() == source.Width() && target.Height() == source.Height() &&
      target.PixelFormat() == source.PixelFormat()) {
    // The usual case during play: both pictures have the layout's size, so no new picture is made.
    std::memcpy(target.Bits(), source.Bits(), static_cast<std::size_t>(source.RowBytes()) * source.Height());
    back.PictureDrawn();
  } else {
    back.ReplacePicture(source.Clone());
  }
}
