#pragma once
// Paints the frames of a skin for a base: for every frame, the shading (one brightness a pixel, lit
// from the top left), the opacity (soft one-pixel edges) and the labels (one per place, one for the
// track and hub, 0 where the circle does not reach).
//
// How the colours travel. A skin draws every circle from the same pictures, and the game colours a
// pixel through its label: slot table "true" for frame 0 and for the frames 1, 2, ... that run in the
// skin's FrameDirection, slot table "false" for the frames -1, -2, ... of a turn the other way, which
// are the pictures FrameCount-1, FrameCount-2, ... shown in reverse order. Picture k shows every
// ball moved k/FrameCount of a place in FrameDirection (s = +1 clockwise, -1 anticlockwise) and the
// ball that started in place j keeps its label L(j) in every picture. The colours have not moved yet
// while a turn is shown (they move before its last frame, which is frame 0), so:
//  - turning with FrameDirection, the ball labelled L(j) is the one leaving place j: table "true"
//    maps L(j) to slot j (the first slot-table line lists L(1), L(2), ...);
//  - turning against it, picture FrameCount-m shows L(j) at place j+s moved m/FrameCount back
//    towards j, the ball leaving place j+s: table "false" maps L(j) to slot j+s (the second line
//    lists, for slot i, L(i-s)).

#include "content/BaseGeometry.h"
#include "platform/gdi/Bitmap.h"

#include <string>
#include <vector>

enum class TLookKind { Glass, Wood };

struct TSkinLook {
  std::string Name; // the folder is Name + "." + base number
  TLookKind Kind = TLookKind::Glass;
  int FrameCount = 10;
  bool FrameDirection = false; // false: ascending frames show a clockwise turn
};

std::vector<TSkinLook> BundledLooks();

struct TFramePictures {
  TBitmap Pict; // 8-bit, gray palette: brightness
  TBitmap Alfa; // 8-bit, gray palette: opacity
  TBitmap Beta; // 8-bit, one palette colour per label: labels
};

constexpr uint8_t BackgroundLabel = 0;
constexpr uint8_t TrackLabel = 250;
// The label of the ball that starts a turn in place j (1..places): ten apart where they fit below the
// track's label, closer on rings of more than 22 places.
constexpr uint8_t BallLabel(int j, int places) {
  const int apart = places <= 22 ? 10 : 229 / places;
  return static_cast<uint8_t>(20 + apart * j);
}

class TSkinPainter {
public:
  TSkinPainter(const TBaseDesign& base, const TSkinLook& look);

  // Frame 0..FrameCount-1, CellSize square.
  TFramePictures PaintFrame(int frame) const;
  // The labels of slots 1..Places for slot table "true" (side true) or "false".
  std::vector<int> SlotLine(bool side) const;
  // The description file's text, lines ending in carriage return and line feed.
  std::string Description() const;

private:
  struct TSample;
  TSample Sample(double x, double y, int frame) const;

  TBaseDesign FBase;
  TSkinLook FLook;
};
