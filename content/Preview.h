#pragma once
// A small stand-alone renderer of puzzle files with skin folders, for looking at the bundled content
// and for tests of it. It reads the files itself and composes circles as the game does: per pixel,
// the label through the slot table and the circle's slots to a colour code, the code's bits lighting
// the channels at the shading's brightness, blended by the opacity over the background, after the
// circle's previous frame has been erased through that frame's opacity.

#include "platform/gdi/Bitmap.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using TBytes256 = std::array<uint8_t, 256>;

struct TPreviewPuzzle {
  int Version = 0;
  int BaseNumber = 0, TurnsPerRevolution = 0, SlotCount = 0;
  int PositionCount = 0;
  struct TCircle {
    int U = 0, V = 0;
    TBytes256 Slots{};
    TBytes256 Turns[2]{}; // unscrambled
  };
  std::vector<TCircle> Circles;
  TBytes256 Colours{};
};

// Reads a puzzle file; raises std::runtime_error for a short file.
TPreviewPuzzle ReadPreviewPuzzle(const std::string& fileName);

struct TPreviewSkin {
  int FrameCount = 0, CellSize = 0;
  int UStepX = 0, UStepY = 0, VStepX = 0, VStepY = 0;
  bool FrameDirection = false;
  TBytes256 SlotTable[2]{}; // [0] = "false", [1] = "true"
  std::vector<TBitmap> Pict, Alfa, Beta; // frames 0..FrameCount-1
};

// Reads Skin.txt and every frame's pictures from `folder` (ending in a separator).
TPreviewSkin ReadPreviewSkin(const std::string& folder, int slotCount);

class TPreviewPicture {
public:
  TPreviewPicture(const TPreviewPuzzle& puzzle, const TPreviewSkin& skin);

  // Black background, every circle at rest in order.
  void Redraw();
  // One circle at frame -(FrameCount-1)..FrameCount-1 with slot table 0 or 1.
  void DrawCircle(int circle, int frame, int table);
  // What the game shows `step` frames into a turn of `circle` in direction d (0 clockwise).
  void DrawTurnFrame(int circle, int direction, int step);
  // Moves the colours as a turn does.
  void Permute(int circle, int direction);

  TBytes256& Colours() { return FColours; }
  const TBitmap& Picture() const { return FPicture; }
  // Top-left of circle c's cell in the picture.
  int Left(int circle) const { return FLeft.at(static_cast<std::size_t>(circle - 1)); }
  int Top(int circle) const { return FTop.at(static_cast<std::size_t>(circle - 1)); }

private:
  const TBitmap& Frame(const std::vector<TBitmap>& pictures, int frame) const;

  const TPreviewPuzzle& FPuzzle;
  const TPreviewSkin& FSkin;
  TBytes256 FColours;
  std::vector<int> FLeft, FTop, FLastFrame;
  TBitmap FPicture;
};
