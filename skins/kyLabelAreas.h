#pragma once
// Where each piece lies in a frame's label picture: the area a label covers, as the point the game
// centres a piece's mark on and the radius of the disc around that point that the area holds
// entirely. Found once when a skin's pictures load, so drawing a frame looks nothing up in pictures.

#include "platform/rtl/CheckedArray.h"

#include <cstdint>
#include <vector>

class TBitmap;

struct TLabelArea {
  uint8_t Label = 0;
  // A pixel of the area, in the cell's coordinates: the area's centroid when the area holds it,
  // otherwise the area's pixel nearest to the centroid.
  int16_t X = 0;
  int16_t Y = 0;
  // Every pixel within this distance of (X, Y) carries the label; 0 when only (X, Y) is sure to.
  int16_t Radius = 0;

  bool operator==(const TLabelArea&) const = default;
};

// The areas of the labels marked true in `wanted` that the top-left cell x cell pixels of `labels`
// (one byte a pixel, at least cell x cell) hold, in label order. Labels not wanted, and wanted
// labels that no pixel carries, get no entry. The work is bounded by a few passes over the cell,
// whatever the pictures hold.
std::vector<TLabelArea> FindLabelAreas(const TBitmap& labels, int cell, const TByteTable<bool>& wanted);
