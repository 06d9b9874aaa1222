#include "skins/kyLabelAreas.h"

#include "platform/gdi/Bitmap.h"
#include "platform/rtl/Exceptions.h"

#include <cmath>
#include <cstdint>

namespace {

// What one pass over the picture gathers per label: how many pixels carry it and the sums of their
// coordinates.
struct TLabelSums {
  int64_t Count = 0;
  int64_t SumX = 0;
  int64_t SumY = 0;
};

// The centroid of a label's area, and whether the area misses it.
struct TLabelCentre {
  int X = 0;
  int Y = 0;
  bool Outside = false;
  int NearX = 0;
  int NearY = 0;
};

// The label of a pixel, or -1 outside the cell.
int LabelAt(const TBitmap& labels, int cell, int x, int y) {
  if (x < 0 || y < 0 || x >= cell || y >= cell) return -1;
  return labels.ScanLine(y)[x];
}

// Rows are read in runs of one label, so a piece costs one addition a run, not three a pixel.
void SumRuns(const TBitmap& labels, int cell, const TByteTable<bool>& wanted, TByteTable<TLabelSums>& sums) {
  for (int y = 0; y < cell; ++y) {
    const uint8_t* row = labels.ScanLine(y);
    int start = 0;
    while (start < cell) {
      const uint8_t label = row[start];
      int end = start + 1;
      while (end < cell && row[end] == label)
        ++end;
      if (wanted.Data()[label]) {
        TLabelSums& s = sums.Data()[label];
        const int64_t n = end - start;
        s.Count += n;
        // start + (start + 1) + ... + (end - 1); n * (2 start + n - 1) is always even.
        s.SumX += n * (start + end - 1) / 2;
        s.SumY += n * y;
      }
      start = end;
    }
  }
}

// Moves each centre that its area does not hold (an area such as a crescent) to the area's pixel
// nearest to it, all of them in one more pass, taken only when some area needs it.
void MoveCentresInside(const TBitmap& labels, int cell, TByteTable<TLabelCentre>& centres) {
  TByteTable<int64_t> best;
  best.Fill(-1);
  for (int py = 0; py < cell; ++py) {
    const uint8_t* row = labels.ScanLine(py);
    for (int px = 0; px < cell; ++px) {
      TLabelCentre& c = centres.Data()[row[px]];
      if (!c.Outside) continue;
      const int64_t d = int64_t(px - c.X) * (px - c.X) + int64_t(py - c.Y) * (py - c.Y);
      int64_t& b = best.Data()[row[px]];
      if (b < 0 || d < b) {
        b = d;
        c.NearX = px;
        c.NearY = py;
      }
    }
  }
  for (TLabelCentre& c : centres) {
    if (!c.Outside) continue;
    c.X = c.NearX;
    c.Y = c.NearY;
  }
}

// Whether every pixel whose distance from (x, y) lies in (r - 1, r] carries the label: the ring that
// growing the disc from radius r - 1 to r adds. Each ring costs about 2 pi r reads, so growing a disc
// until it leaves its area reads about as many pixels as the area holds.
bool RingInside(const TBitmap& labels, int cell, uint8_t label, int x, int y, int r) {
  const int outer = r * r, inner = (r - 1) * (r - 1);
  for (int dy = -r; dy <= r; ++dy) {
    const int reachOuter = static_cast<int>(std::sqrt(double(outer - dy * dy)));
    const int restInner = inner - dy * dy;
    const int reachInner = restInner >= 0 ? static_cast<int>(std::sqrt(double(restInner))) : -1;
    if (reachInner >= reachOuter) continue; // the ring has no pixel on this row
    // The ring's pixels on this row lie within reachOuter of x: all inside the cell, or the disc
    // has left it.
    if (y + dy < 0 || y + dy >= cell || x - reachOuter < 0 || x + reachOuter >= cell) return false;
    const uint8_t* row = labels.ScanLine(y + dy);
    for (int dx = reachInner + 1; dx <= reachOuter; ++dx) {
      if (row[x + dx] != label || row[x - dx] != label) return false;
    }
  }
  return true;
}

int InscribedRadius(const TBitmap& labels, int cell, uint8_t label, int x, int y) {
  int r = 0;
  while (r < cell && RingInside(labels, cell, label, x, y, r + 1))
    ++r;
  return r;
}

} // namespace

std::vector<TLabelArea> FindLabelAreas(const TBitmap& labels, int cell, const TByteTable<bool>& wanted) {
  if (labels.PixelFormat() != TPixelFormat::pf8bit || cell < 0 || labels.Width() < cell ||
      labels.Height() < cell || cell > INT16_MAX)
    throw ERangeError();
  TByteTable<TLabelSums> sums;
  SumRuns(labels, cell, wanted, sums);

  TByteTable<TLabelCentre> centres;
  bool anyOutside = false;
  for (int label = 0; label < 256; ++label) {
    const TLabelSums& s = sums[label];
    if (s.Count == 0) continue;
    TLabelCentre& c = centres[label];
    c.X = static_cast<int>((2 * s.SumX + s.Count) / (2 * s.Count));
    c.Y = static_cast<int>((2 * s.SumY + s.Count) / (2 * s.Count));
    c.Outside = LabelAt(labels, cell, c.X, c.Y) != label;
    anyOutside = anyOutside || c.Outside;
  }
  if (anyOutside) MoveCentresInside(labels, cell, centres);

  std::vector<TLabelArea> areas;
  for (int label = 0; label < 256; ++label) {
    if (sums[label].Count == 0) continue;
    const TLabelCentre& c = centres[label];
    const int radius = InscribedRadius(labels, cell, static_cast<uint8_t>(label), c.X, c.Y);
    areas.push_back({static_cast<uint8_t>(label), static_cast<int16_t>(c.X), static_cast<int16_t>(c.Y),
                     static_cast<int16_t>(radius)});
  }
  return areas;
}
